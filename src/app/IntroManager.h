#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "persistence/KeyAccessors.h"

// The intro scene's controller.
class IntroManager : public engine::Component {
public:
    // The start button and what is shown with it; hidden until the saved data is in.
    std::vector<engine::Ref<engine::Object>> g_GameStart;

    // Called by Global once every slot is in memory; the button follows 1.5 s later.
    void EnableStartButton();
    void _enableStartButton();

    // The chosen display language: 0 follows the device, 1 to 10 a language.
#define VELUMI_INTRO_KEYS(X, C, S) X(C, S, SELECT_LANGUAGE, Int)
    VELUMI_DECLARE_KEYS(VELUMI_INTRO_KEYS)
};
