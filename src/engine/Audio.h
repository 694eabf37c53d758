#pragma once

#include <memory>

#include "engine/AudioBackend.h"

namespace engine {

// Chooses where sounds go. Auto takes the mixer when a real sound device
// opens and silence otherwise: no device, or SDL's dummy driver, whose clock
// runs apart from the game's, so headless runs see exact playing states.
class Audio {
public:
    enum class Mode { Auto, Silent, Mixer };
    // Replaces the open backend; Mixer falls back to silence when no device opens.
    static void Open(Mode mode = Mode::Auto);
    static void Close();
    // Makes this backend the open one (tests: a recording backend).
    static void Use(std::unique_ptr<AudioBackend> backend);
    // The open backend (opens Auto on first use).
    static AudioBackend& Backend();
    static bool IsSilent() { return Backend().Silent(); }
};

}  // namespace engine
