#pragma once

// Waiting routines on C++20 coroutines:
//
//     Routine Blink(Ref<Renderer> target) {
//         for (int i = 0; i < 3; ++i) {
//             co_await WaitForSeconds{0.1f};
//             ...
//         }
//     }
//     scheduler.Start(Blink(target), ownerId);
//
// A Routine only holds the coroutine until it is started or awaited; once started, the
// scheduler owns it. Take arguments by value: a routine outlives the call that made it.
//
// `co_await Other(...)` runs the inner routine's first step at once. While it runs, its
// waits are the outer routine's waits; when it finishes, the outer one carries on in the
// same step, so the outer resumes in the very resume pass the inner finishes in. An
// exception escaping the inner routine comes out of the `co_await`.

#include "engine/core/BlockAllocator.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Routine;
class RoutineScheduler;

namespace detail {

enum class WaitKind : uint8_t { NextFrame, ScaledSeconds, RealtimeSeconds, Until };

// The wait a routine is suspended on. Filled by the awaiter; the scheduler then turns the
// requested seconds into a target on its own clock and notes the frame.
struct WaitRecord {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    double target = 0.0;
    int64_t frame = 0;
};

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Puts the wait on the outermost routine of the chain, where the scheduler looks.
struct WaitAwaiter {
    WaitKind kind = WaitKind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;

    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine awaiting) noexcept;
    void await_resume() const noexcept {}
};

struct ChildAwaiter {
    RoutineCoroutine child;

    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(RoutineCoroutine awaiting) noexcept;
    void await_resume() const;
};

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine finishing) noexcept;
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    // The outermost routine of a nested chain (itself unless awaited by another).
    RoutinePromise* root = this;
    // Outermost only: the innermost routine, the one to resume when the wait is over.
    RoutineCoroutine leaf;
    // Nested only: the routine awaiting this one.
    RoutineCoroutine parent;
    // Nested only: its step is being run by the awaiting routine's co_await.
    bool runningInline = false;
    // Outermost only: what the chain waits for.
    WaitRecord wait;
    std::function<bool()> predicate;
    std::exception_ptr exception;

    // Routine frames come and go with every burst of every pattern: they are pooled.
    static void* operator new(std::size_t size) { return BlockAllocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { BlockFree(frame, size); }

    Routine get_return_object() noexcept;
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    WaitAwaiter await_transform(WaitForSeconds w) const noexcept
    {
        return WaitAwaiter{WaitKind::ScaledSeconds, static_cast<double>(w.seconds), {}};
    }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) const noexcept
    {
        return WaitAwaiter{WaitKind::RealtimeSeconds, static_cast<double>(w.seconds), {}};
    }
    WaitAwaiter await_transform(NextFrame) const noexcept { return WaitAwaiter{WaitKind::NextFrame, 0.0, {}}; }
    WaitAwaiter await_transform(WaitUntil&& w) const noexcept
    {
        return WaitAwaiter{WaitKind::Until, 0.0, std::move(w.predicate)};
    }
    WaitAwaiter await_transform(const WaitUntil& w) const { return WaitAwaiter{WaitKind::Until, 0.0, w.predicate}; }
    ChildAwaiter await_transform(Routine& inner) const noexcept;
    ChildAwaiter await_transform(Routine&& inner) const noexcept;
};

} // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine never started (or awaited to its end) is destroyed with its arguments.
    ~Routine() { Reset(); }

    // Holds a coroutine (not yet handed to a scheduler).
    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    bool Done() const noexcept { return handle_ && handle_.done(); }

private:
    friend class RoutineScheduler;
    friend struct detail::RoutinePromise;

    explicit Routine(detail::RoutineCoroutine handle) noexcept : handle_(handle) {}
    void Reset() noexcept
    {
        if (handle_) {
            std::exchange(handle_, {}).destroy();
        }
    }
    detail::RoutineCoroutine Release() noexcept { return std::exchange(handle_, {}); }

    detail::RoutineCoroutine handle_;
};

namespace detail {

inline Routine RoutinePromise::get_return_object() noexcept
{
    const RoutineCoroutine self = RoutineCoroutine::from_promise(*this);
    leaf = self;
    return Routine(self);
}

inline ChildAwaiter RoutinePromise::await_transform(Routine& inner) const noexcept
{
    return ChildAwaiter{inner.handle_};
}

inline ChildAwaiter RoutinePromise::await_transform(Routine&& inner) const noexcept
{
    // The temporary keeps owning the inner coroutine until the co_await is over, so
    // stopping the outer routine mid-wait destroys the inner one with it.
    return ChildAwaiter{inner.handle_};
}

inline void WaitAwaiter::await_suspend(RoutineCoroutine awaiting) noexcept
{
    RoutinePromise& root = *awaiting.promise().root;
    root.leaf = awaiting;
    root.wait = WaitRecord{kind, seconds, 0.0, 0};
    root.predicate = std::move(predicate);
}

inline bool ChildAwaiter::await_suspend(RoutineCoroutine awaiting) noexcept
{
    RoutinePromise& inner = child.promise();
    inner.parent = awaiting;
    inner.root = awaiting.promise().root;
    inner.root->leaf = child;
    // The inner routine's first step, at once. It runs as a plain call rather than a
    // transfer so that a loop awaiting many routines that end at once (a whole burst in
    // one frame) does not pile up stack frames.
    inner.runningInline = true;
    child.resume();  // exceptions stay in its promise
    inner.runningInline = false;
    if (child.done()) {
        inner.root->leaf = awaiting;
        return false;  // carry on without suspending
    }
    return true;
}

inline void ChildAwaiter::await_resume() const
{
    if (!child) {
        Log::Error("Routine: awaited an empty routine; carrying on");
        return;
    }
    if (child.promise().exception) {
        std::rethrow_exception(child.promise().exception);
    }
}

inline std::coroutine_handle<> FinalAwaiter::await_suspend(RoutineCoroutine finishing) noexcept
{
    RoutinePromise& self = finishing.promise();
    if (self.parent && !self.runningInline) {
        self.root->leaf = self.parent;
        return self.parent;  // the outer routine carries on in the same step
    }
    return std::noop_coroutine();
}

} // namespace detail
} // namespace engine
