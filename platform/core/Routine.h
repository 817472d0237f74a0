#pragma once
#include "platform/compat/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Engine {

class RoutineScheduler;

// Id of a running routine, for StopRoutine; 0 is none.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// What a suspended routine waits for. Lives in the routine's root so the scheduler finds the
// innermost suspended coroutine of a chain of awaited routines.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Until, Done };
    Kind kind = Kind::None;
    double resumeAt = 0.0;          // for the timed kinds
    std::int64_t afterFrame = 0;    // for NextFrame
    bool (*until)(void*) = nullptr; // for Until
    void* untilContext = nullptr;
    std::coroutine_handle<> leaf; // the coroutine to resume
};

// A timed routine: a C++20 coroutine owned by a component (Component::StartRoutine). Inside it,
// `co_await Wait(s)`, `co_await WaitRealtime(s)`, `co_await NextFrame()`, `co_await WaitUntil(f)`,
// or `co_await` another Routine to run it to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait* wait = nullptr; // shared by the whole chain, set by the root's owner
        RoutineScheduler* scheduler = nullptr;
        std::coroutine_handle<> continuation; // the awaiting parent, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.wait) p.wait->kind = RoutineWait::Kind::Done;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a size-class pool, so starting routines in a steady state does not
        // reach the heap once the pool is warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

    // Awaiting a routine runs it at once, inside the same chain, and resumes the awaiting one when
    // it has finished.
    bool await_ready() const noexcept { return Done(); }
    template <typename P> std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& child = _handle.promise();
        child.wait = parent.promise().wait;
        child.scheduler = parent.promise().scheduler;
        child.continuation = parent;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace RoutineAwaiters {
struct Timed {
    RoutineWait::Kind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
struct Frame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept;
    void await_resume() const noexcept {}
};
template <typename F> struct Until {
    F predicate;
    bool await_ready() { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        RoutineWait& w = *h.promise().wait;
        w.kind = RoutineWait::Kind::Until;
        w.until = [](void* self) { return static_cast<Until*>(self)->predicate(); };
        w.untilContext = this;
        w.leaf = h;
    }
    void await_resume() const noexcept {}
};
} // namespace RoutineAwaiters

// Waits this many seconds of scaled game time; resumes on the first frame at or past that time.
inline RoutineAwaiters::Timed Wait(float seconds) {
    return {RoutineWait::Kind::ScaledTime, seconds};
}
// Waits in real time, unaffected by the time scale.
inline RoutineAwaiters::Timed WaitRealtime(float seconds) {
    return {RoutineWait::Kind::RealTime, seconds};
}
// Resumes on the next frame.
inline RoutineAwaiters::Frame NextFrame() {
    return {};
}
// Resumes on the first frame on which the predicate holds (checked once per frame).
template <typename F> RoutineAwaiters::Until<F> WaitUntil(F predicate) {
    return {std::move(predicate)};
}

} // namespace Engine
