#pragma once
// Timed routines: C++20 coroutines owned by the component they are started on.
//
//   Routine Blink() {
//       lamp->set_active(true);
//       co_await wait(0.5f);          // scaled seconds; 0 means the next frame
//       co_await next_frame();
//       co_await wait_until([&] { return door_open; });
//       lamp->set_active(false);
//   }
//
// Starting a routine runs it at once up to its first wait. The world resumes it
// between the frame updates and the late updates. All routines of an object stop
// when the object stops being active in the hierarchy or is destroyed. Frames come
// from a pool, so starting a routine every frame does not allocate once warm.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/coroutine.h"

namespace qs {

namespace routine_pool {
void* allocate(std::size_t bytes);
void deallocate(void* p, std::size_t bytes);
// Frames handed out from the pool and not yet given back (tests, benchmarks).
std::size_t live_frames();
}  // namespace routine_pool

enum class WaitKind : std::uint8_t { none, seconds, frame, condition, routine };

class RoutineScheduler;

struct RoutinePromise;

class Routine {
public:
    using promise_type = RoutinePromise;
    using Handle = coro::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it as a child: the parent resumes once
    // the child has finished.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutinePromise {
    WaitKind wait = WaitKind::none;
    double remaining = 0;                 ///< Scaled seconds left of a seconds wait.
    bool (*test)(void*) = nullptr;        ///< Condition of a condition wait.
    void* test_arg = nullptr;
    std::uint32_t child = 0;              ///< Scheduler slot of the awaited child + 1.
    std::uint32_t child_generation = 0;
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t slot = 0;

    Routine get_return_object() { return Routine(Routine::Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    static void* operator new(std::size_t n) { return routine_pool::allocate(n); }
    static void operator delete(void* p, std::size_t n) { routine_pool::deallocate(p, n); }
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::seconds;
        h.promise().remaining = seconds < 0 ? 0 : seconds;
    }
    void await_resume() const noexcept {}
};

struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::frame; }
    void await_resume() const noexcept {}
};

template <class F>
struct WaitUntil {
    F condition;
    bool await_ready() { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = WaitKind::condition;
        h.promise().test = [](void* self) { return static_cast<WaitUntil*>(self)->condition(); };
        h.promise().test_arg = this;
    }
    void await_resume() const noexcept {}
};

// Seconds of scaled game time; waits of positive length do not advance while the
// time scale is 0. A wait of 0 resumes on the next frame.
inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitFrame next_frame() { return {}; }
template <class F>
WaitUntil<F> wait_until(F condition) {
    return {std::move(condition)};
}

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.valid(); }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

}  // namespace qs
