#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// Plays a clip from its object. Switching the object or the source off stops it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool mute = false;

    // True from Play (or PlayDelayed) until the clip has ended or Stop.
    bool IsPlaying() const;
    void Play();
    // Starts the clip on the first frame at least this many seconds later.
    void PlayDelayed(float seconds);
    void Stop();
    // Plays another clip over this one; Stop ends it too.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);

    void OnUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    float EffectiveVolume() const;
    void Start();

    uint64_t voice_ = 0;
    double startAt_ = -1;
    float appliedVolume_ = -1;
    struct OneShot {
        uint64_t voice;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
