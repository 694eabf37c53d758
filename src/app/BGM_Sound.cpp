/*
 * Starts the stored music track and controls it through one audio source. On start the stored
 * number is checked, turned into a clip and played; without a source, every control does nothing.
 */
#include "app/BGM_Sound.h"

#include <fmt/format.h>

#include "app/Global.h"
#include "engine/Log.h"

void BGM_Sound::OnCreated() {
    Singleton::OnCreated();
}

void BGM_Sound::OnDestroyed() {
    Singleton::OnDestroyed();
}

void BGM_Sound::OnStart() {
    // A second instance stays silent, so only the registered one starts music.
    if (_instance != this) return;
    SOUNDPLAY_BGM(Track(StoredTrack()));
}

int BGM_Sound::StoredTrack() {
    int32_t index = Global::BGM_INDEX();
    if (index >= 0 && index < kTrackCount) return index;
    engine::Log::Warning(
        fmt::format("Stored music track {} is outside 0 to {}; playing track 0", index, kTrackCount - 1));
    return 0;
}

std::shared_ptr<engine::AudioClip> BGM_Sound::Track(int index) const {
    // Checked against the clips loaded, not kTrackCount: with two clips, track 2 gives null.
    if (index < 0 || static_cast<size_t>(index) >= _bgm_Clip.size()) return nullptr;
    return _bgm_Clip[static_cast<size_t>(index)];
}

void BGM_Sound::SOUNDPLAY_BGM(const std::shared_ptr<engine::AudioClip>& _clip) {
    PlaySound(_clip);
}

void BGM_Sound::PlaySound(const std::shared_ptr<engine::AudioClip>& _clip) {
    engine::AudioSource* source = _audioSource.Get();
    // A null clip leaves the current music playing.
    if (!source || !_clip) return;
    source->clip = _clip;
    // The tracks are made to repeat without a seam.
    source->loop = true;
    source->Play();
}

void BGM_Sound::SOUNDPLAY_BGM_STOP() {
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

void BGM_Sound::SOUNDBGM_ON() {
    if (engine::AudioSource* source = _audioSource.Get()) source->volume = kOnVolume;
}

// Only mutes: unlike SOUNDPLAY_BGM_STOP, it doesn't stop the source.
void BGM_Sound::SOUNDBGM_OFF() {
    if (engine::AudioSource* source = _audioSource.Get()) source->volume = 0;
}
