#include "engine/World.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PngEncoder.h"

namespace engine {

World* World::current_ = nullptr;

Entity* LookupEntity(Id id) {
    if (!id.Valid() || !World::HasCurrent()) return nullptr;
    return World::Current().Lookup(id);
}

Object* Template::Instantiate(Object* parent) const {
    if (!build_) return nullptr;
    World& w = World::Current();
    w.BeginBatch();
    Object* made = build_(parent);
    w.EndBatch();
    return made;
}

World::World() {
    previous_ = current_;
    current_ = this;
}

World::~World() {
    // An encode still running would post its result to this world once it is gone.
    PngEncoder::WaitIdle();
    Shutdown();
    scheduler_.DestroyAll();
#ifndef NDEBUG
    size_t alive = LiveObjectCount();
    if (alive > 0) Log::Warning("Objects still alive at shutdown: " + std::to_string(alive));
#endif
    current_ = previous_;
}

World& World::Current() {
    if (!current_) {
        Log::Error("No world is running; starting one.");
        static World made;
        return made;
    }
    return *current_;
}

bool World::HasCurrent() {
    return current_ != nullptr;
}

int World::ScreenWidth() const {
    return Device::ScreenWidth();
}
int World::ScreenHeight() const {
    return Device::ScreenHeight();
}

void World::Post(std::function<void()> fn) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(fn));
}

// The frame. Each step's place is a contract the game relies on.
void World::Step() {
    // 1. Calls posted from other threads (capture results, service answers)
    //    run first, on the main thread, before anything of this frame.
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard lock(postedMutex_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();

    // 2. Time moves on; everything below sees this frame's time.
    clock_.Advance();

    // 3. Input: what the window or script fed since the last frame becomes
    //    this frame's state, and the pointer events go out (pointer up, then
    //    drop, then drag end) before any update reads the state. Then the
    //    key presses, to their bindings. Nothing goes out while the screen
    //    still shows the scene before (ScreenHeld): presses are lost, keys
    //    wait for the first frame shown.
    input_.Latch();
    if (!ScreenHeld()) {
        input_.Dispatch();
        keys_.Dispatch(input_.state.keyPresses);
    } else {
        input_.KeepKeysForLater();
    }

    // 4. OnStart of what was switched on since the last frame, then OnUpdate.
    lifecycle_.RunStarts();
    lifecycle_.RunUpdates(false);

    // 5. Routines whose wait is over. A routine started during a resume (or
    //    during the updates above) waits for the next frame, never runs twice
    //    in one. Then the delayed calls and timed destruction that are due.
    scheduler_.RunDue(WaitKind::Seconds);
    delayed_.RunDue();
    timed_.RunDue();

    // 6. OnLateUpdate sees what updates and routines left.
    lifecycle_.RunUpdates(true);

    // 7. Drawing, then the routines that wait for the end of the frame (a
    //    capture reads what was drawn).
    if (onDraw) onDraw();
    scheduler_.RunDue(WaitKind::EndOfFrame);

    // 8. Destruction last: whatever was destroyed this frame was still there
    //    for every step above. Finished routine frames are freed here, never
    //    inside a resume.
    lifecycle_.DestroySweep();
    scheduler_.Reap();
    delayed_.Reap();

    // 9. A scene load asked for this frame replaces the scene for the next.
    if (screenHeld_ > 0) --screenHeld_;
    if (scenes_.RunPendingLoad() && onDraw) HoldScreen(kHeldScreenFrames);
}

}  // namespace engine
