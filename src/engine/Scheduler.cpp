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

namespace {

// Frames up to kClasses * kGrain bytes are kept for reuse, one free list per
// size class; bigger ones go straight to the heap. The sanitizer build gives
// every frame back at once so that a use after the end is still caught.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};

struct FramePool {
    FreeFrame* heads[kClasses] = {};
    ~FramePool();
};

thread_local FramePool t_framePool;
// Trivially destroyed, so still readable by a frame freed after the pool went.
thread_local bool t_framePoolGone = false;

FramePool::~FramePool() {
    for (FreeFrame*& head : heads)
        while (head) {
            FreeFrame* next = head->next;
            ::operator delete(head);
            head = next;
        }
    t_framePoolGone = true;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

// The size class of a frame, or kClasses when it is not kept.
std::size_t FrameClass(std::size_t size) {
    const std::size_t c = (std::max<std::size_t>(size, 1) + kGrain - 1) / kGrain - 1;
    return kPoolFrames && c < kClasses ? c : kClasses;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c == kClasses || t_framePoolGone) return ::operator new(size);
    if (FreeFrame* f = t_framePool.heads[c]) {
        t_framePool.heads[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t c = FrameClass(size);
    if (c == kClasses || t_framePoolGone) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = t_framePool.heads[c];
    t_framePool.heads[c] = f;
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
    // Entries of finished routines are used again: starting one allocates nothing.
    std::unique_ptr<Entry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<Entry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
        *entry = Entry{};
    }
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
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        std::unique_ptr<Entry>& r = routines_[i];
        if (!r->done || r->running) {
            if (kept != i) routines_[kept] = std::move(r);
            ++kept;
            continue;
        }
        if (r->handle) r->handle.destroy();
        r->handle = nullptr;
        spare_.push_back(std::move(r));
    }
    routines_.resize(kept);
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
