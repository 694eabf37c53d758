#pragma once

#include <memory>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// One effect channel.
class Sound_Effect : public engine::Component {
public:
    engine::Ref<engine::AudioSource> _audioSource;

    // Plays the clip once from its start.
    void SOUNDPLAY_EFFECT(const std::shared_ptr<engine::AudioClip>& _clip);
    // The same, _time seconds from now. The channel counts as busy while it
    // waits, so no other effect takes it over and cuts the delayed one.
    void SOUNDPLAY_EFFECT(const std::shared_ptr<engine::AudioClip>& _clip, float _time);
    void SOUNDEFFECT_ON();
    void SOUNDEFFECT_OFF();

    bool IsPlaying() const;
};
