#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Object;
}
class Sound_Effect;
class Sound_EffectManager;

// A clip of the effect manager. Calling it plays it through its manager:
//   sound->_ButtonBase01();  is  sound->PlaySound(sound->_ButtonBase01);
class EffectClip {
public:
    explicit EffectClip(Sound_EffectManager* owner) : owner_(owner) {}
    EffectClip(const EffectClip&) = delete;
    EffectClip& operator=(std::shared_ptr<engine::AudioClip> clip) {
        clip_ = std::move(clip);
        return *this;
    }
    operator const std::shared_ptr<engine::AudioClip>&() const { return clip_; }
    engine::AudioClip* get() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }
    void operator()() const;

private:
    Sound_EffectManager* owner_;
    std::shared_ptr<engine::AudioClip> clip_;
};

// Hands each effect to the first idle effect player. Callers reach it through
// _effectSoundManager and go on silently when there is none.
class Sound_EffectManager : public engine::Component {
public:
    static inline Sound_EffectManager* _effectSoundManager = nullptr;

    // The effect players, in priority order.
    std::vector<engine::Ref<Sound_Effect>> _soundEffect;
    // The click of nearly every button, the editor's small buttons' click, the shutter.
    EffectClip _ButtonBase01{this};
    EffectClip _ButtonBase02{this};
    EffectClip _CameraShutter{this};

    // The first player that is not playing plays the clip once; when every
    // player is busy the clip is dropped (no queue).
    void PlaySound(const std::shared_ptr<engine::AudioClip>& _clip);
    // The same, starting _delay seconds from now.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& _clip, float _delay);

    // Volume 1 or 0 on every player.
    void SetEffectsOn(bool on);

    // Adds a player (an object with its audio source) under the manager's object.
    Sound_Effect* AddPlayer(const std::string& name);

    void OnEnabled() override;
    void OnDestroyed() override;
};
