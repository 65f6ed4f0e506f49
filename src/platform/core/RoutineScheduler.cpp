/*
 * Steps routines until they finish, are stopped or lose their host. Starting one runs its first
 * step at once; what it then waits for is stamped into its state, and the two resume passes test
 * that stamp and step the routines that are due. The scheduler's list and the host's list share
 * each state, and its finished flag tells both that it is over. Finished entries stay in the
 * scheduler's list until compact drops them.
 */
#include "platform/core/detail/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/RoutineState.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// Absorbs rounding: in doubles 0.1 + 0.2 is slightly above 0.3, so without it a clock at 0.3 would
// miss that deadline by a frame.
constexpr double kTimeEpsilon = 1e-9;
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    if (!host.alive() || !host.sceneObject().activeInHierarchy()) {
        Log::error("Routine not started: the object '" + host.sceneObject().name() + "' is inactive.");
        return {};
    }
    if (!routine.valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->host = &host;
    state->hostLife = host.lifeFlag();
    std::erase_if(host.routines_, [](auto& r) { return r->finished; });
    host.routines_.push_back(state);
    routines_.push_back(state);
    // The first step runs before start returns, so a routine that never waits is already finished
    // in the caller's handle.
    RoutineHandle handle{state};
    resume(state);
    return handle;
}

void RoutineScheduler::stop(RoutineState& state) {
    if (state.finished) return;
    // Set before the frame is destroyed, so a destructor in the routine that calls stop again
    // returns at once.
    state.finished = true;
    // A running routine's frame is destroyed when its step returns.
    if (!state.running) state.routine = Routine();
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState& s = *state;
    bool more = false;
    s.running = true;
    try {
        more = s.routine.step();
    } catch (...) {
        Log::exception(std::current_exception(), s.host->typeName());
        more = false;
    }
    s.running = false;
    // The step may have called stop on its own routine, which left the frame for this line to
    // destroy.
    if (s.finished || !more) {
        s.finished = true;
        s.routine = Routine();
        return;
    }
    enterWait(s);
}

void RoutineScheduler::enterWait(RoutineState& s) {
    Wait& w = s.routine.current();
    // waitOver refuses this same frame: a wait begun in frame 10 ends in frame 11 at the earliest,
    // even for zero seconds.
    s.frame = time_.frameCount();
    s.endOfFrameGeneration = endOfFrameGeneration_;
    switch (w.kind) {
        case Wait::Kind::Seconds:
            s.until = time_.time() + w.seconds;
            break;
        case Wait::Kind::SecondsRealtime:
            s.until = time_.realtimeSinceStartup() + w.seconds;
            break;
        // Becomes a wait on the inner routine's handle; start runs its first step right here, on
        // the same host.
        case Wait::Kind::Nested: {
            auto nested = std::move(w.nested);
            w.kind = Wait::Kind::Routine;
            w.routine = start(*s.host, std::move(*nested));
            break;
        }
        default:
            break;
    }
}

bool RoutineScheduler::waitOver(const RoutineState& s) const {
    const Wait& w = s.routine.current();
    if (w.kind == Wait::Kind::EndOfFrame) return false;
    if (time_.frameCount() <= s.frame) return false;
    switch (w.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            return time_.time() + kTimeEpsilon >= s.until;
        case Wait::Kind::SecondsRealtime:
            return time_.realtimeSinceStartup() + kTimeEpsilon >= s.until;
        case Wait::Kind::Until:
            // A missing condition counts as met, so the routine goes on instead of waiting
            // forever.
            return !w.condition || w.condition();
        case Wait::Kind::Routine:
            return !w.routine.running();
        case Wait::Kind::Operation:
            return !w.operation || w.operation->isDone();
        default:
            return true;
    }
}

template <class Due>
void RoutineScheduler::resumeWhere(const Due& due) {
    // Routines started during the pass wait for the next one.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A copy, since a step may start routines and reallocate the list.
        auto state = routines_[i];
        if (state->finished || state->running) continue;
        if (!state->hostLife->alive) {
            stop(*state);
            continue;
        }
        bool over = false;
        if (!Engine::guarded("routine wait", [&] { over = due(*state); })) {
            stop(*state);
            continue;
        }
        if (over) resume(state);
    }
}

void RoutineScheduler::resumeDue() {
    resumeWhere([this](const RoutineState& s) { return waitOver(s); });
}

void RoutineScheduler::resumeEndOfFrame() {
    // Routines that ask for the end of the frame while this pass runs resume at the next one.
    const std::uint64_t generation = endOfFrameGeneration_++;
    // With the counter at 5 the pass takes 5 and leaves 6; a routine waiting again during it is
    // stamped 6 and fails 6 <= 5.
    resumeWhere([generation](const RoutineState& s) {
        return s.routine.current().kind == Wait::Kind::EndOfFrame && s.endOfFrameGeneration <= generation;
    });
}

// Must not run inside a pass, which indexes up to a size taken at its start.
void RoutineScheduler::compact() {
    std::erase_if(routines_, [](auto& r) { return r->finished; });
}

}  // namespace platform
