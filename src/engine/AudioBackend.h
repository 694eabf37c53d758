#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

// Where sounds go: the mixer on a sound device, or nowhere.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual bool Silent() const = 0;
    // Starts a clip and returns its voice (0: nothing started).
    virtual uint64_t Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual bool IsPlaying(uint64_t voice) const = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
};

}  // namespace engine
