/*
 * Subscribes to its own Done event at creation and answers each raise with a routine that outlives
 * the call.
 */
#include "visual/TweenCleaner.h"

void TweenCleaner::onCreate() {
    Done.add(this, [this](platform::SceneObject& object) {
        startRoutine(cleanUp(platform::Ref<platform::SceneObject>(&object)));
    });
}

platform::Routine TweenCleaner::cleanUp(platform::Ref<platform::SceneObject> object) {
    co_yield platform::waitEndOfFrame();
    // Tested after the wait, because the object may have been destroyed in the meantime.
    if (object) platform::destroy(*object);
}
