#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Entity.h"
#include "engine/FrameClock.h"
#include "engine/Registry.h"
#include "engine/Routine.h"

namespace engine {

class Component;

// Whether the component behind an id still runs: alive, not being destroyed,
// and its object active in the hierarchy. Routines and delayed calls of one
// that does not are dropped.
bool ComponentRuns(const Registry& registry, Id component);

// The timed routines. Only the scheduler resumes a routine, and before each
// resume it looks the owner up by id; the coroutine frames of finished
// routines are freed in one sweep at the end of the frame (Reap), never
// inside a resume.
class Scheduler {
public:
    Scheduler(const Registry& registry, const FrameClock& clock) : registry_(registry), clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine at once up to its first wait; an owner that does not
    // run gets a warning and no routine.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(Id owner);
    // Resumes every routine whose wait is over: the time and next-frame waits
    // in one phase, the end-of-frame waits in the other. A routine started or
    // re-filed during this pass waits for a later frame.
    void RunDue(WaitKind phase);
    // Frees the frames of finished routines.
    void Reap();
    // Frees every frame, finished or not (the world is ending).
    void DestroyAll();
    size_t RunningCount() const;

private:
    struct Entry {
        uint64_t id = 0;
        Id owner;
        Routine::Handle handle;
        WaitKind kind = WaitKind::None;
        double wake = 0;
        uint64_t filedFrame = 0;
        bool done = false;
        bool running = false;
    };
    void Resume(Entry& entry);

    const Registry& registry_;
    const FrameClock& clock_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::vector<std::unique_ptr<Entry>> spare_;  // finished, kept for the next start
    uint64_t nextId_ = 1;
};

}  // namespace engine
