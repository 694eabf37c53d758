/*
 * Builds clips from WAV or Ogg Vorbis files, or from 16-bit samples in memory. Load reads the
 * bytes, measures the length according to the leading tag and returns null on failure, while
 * FromSamples wraps its samples in a WAV header. Either way a clip carries encoded file bytes and
 * a length in seconds.
 */
#include "engine/AudioClip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Goes from the last byte down, so the first byte ends up lowest: 0x44 0xAC gives 0xAC44, or
// 44100. The caller guarantees n readable bytes, at most 8.
uint64_t ReadLE(const uint8_t* p, int n) {
    uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void PutLE(std::vector<uint8_t>& out, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Loads the samples only to count them, then frees them; -1 means unreadable. For 16-bit stereo at
// 44100 Hz a frame is 4 bytes, so 176400 bytes last 1 second.
double WavLength(const std::vector<uint8_t>& bytes) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return -1;
    SDL_FreeWAV(buffer);
    int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes <= 0 || spec.freq <= 0) return -1;
    return static_cast<double>(length) / frameBytes / spec.freq;
}

// The last page's granule position counts the samples of the whole stream.
double OggVorbisLength(const std::vector<uint8_t>& bytes) {
    const char kId[] = "\x01vorbis";
    size_t limit = std::min<size_t>(bytes.size(), 512);
    uint64_t rate = 0;
    for (size_t i = 0; i + 16 <= limit; ++i)
        if (std::memcmp(&bytes[i], kId, 7) == 0) {
            // The rate follows 7 bytes of id, 4 of version and 1 of channel count; the loop's i +
            // 16 bound keeps its 4 bytes in range.
            rate = ReadLE(&bytes[i + 12], 4);
            break;
        }
    if (rate == 0) return -1;
    // Searching backwards makes the first hit the last page. The granule takes 8 bytes from offset
    // 6, so the scan starts low enough to leave those 14 bytes inside the file.
    for (size_t i = bytes.size() >= 14 ? bytes.size() - 14 : 0; i-- > 0;)
        if (std::memcmp(&bytes[i], "OggS", 4) == 0)
            return static_cast<double>(ReadLE(&bytes[i + 6], 8)) / rate;
    return -1;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::string reason;
    bool missing = false;
    auto bytes = Files::ReadFile(path, Files::kSoundLimit, &reason, &missing);
    if (!bytes) {
        Log::Warning(missing ? "Sound not found: " + path : "Sound cannot be read: " + path + ": " + reason);
        return nullptr;
    }
    // The tag checks below read 4 bytes without a bounds check, so short files must leave here.
    if (bytes->size() < 16) {
        Log::Warning("Sound not readable (WAV or Ogg Vorbis): " + path);
        return nullptr;
    }
    double length = -1;
    if (std::memcmp(bytes->data(), "RIFF", 4) == 0)
        length = WavLength(*bytes);
    else if (std::memcmp(bytes->data(), "OggS", 4) == 0)
        length = OggVorbisLength(*bytes);
    if (length < 0) {
        Log::Warning("Sound not readable (WAV or Ogg Vorbis): " + path);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::filesystem::path(path).stem().string();
    clip->length_ = length;
    clip->bytes_ = std::move(*bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // Guards the divisions below; the caller still gets a named clip, but one with no bytes.
    if (frequency <= 0 || channels <= 0) return clip;
    clip->length_ = static_cast<double>(samples.size()) / channels / frequency;
    // Kept as a WAV file so that the mixer loads it like any other sound.
    auto data = static_cast<uint32_t>(samples.size() * 2);
    auto& out = clip->bytes_;
    out.reserve(44 + data);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header, hence 36 rather than 44 plus the data.
    PutLE(out, 36 + data, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<uint32_t>(channels), 2);
    PutLE(out, static_cast<uint32_t>(frequency), 4);
    PutLE(out, static_cast<uint32_t>(frequency * channels * 2), 4);
    PutLE(out, static_cast<uint32_t>(channels * 2), 2);
    PutLE(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLE(out, data, 4);
    for (int16_t s : samples) PutLE(out, static_cast<uint16_t>(s), 2);
    return clip;
}

}  // namespace engine
