#pragma once
// How the pointer processor talks to the subscription components of an object.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"

class IMouseEventSystem : public platform::Component {
public:
    // True from the object's ENTER until its EXIT; written only by the processor.
    virtual bool entered() const = 0;
    virtual void setEntered(bool value) = 0;
    // False once the component is being destroyed; the processor then leaves it alone.
    virtual bool canProces() const = 0;
    // Delivers one event.
    virtual void dispatchMouse(MouseEventType type) = 0;
};
