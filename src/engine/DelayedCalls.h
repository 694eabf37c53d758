#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Entity.h"
#include "engine/FrameClock.h"
#include "engine/Registry.h"

namespace engine {

class Component;

// Calls made a given time later on behalf of a component (Component::Invoke),
// kept by the owner's id and dropped when the owner no longer runs.
class DelayedCalls {
public:
    DelayedCalls(const Registry& registry, const FrameClock& clock) : registry_(registry), clock_(clock) {}

    void Add(Component* owner, std::function<void()> fn, double seconds);
    void CancelAllOf(Id owner);
    // Makes the calls that are due; one added by a call waits for a later frame.
    void RunDue();
    void Reap();

private:
    struct Entry {
        Id owner;
        std::function<void()> fn;
        double wake = 0;
        uint64_t filedFrame = 0;
        bool done = false;
    };
    const Registry& registry_;
    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> calls_;
};

}  // namespace engine
