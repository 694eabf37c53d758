#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "persistence/KeyAccessors.h"

// The intro scene's controller: keeps the global state, the music player and
// the effect players alive for the whole run, shows one of the two intro
// pictures, applies the stored sound switches, and starts the game scene
// when the start button is pressed.
class IntroManager : public engine::Component {
public:
    // Set once the intro has run in this run of the game; a later intro's
    // own copies of the kept objects are destroyed.
    static inline bool m_bStartFlag = false;

    std::vector<engine::Ref<engine::Object>> g_IntroImage;
    engine::Ref<engine::Object> g_Global;
    engine::Ref<engine::Object> g_BGNSOUND;
    engine::Ref<engine::Object> g_EFFECTSOUND;
    // The start button and what is shown with it; hidden until the saved data is in.
    std::vector<engine::Ref<engine::Object>> g_GameStart;
    bool bGameStartFlag = false;

    static constexpr double kStartButtonDelay = 1.5;
    static constexpr const char* kGameScene = "Game";

    void OnStart() override;

    // Called by Global once every slot is in memory; the button follows 1.5 s later.
    void EnableStartButton();
    void _enableStartButton();
    // The start button: loads the game scene once, however often it is pressed.
    void StartGame();
    // Signs the player in to the game service; the answer is not waited for.
    void SetLogin();

    // The chosen display language: 0 follows the device, 1 to 10 a language.
#define VELUMI_INTRO_KEYS(X, C, S) X(C, S, SELECT_LANGUAGE, Int)
    VELUMI_DECLARE_KEYS(VELUMI_INTRO_KEYS)
};
