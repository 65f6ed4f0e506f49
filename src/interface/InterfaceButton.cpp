/*
 * Gives an object without a UI image a mouse event system with a handler that does nothing, and
 * turns on pointer-move capture in the shared processor.
 */
#include "interface/InterfaceButton.h"

#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "platform/ui/Image.h"

void InterfaceButton::onCreate() {
    if (sceneObject().getComponent<platform::ui::Image>()) return;
    auto& events = GetOrAddComponent<MouseEventSystem>(sceneObject());
    MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    events.MouseEvent.add(this, [](platform::SceneObject*, MouseEventType) {});
}
