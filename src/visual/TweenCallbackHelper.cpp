/*
 * Forwards each dispatch call to its own event if that has subscribers; a null object is replaced
 * by the component's own scene object before raising.
 */
#include "visual/TweenCallbackHelper.h"

void TweenCallbackHelper::dispatchWithObject(platform::SceneObject* target) {
    if (TweenEventObject.empty()) return;
    TweenEventObject.raise(target ? target : &sceneObject());
}

void TweenCallbackHelper::dispatchWithString(const std::string& target) {
    if (!TweenEventString.empty()) TweenEventString.raise(target);
}

void TweenCallbackHelper::dispatchWithCurrent() {
    if (!TweenEventTarget.empty()) TweenEventTarget.raise(this);
}
