#pragma once
// Frame routines: C++20 coroutines that yield what they wait for.
//
//   platform::Routine fade(Screen* s, float seconds) {
//       co_yield platform::waitSeconds(seconds);
//       co_yield platform::waitEndOfFrame();
//   }
//
// A routine is started on a component (Component::startRoutine); its first step runs at once.
// Pass state as parameters: lambda captures do not live in the coroutine frame.
// Frame thread only.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/routine/AsyncOperation.h"

namespace platform {

class Routine;
struct RoutineState;

// A started routine. Empty, finished and stopped handles are all safe to use.
class RoutineHandle {
public:
    // An empty handle: never running.
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True until the routine has finished, failed or been stopped.
    bool running() const;
    // The scheduler's record of the routine (expired once it is gone).
    const std::weak_ptr<RoutineState>& state() const { return state_; }
    // Whether both name the same started routine (or both are empty).
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

private:
    std::weak_ptr<RoutineState> state_;
};

// What a routine yields: the condition of its next step.
struct Wait {
    enum class Kind { NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, Routine, Operation, Nested };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;
    RoutineHandle routine;
    std::shared_ptr<const AsyncOperation> operation;
    std::shared_ptr<Routine> nested;
};

// Resumes in the next frame's routine phase.
Wait waitNextFrame();
// Resumes once this much game time has passed (scaled; 0 waits for the next frame).
Wait waitSeconds(double gameSeconds);
// Resumes once this much real time has passed.
Wait waitSecondsRealtime(double realSeconds);
// Resumes at the end of this frame, after rendering.
Wait waitEndOfFrame();
// Resumes at the first frame the condition holds (checked once per frame; an exception from it
// stops the routine). An empty condition holds.
Wait waitUntil(std::function<bool()> condition);
// Resumes once the other routine has ended (at once for an empty handle).
Wait waitFor(RoutineHandle other);
// Resumes once the operation is done (at once for none).
Wait waitFor(std::shared_ptr<const AsyncOperation> operation);

// The coroutine type of a routine; owns its frame (destroyed with it).
class Routine {
public:
    // The compiler's interface to the coroutine (not called by hand).
    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(Wait w) {
            wait = std::move(w);
            return {};
        }
        // Yielding a routine runs it on the same host and waits until it has finished.
        std::suspend_always yield_value(Routine&& nested);
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    // An empty routine: not valid, done.
    Routine() = default;
    // Moves the frame; the source becomes empty.
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    // Runs to the next yield. Returns false once the routine has finished; rethrows its error.
    bool step();
    // Whether it has run to its end (or is empty).
    bool done() const { return !handle_ || handle_.done(); }
    // Whether it holds a coroutine frame.
    bool valid() const { return static_cast<bool>(handle_); }
    // What the last step yielded; only for a valid routine.
    const Wait& current() const { return handle_.promise().wait; }
    Wait& current() { return handle_.promise().wait; }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace platform
