#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// The shared click sounds. Callers reach it through _effectSoundManager and
// go on silently when there is none.
class Sound_EffectManager : public engine::Component {
public:
    static inline Sound_EffectManager* _effectSoundManager = nullptr;

    // The effect players, in priority order.
    std::vector<engine::Ref<engine::AudioSource>> _soundEffect;
    // The clips; the operations of the same names play them.
    std::shared_ptr<engine::AudioClip> clip_ButtonBase01;
    std::shared_ptr<engine::AudioClip> clip_ButtonBase02;
    std::shared_ptr<engine::AudioClip> clip_CameraShutter;

    // How often each clip was asked for.
    int iButtonBase01Plays = 0;
    int iButtonBase02Plays = 0;

    void _ButtonBase01();
    void _ButtonBase02();
    void _CameraShutter();
    // The first player that is not playing plays the clip once; when every
    // player is busy the clip is dropped.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& _clip);

    void OnEnabled() override;
    void OnDestroyed() override;
};
