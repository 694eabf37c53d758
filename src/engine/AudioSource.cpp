/*
 * Plays one main clip through voice_ and any number of one-shots over it, each voice a backend
 * handle where 0 means none. A start is either immediate or held in startAt_ until OnUpdate sees
 * the world's time reach it. OnUpdate also passes volume and mute changes on to the voices still
 * held.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/PlayedClips.h"
#include "engine/World.h"

namespace engine {

float AudioSource::EffectiveVolume() const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// A delayed start counts as playing before any voice exists.
bool AudioSource::IsPlaying() const {
    return startAt_ >= 0 || (voice_ != 0 && Audio::Backend().IsPlaying(voice_));
}

void AudioSource::Start() {
    // Cleared even when there is no clip, or OnUpdate would try the start again every frame.
    startAt_ = -1;
    if (!clip) return;
    appliedVolume_ = EffectiveVolume();
    PlayedClips::Note(*clip, GetObject(), false);
    voice_ = Audio::Backend().Play(*clip, appliedVolume_, loop);
}

void AudioSource::Play() {
    if (voice_) Audio::Backend().Stop(voice_);
    voice_ = 0;
    startAt_ = -1;
    // A switched-off source stays quiet.
    if (!IsActiveAndEnabled()) return;
    Start();
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0) {
        Play();
        return;
    }
    if (voice_) Audio::Backend().Stop(voice_);
    voice_ = 0;
    if (!IsActiveAndEnabled() || !clip) return;
    startAt_ = World::Current().Time() + seconds;
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (voice_) backend.Stop(voice_);
    voice_ = 0;
    startAt_ = -1;
    for (const OneShot& s : oneShots_) backend.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    AudioBackend& backend = Audio::Backend();
    // Ended one-shots are dropped here, so the list doesn't grow with every call.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !backend.IsPlaying(s.voice); });
    PlayedClips::Note(*oneShot, GetObject(), true);
    uint64_t v = backend.Play(*oneShot, EffectiveVolume() * std::clamp(volumeScale, 0.0f, 1.0f), false);
    // The scale is kept for OnUpdate: at scale 0.5, a volume changed to 0.5 sends 0.25.
    if (v) oneShots_.push_back({v, std::clamp(volumeScale, 0.0f, 1.0f)});
}

void AudioSource::OnUpdate() {
    // The small margin keeps rounding in the time from delaying a due clip by a frame.
    if (startAt_ >= 0 && World::Current().Time() + 1e-9 >= startAt_) Start();
    float v = EffectiveVolume();
    if (v != appliedVolume_) {
        appliedVolume_ = v;
        AudioBackend& backend = Audio::Backend();
        if (voice_) backend.SetVolume(voice_, v);
        for (const OneShot& s : oneShots_) backend.SetVolume(s.voice, v * s.scale);
    }
}

void AudioSource::OnDisabled() {
    Stop();
}

void AudioSource::OnDestroyed() {
    Stop();
}

}  // namespace engine
