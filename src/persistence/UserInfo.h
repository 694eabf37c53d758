#pragma once

#include <cstdint>
#include <string>

// Language values of this run; not stored.
class UserInfo {
public:
    // The name the text table selects a column by ("Korean", "English", ...).
    static std::string m_szUserLanguage;
    // SELECT_LANGUAGE as read at start; 0 follows the device language.
    static int32_t m_iSelectLanguageIndex;
};
