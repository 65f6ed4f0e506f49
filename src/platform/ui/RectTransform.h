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
#include "platform/render/Sprite.h"
#include "platform/tween/Tween.h"

namespace platform::ui {

class Canvas;

class RectTransform : public Component {
    PLATFORM_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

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
        f.field("anchorMin", &RectTransform::anchorMin)
            .note("0..1 of the parent, from the bottom left");
        f.field("anchorMax", &RectTransform::anchorMax)
            .note("0..1 of the parent, from the bottom left");
        f.field("anchoredPosition", &RectTransform::anchoredPosition)
            .note("canvas units from the anchors");
        f.field("sizeDelta", &RectTransform::sizeDelta)
            .note("canvas units added to the anchors' span");
        f.field("pivot", &RectTransform::pivot);
    }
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
