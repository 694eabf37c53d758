#pragma once

#include <unordered_map>

#include "engine/AudioBackend.h"

namespace engine {

// No sound device: nothing is heard, but a clip plays for its length in the
// world's time, so the game sees the same playing states as with sound.
class SilentAudio : public AudioBackend {
public:
    bool Silent() const override { return true; }
    uint64_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override { voices_.erase(voice); }
    bool IsPlaying(uint64_t voice) const override;
    void SetVolume(uint64_t, float) override {}

private:
    std::unordered_map<uint64_t, double> voices_;  // voice -> the time it ends
    uint64_t next_ = 1;
};

}  // namespace engine
