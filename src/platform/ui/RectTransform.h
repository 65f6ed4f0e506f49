#pragma once
// Where an interface element lies on its canvas: a rectangle placed against its parent's
// rectangle by anchors (fractions of the parent, 0..1 from the bottom left), the position of its
// pivot from the anchors (`anchoredPosition`) and what its size adds to the anchors' span
// (`sizeDelta`). Canvas units are the reference resolution's pixels for a screen canvas and the
// canvas object's local units for a world canvas; y goes up.
//
//   { "type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
//     "anchoredPosition": [-80, -80], "sizeDelta": [120, 120] }     // a corner button

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/reflection/PropertyField.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

namespace platform::ui {

class Canvas;

class RectTransform : public Component {
    PLATFORM_COMPONENT(RectTransform)
public:
    // The placement. Setting a different value tells the interface's layout to look again
    // (LayoutChanges). Frame thread only.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchorMin(Vec2 v) { assign(anchorMin_, v); }
    void setAnchorMax(Vec2 v) { assign(anchorMax_, v); }
    // Both anchors at once.
    void setAnchors(Vec2 min, Vec2 max) {
        setAnchorMin(min);
        setAnchorMax(max);
    }
    void setAnchoredPosition(Vec2 v) { assign(anchoredPosition_, v); }
    void setSizeDelta(Vec2 v) { assign(sizeDelta_, v); }
    void setPivot(Vec2 v) { assign(pivot_, v); }

    // The rectangle in canvas units (x, y of its bottom-left corner); an element outside any
    // canvas measures against an empty parent. Frame thread only.
    Rect rect() const;
    // The rectangle of the object's parent element (the canvas's own for a top element), in
    // canvas units; empty outside a canvas. Frame thread only.
    Rect parentRect() const;
    // The canvas the element belongs to: the nearest canvas among the object and its parents,
    // or null when there is none. Frame thread only.
    Canvas* canvas() const;

    // The rectangle of an object: its RectTransform's, or, without one, its parent element's
    // whole rectangle (a plain object inside a canvas stretches). Frame thread only.
    static Rect rectOf(const SceneObject& object);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Places an interface element against its parent by anchors, position and size.");
        property<Vec2>(f, "anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
            .note("0..1 of the parent, from the bottom left");
        property<Vec2>(f, "anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
            .note("0..1 of the parent, from the bottom left");
        property<Vec2>(f, "anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
            .note("canvas units from the anchors");
        property<Vec2>(f, "sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
            .note("canvas units added to the anchors' span");
        property<Vec2>(f, "pivot", &RectTransform::pivot, &RectTransform::setPivot);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    static void assign(Vec2& field, Vec2 value);
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

// The rectangle placed in `parent` by the given anchors, position, size and pivot; any thread.
Rect placeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot);

namespace tween {
// Tweens the anchored position to `end` over `duration` seconds of game time; the tween dies
// with the element. Frame thread only.
Tween anchoredPosition(RectTransform& rect, Vec2 end, float duration);
// Tweens one axis of the anchored position. Frame thread only.
Tween anchoredPositionX(RectTransform& rect, float end, float duration);
Tween anchoredPositionY(RectTransform& rect, float end, float duration);
}  // namespace tween

}  // namespace platform::ui
