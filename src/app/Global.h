#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Ref.h"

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
    static int32_t NEW_PLAYER_01();
    static void NEW_PLAYER_01(int32_t value);
    static int32_t NEW_PLAYER_02();
    static void NEW_PLAYER_02(int32_t value);
    static int32_t BGM_CHK();
    static void BGM_CHK(int32_t value);
    static int32_t SFX_CHK();
    static void SFX_CHK(int32_t value);
    static int32_t BGM_INDEX();
    static void BGM_INDEX(int32_t value);
};
