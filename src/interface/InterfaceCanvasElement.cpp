/*
 * Looks up the canvas on its own object, announces its closing to listeners, and shows or hides
 * itself by switching that object.
 */
#include "interface/InterfaceCanvasElement.h"

#include "platform/core/SceneObject.h"

void InterfaceCanvasElement::onCreate() { canvas = sceneObject().getComponent<platform::ui::Canvas>(); }

void InterfaceCanvasElement::dispatchClosed() {
    if (!ElementClosed.empty()) ElementClosed.raise(this);
}

void InterfaceCanvasElement::show(bool visible) { sceneObject().setActive(visible); }
