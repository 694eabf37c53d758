#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/SilentAudio.h"

namespace engine {

// Silent like SilentAudio (a clip plays for its length in the world's time),
// and it keeps what was asked of it, so that tests can assert what played,
// how loud and whether it is still heard.
class RecordingAudio : public AudioBackend {
public:
    struct Voice {
        uint64_t voice = 0;
        std::string clip;  // the clip's name
        float volume = 0;  // the latest volume
        bool loop = false;
        double startedAt = 0;  // world time
        bool stopped = false;
    };

    // Opens a recording backend in place of the current one and returns it;
    // it stays open until the next Audio::Open or Audio::Close.
    static RecordingAudio& Install();

    bool Silent() const override { return true; }
    uint64_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    bool IsPlaying(uint64_t voice) const override { return timing_.IsPlaying(voice); }
    void SetVolume(uint64_t voice, float volume) override;

    // Every start, in order.
    const std::vector<Voice>& Started() const { return started_; }
    // The names of the clips started, in order.
    std::vector<std::string> Clips() const;
    int Count(std::string_view clip) const;
    // The voices still heard (playing, not stopped), oldest first.
    std::vector<Voice> Playing() const;
    // Forgets what was recorded; voices keep playing.
    void Clear() { started_.clear(); }

private:
    Voice* Find(uint64_t voice);
    SilentAudio timing_;
    std::vector<Voice> started_;
};

}  // namespace engine
