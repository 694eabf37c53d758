#include "engine/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>

#include "engine/Log.h"

namespace engine {

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library writes a dozen lines of its own to
// stderr while SDL probes for a device; the game says it in one line instead
// (Audio.cpp). SDL loads the library at run time, so it is reached the same
// way here, and a machine without it has nothing to silence.
void QuietAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!alsa) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set) set(IgnoreAlsaMessage);
        // Left loaded: SDL's audio goes on using the same library.
        return set != nullptr;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open() {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [clip, loaded] : chunks_)
        if (loaded.chunk) Mix_FreeChunk(loaded.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkFor(const AudioClip& clip) {
    std::shared_ptr<const AudioClip> self = clip.weak_from_this().lock();
    auto it = chunks_.find(&clip);
    if (it != chunks_.end() && (!self || it->second.clip.lock() == self)) return it->second.chunk;
    if (it != chunks_.end()) {
        // A freed clip's chunk; nothing plays it any more once its clip is gone.
        if (it->second.chunk) {
            for (int ch = 0; ch < kChannels; ++ch)
                if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
            Mix_FreeChunk(it->second.chunk);
        }
        chunks_.erase(it);
    }
    Loaded loaded;
    loaded.clip = self;
    if (!clip.Bytes().empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
        loaded.chunk = Mix_LoadWAV_RW(rw, 1);
        if (!loaded.chunk) Log::Warning("Sound could not be decoded: " + clip.Name() + ": " + Mix_GetError());
    }
    return chunks_.emplace(&clip, loaded).first->second.chunk;
}

int MixerAudio::ChannelOf(uint64_t voice) const {
    if (voice == 0) return -1;
    int ch = static_cast<int>(voice & 0xFF);
    if (ch >= kChannels || serial_[ch] != static_cast<uint32_t>(voice >> 8)) return -1;
    return ch;
}

uint64_t MixerAudio::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    return (static_cast<uint64_t>(++serial_[ch]) << 8) | static_cast<uint64_t>(ch);
}

void MixerAudio::Stop(uint64_t voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

bool MixerAudio::IsPlaying(uint64_t voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void MixerAudio::SetVolume(uint64_t voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace engine
