/*
 * Forwards a component's routine and delayed-call requests to the schedulers of the engine its
 * object belongs to, so the component must be attached first. Handles hold weak references, and an
 * expired one is ignored.
 */
#include "platform/core/Component.h"

#include "platform/core/detail/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/EngineInternal.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/RoutineState.h"

namespace platform {

bool InvokeHandle::pending() const {
    auto s = state_.lock();
    return s && !s->finished && !s->cancelled && s->hostLife->alive;
}

Transform& Component::transform() const { return object_->transform(); }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && object_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
    return detail::routines(*object_->engine_).start(*this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) detail::routines(*object_->engine_).stop(*s);
}

void Component::stopAllRoutines() {
    // Walks a moved-out list, so a change to routines_ during stop() cannot invalidate the loop,
    // and each state stays alive until the loop is done.
    auto routines = std::move(routines_);
    routines_.clear();
    for (auto& r : routines) detail::routines(*object_->engine_).stop(*r);
}

InvokeHandle Component::invoke(std::function<void()> call, double delaySeconds) {
    return InvokeHandle(detail::delayedCalls(*object_->engine_).add(*this, std::move(call), delaySeconds, -1));
}

// A negative period becomes 0 because invoke() passes -1 to mean a single call: -0.5 is added as 0
// and still repeats.
InvokeHandle Component::invokeRepeating(std::function<void()> call, double firstDelay, double period) {
    return InvokeHandle(
        detail::delayedCalls(*object_->engine_).add(*this, std::move(call), firstDelay, period < 0 ? 0 : period));
}

void Component::cancelInvoke(const InvokeHandle& handle) {
    if (auto s = handle.state().lock()) s->cancelled = true;
}

void Component::cancelAllInvokes() { detail::delayedCalls(*object_->engine_).cancelAllOf(*this); }

}  // namespace platform
