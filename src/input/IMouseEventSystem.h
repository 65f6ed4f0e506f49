#pragma once
// How the pointer processor talks to the subscription components of an object.

#include <cstdint>
#include <vector>

#include "input/MouseEventType.h"
#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

class IMouseEventSystem : public platform::Component {
public:
    // True from the object's ENTER until its EXIT; written only by the processor.
    virtual bool entered() const = 0;
    virtual void setEntered(bool value) = 0;
    // False once the component is being destroyed; the processor then leaves it alone.
    virtual bool canProces() const = 0;
    // Delivers one event.
    virtual void dispatchMouse(MouseEventType type) = 0;

    // The object's living subscription components in component order (none: empty). The
    // components keep this list themselves from creation to destruction, so that the processor
    // can look up every object under the pointer without searching all their components.
    static std::vector<IMouseEventSystem*> allOf(const platform::SceneObject& object);
    static IMouseEventSystem* firstOf(const platform::SceneObject& object);
    // Grows whenever any object's list changes or a subscription component's memory goes
    // away, so that what the hit test noted per collider can be checked in O(1).
    static std::uint64_t listsVersion();

    ~IMouseEventSystem() override;

protected:
    // Implementations join in their creation callback and leave in their destroy callback.
    void joinObjectList();
    void leaveObjectList();
};
