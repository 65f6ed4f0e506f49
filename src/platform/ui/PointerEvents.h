#pragma once
// Pointer events of the interface. A component that implements one of these interfaces receives
// that event for its object: the UI system finds the top graphic under the pointer and hands the
// event to the nearest object, from the graphic's object up through its parents, that has a
// component taking it. All of it happens in the UI phase of the frame, before the per-frame calls.

#include "platform/math/Vec3.h"

namespace platform::ui {

struct PointerEventData {
    Vec2 position;  // screen pixels, origin bottom left
    int button = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void onPointerExit(const PointerEventData& data) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& data) = 0;
};
// Down and up on the same object.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& data) = 0;
};
// While the button that went down on the object is held and the pointer moves.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void onDrag(const PointerEventData& data) = 0;
};

}  // namespace platform::ui
