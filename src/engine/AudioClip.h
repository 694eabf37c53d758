#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound: a WAV or Ogg Vorbis file's bytes, or samples made in memory, and
// its length, which is known without a sound device (the silent backend
// needs it to say how long the clip plays).
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Null, with a warning, when the file cannot be read or is not WAV/Ogg Vorbis.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // 16-bit samples, channels interleaved.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency, int channels);

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }
    // The encoded sound, as the mixer loads it.
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::string name_;
    double length_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine
