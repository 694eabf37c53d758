#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace engine {

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

// A timed routine. Write it as a member function or a free function taking its
// arguments by value (or as Ref<T>); never as a capturing lambda, whose
// captures die before the routine runs on. Start it with
// Component::StartRoutine, which runs it at once up to its first wait. Write
// each co_await as a statement of its own or as a whole initializer.
class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a pool of blocks kept per thread: the game starts
        // routines every frame (a decoration's bob is one each time), and a
        // frame running on should not have to ask the heap for them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

// Identifies one started routine; stopping a finished one does nothing.
struct RoutineHandle {
    uint64_t id = 0;
    constexpr bool Valid() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which the given time has passed (counted from
// the co_await). Wait(0) resumes on the next frame.
inline WaitAwaiter Wait(double seconds) {
    return {WaitKind::Seconds, seconds};
}
inline WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame, 0};
}
// Resumes after this frame has been drawn.
inline WaitAwaiter EndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

}  // namespace engine
