#pragma once

#include <string>

// A data asset holding one signature text.
class cs_ScriptableObject {
public:
    std::string sig;
};
