#pragma once

#include "engine/Component.h"

// The shared click sounds. Callers reach it through _effectSoundManager and
// go on silently when there is none.
class Sound_EffectManager : public engine::Component {
public:
    static inline Sound_EffectManager* _effectSoundManager = nullptr;

    // How often each clip was asked for (the clips themselves come with the sound options).
    int iButtonBase01Plays = 0;
    int iButtonBase02Plays = 0;

    void _ButtonBase01();
    void _ButtonBase02();

    void OnCreated() override;
    void OnDestroyed() override;
};
