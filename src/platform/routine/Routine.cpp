/*
 * Builds the Wait values that routines yield and drives a coroutine one step at a time. The wait
 * functions only describe a condition; the scheduler reads it from the promise after a step and
 * decides when to step again.
 */
#include "platform/routine/Routine.h"

#include "platform/routine/RoutineState.h"

namespace platform {

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished;
}

Wait waitNextFrame() { return Wait{}; }

Wait waitSeconds(double gameSeconds) {
    Wait w;
    w.kind = Wait::Kind::Seconds;
    w.seconds = gameSeconds;
    return w;
}

Wait waitSecondsRealtime(double realSeconds) {
    Wait w;
    w.kind = Wait::Kind::SecondsRealtime;
    w.seconds = realSeconds;
    return w;
}

Wait waitEndOfFrame() {
    Wait w;
    w.kind = Wait::Kind::EndOfFrame;
    return w;
}

Wait waitUntil(std::function<bool()> condition) {
    Wait w;
    w.kind = Wait::Kind::Until;
    w.condition = std::move(condition);
    return w;
}

Wait waitFor(RoutineHandle other) {
    Wait w;
    w.kind = Wait::Kind::Routine;
    w.routine = std::move(other);
    return w;
}

Wait waitFor(std::shared_ptr<const AsyncOperation> operation) {
    Wait w;
    w.kind = Wait::Kind::Operation;
    w.operation = std::move(operation);
    return w;
}

std::suspend_always Routine::promise_type::yield_value(Routine&& nested) {
    wait = Wait{};
    wait.kind = Wait::Kind::Nested;
    // Wait is declared while Routine is still incomplete, and a Routine can only be moved; a
    // shared_ptr copes with both and leaves Wait copyable.
    wait.nested = std::make_shared<Routine>(std::move(nested));
    return {};
}

bool Routine::step() {
    if (done()) return false;
    handle_.resume();
    if (auto error = handle_.promise().error) {
        // Cleared first so that the error is thrown once. The coroutine is then at its final
        // suspend point, and a further step returns false.
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

}  // namespace platform
