#pragma once
// Relays tween and animation callbacks as events: with a scene object, a text, or itself.
// Nothing is raised without subscribers.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

template <class T>
using TweenCallbackDelegate = platform::Event<T>;

class TweenCallbackHelper : public platform::Component {
    PLATFORM_COMPONENT(TweenCallbackHelper)
public:
    TweenCallbackDelegate<platform::SceneObject*> TweenEventObject;
    TweenCallbackDelegate<const std::string&> TweenEventString;
    TweenCallbackDelegate<TweenCallbackHelper*> TweenEventTarget;

    // Raises TweenEventObject with `target`, or with this component's object when none is given.
    void dispatchWithObject(platform::SceneObject* target = nullptr);
    // Raises TweenEventString with the text.
    void dispatchWithString(const std::string& target);
    // Raises TweenEventTarget with this component.
    void dispatchWithCurrent();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Relays tween and animation callbacks as events.");}
};
