/*
 * Works out where an interface element lies by walking up the hierarchy: rect asks parentRect,
 * which asks rectOf for the parent object, until a canvas ends the walk with its own rectangle and
 * placeRect places the elements on the way back. No rectangle is stored here, so a call walks the
 * chain again. The setters go through assign, which raises LayoutChanges so that a kept layout is
 * worked out afresh.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutChanges.h"

namespace platform::ui {

// In an 800 by 600 parent at 0, 0, with both anchors at 1, 1, position -80, -80, size 120, 120 and
// pivot 0.5, 0.5, the pivot lands at 720, 520 and the result is 660, 460, 120, 120.
Rect placeRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot) {
    const float ax0 = parent.x + parent.width * anchorMin.x, ax1 = parent.x + parent.width * anchorMax.x;
    const float ay0 = parent.y + parent.height * anchorMin.y, ay1 = parent.y + parent.height * anchorMax.y;
    // With the anchors apart the element stretches with its parent, and a negative sizeDelta
    // insets it.
    const float w = ax1 - ax0 + sizeDelta.x, h = ay1 - ay0 + sizeDelta.y;
    // The pivot stands at the anchors' own pivot point, moved by the anchored position.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

void RectTransform::assign(Vec2& field, Vec2 value) {
    // Writing an equal value leaves the count alone, so setting the same placement every frame
    // does not force a new layout.
    if (field.x == value.x && field.y == value.y) return;
    field = value;
    LayoutChanges::raise();
}

void RectTransform::onCreate() { LayoutChanges::raise(); }

void RectTransform::onDestroy() { LayoutChanges::raise(); }

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->sceneObject().getComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::parentRect() const {
    if (auto* own = sceneObject().getComponent<Canvas>()) return own->rect();
    const Transform* parent = transform().parent();
    if (!parent) return {};
    return rectOf(parent->sceneObject());
}

Rect RectTransform::rect() const {
    // A canvas on the object itself overrides the anchors and ends the recursion.
    if (auto* own = sceneObject().getComponent<Canvas>()) return own->rect();
    return placeRect(parentRect(), anchorMin_, anchorMax_, anchoredPosition_, sizeDelta_, pivot_);
}

Rect RectTransform::rectOf(const SceneObject& object) {
    if (auto* canvas = object.getComponent<Canvas>()) return canvas->rect();
    if (auto* r = object.getComponent<RectTransform>()) return r->rect();
    const Transform* parent = object.transform().parent();
    return parent ? rectOf(parent->sceneObject()) : Rect{};
}

namespace tween {

Tween anchoredPosition(RectTransform& rect, Vec2 end, float duration) {
    // Both lambdas hold the element by reference, so the life flag must go with them.
    return platform::tween::to<Vec2>([&rect] { return rect.anchoredPosition(); },
                                     [&rect](const Vec2& v) { rect.setAnchoredPosition(v); }, end, duration,
                                     rect.lifeFlag());
}

Tween anchoredPositionX(RectTransform& rect, float end, float duration) {
    // The other axis is read anew at each step, so an X and a Y tween can run together.
    return platform::tween::to<float>([&rect] { return rect.anchoredPosition().x; },
                                      [&rect](const float& v) { rect.setAnchoredPosition({v, rect.anchoredPosition().y}); },
                                      end, duration, rect.lifeFlag());
}

Tween anchoredPositionY(RectTransform& rect, float end, float duration) {
    return platform::tween::to<float>([&rect] { return rect.anchoredPosition().y; },
                                      [&rect](const float& v) { rect.setAnchoredPosition({rect.anchoredPosition().x, v}); },
                                      end, duration, rect.lifeFlag());
}

}  // namespace tween

}  // namespace platform::ui
