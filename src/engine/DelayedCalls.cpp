/*
 * Keeps callbacks with a wake time and makes them in the order filed once the frame clock finds
 * them due. Finished and cancelled entries are only marked; Reap alone erases them, so it must not
 * be called from within a callback.
 */
#include "engine/DelayedCalls.h"

#include "engine/Component.h"
#include "engine/Scheduler.h"

namespace engine {

void DelayedCalls::Add(Component* owner, std::function<void()> fn, double seconds) {
    if (!owner || !fn) return;
    auto e = std::make_unique<Entry>();
    e->owner = owner->GetId();
    e->fn = std::move(fn);
    e->wake = clock_.time + seconds;
    e->filedFrame = clock_.frame;
    calls_.push_back(std::move(e));
}

void DelayedCalls::CancelAllOf(Id owner) {
    for (auto& e : calls_)
        if (e->owner == owner) e->done = true;
}

void DelayedCalls::RunDue() {
    // Fixed before the loop, so calls added meanwhile are left out. Entries are held by pointer
    // and survive the vector growing.
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = calls_[i].get();
        if (e->done || !clock_.Due(e->filedFrame, e->wake)) continue;
        // Marked before the owner is checked: a call whose owner does not run now is dropped, not
        // put off.
        e->done = true;
        if (!ComponentRuns(registry_, e->owner)) continue;
        auto fn = std::move(e->fn);
        fn();
    }
}

void DelayedCalls::Reap() {
    std::erase_if(calls_, [](const std::unique_ptr<Entry>& e) { return e->done; });
}

}  // namespace engine
