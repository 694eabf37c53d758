/*
 * Uses one audio source as a one-shot channel: the undelayed play call is the delayed one with 0
 * seconds. Sound is switched off through the volume, so a clip goes on running while muted.
 */
#include "app/Sound_Effect.h"

namespace {
constexpr float kOnVolume = 1;
}

void Sound_Effect::SOUNDPLAY_EFFECT(const std::shared_ptr<engine::AudioClip>& _clip) {
    SOUNDPLAY_EFFECT(_clip, 0);
}

void Sound_Effect::SOUNDPLAY_EFFECT(const std::shared_ptr<engine::AudioClip>& _clip, float _time) {
    engine::AudioSource* source = _audioSource.Get();
    // Without a source or a clip the call ends here, before anything on the source changes.
    if (!source || !_clip) return;
    source->clip = _clip;
    source->loop = false;
    source->PlayDelayed(_time);
}

void Sound_Effect::SOUNDEFFECT_ON() {
    if (engine::AudioSource* source = _audioSource.Get()) source->volume = kOnVolume;
}

void Sound_Effect::SOUNDEFFECT_OFF() {
    if (engine::AudioSource* source = _audioSource.Get()) source->volume = 0;
}

bool Sound_Effect::IsPlaying() const {
    engine::AudioSource* source = _audioSource.Get();
    return source && source->IsPlaying();
}
