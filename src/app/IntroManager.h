#pragma once

#include <cstdint>

#include "engine/Component.h"

// The intro scene's controller.
class IntroManager : public engine::Component {
public:
    // The chosen display language: 0 follows the device, 1 to 10 a language.
    static int32_t SELECT_LANGUAGE();
    static void SELECT_LANGUAGE(int32_t value);
};
