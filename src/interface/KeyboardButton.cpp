/*
 * Lays a UI button over a sprite and passes its presses on to the sprite's mouse event systems.
 * onCreate connects the press and places the rectangle once; lateUpdate then places it again, so
 * it keeps up with a moving sprite or camera. follow goes from world bounds to screen points to
 * canvas coordinates and leaves the rectangle as it was when a step has no result.
 */
#include "interface/KeyboardButton.h"

#include <algorithm>

#include "input/IMouseEventSystem.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

void KeyboardButton::onCreate() {
    auto* button = sceneObject().getComponent<platform::ui::Button>();
    if (!button) {
        platform::Log::warning("KeyboardButton on " + sceneObject().name() + " has no UI button.");
        return;
    }
    // The pointer goes to the sprite below, not to this stand-in.
    for (auto* g : sceneObject().getComponents<platform::ui::Graphic>()) g->raycastTarget = false;
    button->onClick.add(this, [this] {
        // The target is looked up at each press, so a sprite that is gone or hidden makes the
        // press do nothing.
        platform::SceneObject* o = target.get();
        if (!o || !o->activeInHierarchy()) return;
        for (IMouseEventSystem* events : IMouseEventSystem::allOf(*o))
            if (events->canProces()) events->dispatchMouse(MouseEventType::CLICK);
    });
    follow();
}

void KeyboardButton::lateUpdate() { follow(); }

void KeyboardButton::follow() {
    // The rectangle covers the target's sprite as the main camera shows it.
    platform::SceneObject* o = target.get();
    auto* rect = sceneObject().getComponent<platform::ui::RectTransform>();
    platform::Camera* camera = platform::Camera::main();
    if (!o || !rect || !camera) return;
    auto* renderer = o->getComponent<platform::Renderer>();
    auto* canvas = rect->canvas();
    if (!renderer || !canvas) return;
    const platform::Bounds b = renderer->bounds();
    const platform::Vec3 lo = camera->worldToScreenPoint(b.min()), hi = camera->worldToScreenPoint(b.max());
    // Projection may swap the corners, so each axis is sorted to keep the size from turning
    // negative.
    auto a = canvas->screenToCanvas({std::min(lo.x, hi.x), std::min(lo.y, hi.y)});
    auto z = canvas->screenToCanvas({std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
    if (!a || !z) return;
    const platform::Rect parent = rect->parentRect();
    // With anchors and pivot at (0, 0), the position is the corner's offset from the parent's and
    // the size delta is the full size. Corners (300, 200) and (380, 240) in a parent starting at
    // (-640, -360) give position (940, 560) and size (80, 40).
    rect->setAnchors({0, 0}, {0, 0});
    rect->setPivot({0, 0});
    rect->setAnchoredPosition({a->x - parent.x, a->y - parent.y});
    rect->setSizeDelta({z->x - a->x, z->y - a->y});
}
