#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/AudioClip.h"

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sounds through SDL2_mixer on an open sound device.
class MixerAudio : public AudioBackend {
public:
    // Null when no device opens.
    static std::unique_ptr<MixerAudio> Open();
    ~MixerAudio() override;

    bool Silent() const override { return false; }
    uint64_t Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(uint64_t voice) override;
    bool IsPlaying(uint64_t voice) const override;
    void SetVolume(uint64_t voice, float volume) override;

    static constexpr int kChannels = 32;

private:
    MixerAudio() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(uint64_t voice) const;

    struct Loaded {
        std::weak_ptr<const AudioClip> clip;  // tells a new clip at a freed address apart
        Mix_Chunk* chunk = nullptr;
    };
    std::unordered_map<const AudioClip*, Loaded> chunks_;
    std::vector<uint32_t> serial_ = std::vector<uint32_t>(kChannels, 0);
};

}  // namespace engine
