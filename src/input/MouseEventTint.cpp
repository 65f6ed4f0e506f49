/*
 * Colours a sprite by pointer events: start remembers its colour and subscribes, and onMouse
 * recolours the renderer of the object it is handed.
 */
#include "input/MouseEventTint.h"

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/core/SceneObject.h"

void MouseEventTint::start() {
    if (auto* renderer = sceneObject().getComponent<platform::SpriteRenderer>()) normalColor = renderer->color;
    auto& events = GetOrAddComponent<MouseEventSystem>(sceneObject());
    // The handler tests this reference before each call, so an event does nothing once the
    // component is gone.
    platform::Ref<MouseEventTint> self(this);
    events.MouseEvent.add(this, [self](platform::SceneObject* target, MouseEventType type) {
        if (self) self->onMouse(target, type);
    });
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
}

void MouseEventTint::onMouse(platform::SceneObject* target, MouseEventType type) {
    if (!target) return;
    auto* renderer = target->getComponent<platform::SpriteRenderer>();
    if (!renderer) return;
    switch (type) {
        case MouseEventType::ENTER: renderer->color = enterColor; break;
        // ENTER does not repeat while the pointer stays, so the click colour holds until EXIT.
        case MouseEventType::CLICK:
        case MouseEventType::DOUBLE_CLICK: renderer->color = clickColor; break;
        case MouseEventType::EXIT: renderer->color = normalColor; break;
        default: break;
    }
}
