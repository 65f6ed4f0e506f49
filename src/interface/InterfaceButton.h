#pragma once
// The plain interface button: an object the pointer processor reports (pointer moves included)
// unless it is a UI image, which the UI system handles. Its subclasses add their own handlers.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class InterfaceButton : public platform::Component {
    PLATFORM_COMPONENT(InterfaceButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A plain interface button that the pointer processor reports.");
    }

protected:
    void onCreate() override;
};
