#include "engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine failed: ") + e.what());
    } catch (...) {
        Log::Error("A routine failed.");
    }
}

bool ComponentRuns(const Registry& registry, Id component) {
    auto* c = static_cast<Component*>(registry.Lookup(component));
    return c && !c->IsDestroying() && c->GetObject()->ActiveInHierarchy() && !c->GetObject()->IsDestroying();
}

Scheduler::~Scheduler() {
    DestroyAll();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !ComponentRuns(registry_, owner->GetId())) {
        Log::Warning("A routine cannot start on an inactive object" +
                     std::string(owner ? ": " + owner->ObjectName() : ""));
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner->GetId();
    entry->handle = h;
    Entry* raw = entry.get();
    routines_.push_back(std::move(entry));
    Resume(*raw);
    return {raw->id};
}

void Scheduler::Resume(Entry& e) {
    e.running = true;
    e.handle.promise().waitKind = WaitKind::None;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        e.done = true;
        return;
    }
    auto& p = e.handle.promise();
    e.kind = p.waitKind;
    e.filedFrame = clock_.frame;
    e.wake = clock_.time + p.waitSeconds;
    if (e.kind == WaitKind::None) e.kind = WaitKind::NextFrame;
}

void Scheduler::RunDue(WaitKind phase) {
    // Only the routines there were when the pass began: one started by a
    // resume is appended behind n and waits for the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = routines_[i].get();
        if (e->done || e->running) continue;
        bool ready;
        if (phase == WaitKind::EndOfFrame)
            ready = e->kind == WaitKind::EndOfFrame;
        else if (e->kind == WaitKind::NextFrame)
            ready = clock_.frame > e->filedFrame;
        else if (e->kind == WaitKind::Seconds)
            ready = clock_.Due(e->filedFrame, e->wake);
        else
            ready = false;
        if (!ready) continue;
        if (!ComponentRuns(registry_, e->owner)) {
            e->done = true;
            continue;
        }
        Resume(*e);
    }
}

void Scheduler::Reap() {
    std::erase_if(routines_, [](const std::unique_ptr<Entry>& r) {
        if (!r->done || r->running) return false;
        if (r->handle) r->handle.destroy();
        return true;
    });
}

void Scheduler::DestroyAll() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
}

void Scheduler::Stop(RoutineHandle handle) {
    if (!handle.Valid()) return;
    for (auto& r : routines_)
        if (r->id == handle.id) r->done = true;
}

void Scheduler::StopAllOf(Id owner) {
    for (auto& r : routines_)
        if (r->owner == owner) r->done = true;
}

size_t Scheduler::RunningCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->done; });
}

}  // namespace engine
