#pragma once

#include <vector>

#include "engine/Entity.h"
#include "engine/FrameClock.h"

namespace engine {

class Lifecycle;
class Registry;

// Objects to destroy at a given time (DestroyAfter). Kept by the object's id,
// apart from its routines, so switching the object off does not cancel it.
class TimedDestruction {
public:
    TimedDestruction(const Registry& registry, const FrameClock& clock, Lifecycle& lifecycle)
        : registry_(registry), clock_(clock), lifecycle_(lifecycle) {}

    void Add(Id object, double time);
    // Marks what is due for the end-of-frame sweep.
    void RunDue();

private:
    struct Entry {
        Id object;
        double time = 0;
        uint64_t filedFrame = 0;
    };
    const Registry& registry_;
    const FrameClock& clock_;
    Lifecycle& lifecycle_;
    std::vector<Entry> entries_;
};

}  // namespace engine
