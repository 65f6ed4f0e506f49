#pragma once
// A component with one done event that anything (an animation, a tween's completion, another
// component) can fire on it.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/SceneObject.h"

class ArbitraryEvent : public platform::Component {
    PLATFORM_COMPONENT(ArbitraryEvent)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("One done event that anything (an animation, a tween) can raise and others can wait for.");
    }

    // Raised with this component's scene object.
    platform::Event<platform::SceneObject&> Done;

    void dispatchEvent();
};
