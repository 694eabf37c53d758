#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "persistence/KeyAccessors.h"

class IntroManager;

// Start-up state of the intro scene: prepares the save slots before the start
// button may appear, and owns the first-run flags and the sound settings.
class Global : public engine::Component {
public:
    engine::Ref<IntroManager> _introManager;

    void OnCreated() override;

    // First-run slot set-up under the two flags, then every slot into memory.
    static void PrepareSavedData();

    // Guarded settings, each read and written under the key of its name.
#define VELUMI_GLOBAL_KEYS(X, C, S) \
    X(C, S, NEW_PLAYER_01, Int)     \
    X(C, S, NEW_PLAYER_02, Int)     \
    X(C, S, BGM_CHK, Int)           \
    X(C, S, SFX_CHK, Int)           \
    X(C, S, BGM_INDEX, Int)
    VELUMI_DECLARE_KEYS(VELUMI_GLOBAL_KEYS)
};
