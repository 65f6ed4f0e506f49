/*
 * Subscribes the clean-up at creation and again after each reset, because the base ResetEvent
 * removes all subscribers, this one included.
 */
#include "visual/ParticleSystemCleaner.h"

#include "platform/core/SceneObject.h"

void ParticleSystemCleaner::onCreate() {
    ParticleSystemEvent::onCreate();
    subscribe();
}

void ParticleSystemCleaner::ResetEvent() {
    ParticleSystemEvent::ResetEvent();
    subscribe();
}

void ParticleSystemCleaner::subscribe() {
    ParticleSystemDone.add(this, [this](ParticleSystemEvent*) {
        startRoutine(cleanUp(platform::Ref<platform::SceneObject>(&sceneObject())));
    });
}

platform::Routine ParticleSystemCleaner::cleanUp(platform::Ref<platform::SceneObject> object) {
    co_yield platform::waitEndOfFrame();
    // Tested after the wait, since the object may have gone in the meantime.
    if (object) platform::destroy(*object);
}
