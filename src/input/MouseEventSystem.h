#pragma once
// The pointer subscription whose handlers receive the scene object itself: every button,
// element, page area and control.

#include "input/GenericMouseEvent.h"
#include "platform/core/SceneObject.h"

class MouseEventSystem : public GenericMouseEvent<platform::SceneObject> {
    PLATFORM_COMPONENT(MouseEventSystem)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("The pointer subscription of an object; the buttons add it themselves.");
        f.field("hasDoubleClick", &MouseEventSystem::hasDoubleClick);
    }
};
