/*
 * Runs a routine on a scene object made just for it, so the caller needs no component of its own.
 * StartRoutine makes the object and its host, and Wrap then steps the routine and applies the
 * destroy mode once it ends or throws.
 */
#include "startup/StandaloneRoutineHost.h"

#include "platform/core/SceneObject.h"

platform::RoutineHandle StandaloneRoutineHost::StartRoutine(platform::Routine routine, std::string name,
                                                            DestroyMode destroyMode, bool persistTroughSceneLoad) {
    auto& object = platform::SceneObject::create(std::move(name));
    if (persistTroughSceneLoad) object.setPersistent();
    auto& host = object.addComponent<StandaloneRoutineHost>();
    return host.InternalStart(std::move(routine), destroyMode);
}

platform::RoutineHandle StandaloneRoutineHost::InternalStart(platform::Routine routine, DestroyMode destroyMode) {
    return startRoutine(Wrap(this, std::move(routine), destroyMode));
}

platform::Routine StandaloneRoutineHost::Wrap(StandaloneRoutineHost* host, platform::Routine routine,
                                              DestroyMode destroyMode) {
    while (true) {
        bool more = false;
        try {
            more = routine.step();
        } catch (...) {
            host->applyDestroyMode(destroyMode);
            throw;
        }
        // Yields after the last step too, so a routine that finishes in its first step is cleaned
        // up one frame later.
        co_yield platform::waitNextFrame();
        if (!more) {
            // The host must not be used after this call, since IMMIDIATE destroys its object at
            // once.
            host->applyDestroyMode(destroyMode);
            co_return;
        }
    }
}

void StandaloneRoutineHost::applyDestroyMode(DestroyMode destroyMode) {
    switch (destroyMode) {
        case DestroyMode::IMMIDIATE: platform::destroyImmediate(sceneObject()); break;
        case DestroyMode::DELAYED: platform::destroy(sceneObject()); break;
        case DestroyMode::NONE: break;
    }
}
