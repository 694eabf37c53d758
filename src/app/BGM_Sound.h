#pragma once

#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The music player: one for the whole run, kept across scene loads.
class BGM_Sound : public engine::Singleton<BGM_Sound> {
public:
    static constexpr float kOnVolume = 0.6f;
    // Tracks 0 to 2, titled by the options window.
    static constexpr int kTrackCount = 3;

    engine::Ref<engine::AudioSource> _audioSource;
    // The tracks, in the order of the options' track titles.
    std::vector<std::shared_ptr<engine::AudioClip>> _bgm_Clip;

    static BGM_Sound* Instance() { return Singleton::Instance("BGM_Sound"); }

    void OnCreated() override;
    void OnDestroyed() override;
    // Starts the stored track.
    void OnStart() override;

    void SOUNDPLAY_BGM(const std::shared_ptr<engine::AudioClip>& _clip);
    void SOUNDPLAY_BGM_STOP();
    void SOUNDBGM_ON();
    void SOUNDBGM_OFF();

    // The clip of a track, or null when there is none.
    std::shared_ptr<engine::AudioClip> Track(int index) const;
    // BGM_INDEX as a track number; a stored value outside 0..2 reads as
    // track 0, with a log line.
    static int StoredTrack();

private:
    void PlaySound(const std::shared_ptr<engine::AudioClip>& _clip);
};
