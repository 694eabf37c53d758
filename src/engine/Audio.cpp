/*
 * Owns the single backend that sounds go through. Open picks it, Close drops it, and Backend opens
 * one on demand, so a call after Close still gets a backend.
 */
#include "engine/Audio.h"

#include <SDL.h>

#include <cstring>
#include <memory>

#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/SilentAudio.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend> g_backend;
}

void Audio::Open(Mode mode) {
    // The old backend is destroyed before a new one is opened, so the two never overlap.
    g_backend.reset();
    if (mode != Mode::Silent) {
        const char* driver = SDL_getenv("SDL_AUDIODRIVER");
        bool dummy = driver && std::strcmp(driver, "dummy") == 0;
        if (mode == Mode::Mixer || !dummy) {
            g_backend = MixerAudio::Open();
            if (!g_backend)
                Log::Info(std::string("No sound device (") + SDL_GetError() + "); playing silently");
        }
    }
    // Silent mode, a skipped mixer and a failed one all end here, so Open leaves a backend in
    // place.
    if (!g_backend) g_backend = std::make_unique<SilentAudio>();
}

void Audio::Close() {
    g_backend.reset();
}

void Audio::Use(std::unique_ptr<AudioBackend> backend) {
    g_backend = std::move(backend);
}

AudioBackend& Audio::Backend() {
    if (!g_backend) Open(Mode::Auto);
    return *g_backend;
}

}  // namespace engine
