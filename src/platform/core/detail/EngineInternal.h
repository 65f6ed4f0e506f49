#pragma once
// What the engine's own parts share (scene building, objects, components, routines, delayed
// calls). Engine-internal: the system's subsystems and products include platform/core/Engine.h
// and never this header.

#include "platform/core/detail/DelayedCalls.h"
#include "platform/core/Engine.h"
#include "platform/core/detail/Lifecycle.h"
#include "platform/core/detail/RoutineScheduler.h"

namespace platform::detail {

struct EngineInternal {
    static Lifecycle& lifecycle(Engine& e) { return *e.lifecycle_; }
    static RoutineScheduler& routines(Engine& e) { return *e.routines_; }
    static DelayedCalls& delayedCalls(Engine& e) { return *e.delayedCalls_; }
    // Tells every engine system that the active scene's objects are about to go.
    static void notifySceneUnloading(Engine& e);
};

inline Lifecycle& lifecycle(Engine& e) { return EngineInternal::lifecycle(e); }
inline RoutineScheduler& routines(Engine& e) { return EngineInternal::routines(e); }
inline DelayedCalls& delayedCalls(Engine& e) { return EngineInternal::delayedCalls(e); }

}  // namespace platform::detail
