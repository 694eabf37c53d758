#pragma once

#include <cstdint>

namespace engine {

// Game time, counted in frames and in seconds. Routines, delayed calls and
// timed destruction all ask it whether they are due, so they agree on when
// "after 0.5 s" has come.
struct FrameClock {
    static constexpr double kFixedStep = 1.0 / 45.0;

    double time = 0;
    double delta = 0;
    double frameTime = kFixedStep;
    uint64_t frame = 0;

    void Advance() {
        ++frame;
        delta = frameTime;
        time += delta;
    }

    // Something filed on frame `filedFrame` to run at `wake` is never due on
    // the frame it was filed on, so a zero wait means the next frame. The
    // small slack keeps a sum of 1/45 s steps from missing its mark.
    bool Due(uint64_t filedFrame, double wake) const { return frame > filedFrame && time + 1e-9 >= wake; }
};

}  // namespace engine
