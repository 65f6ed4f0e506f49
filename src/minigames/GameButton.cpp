/*
 * Subscribes to the pointer events of its own object at start and turns a click into a load of the
 * scene bearing that object's name.
 */
#include "minigames/GameButton.h"

#include "input/SceneObjectExtension.h"
#include "navigation/Navigator.h"

void GameButton::start() {
    mouseEventSystem = platform::Ref<MouseEventSystem>(&GetOrAddComponent<MouseEventSystem>(sceneObject()));
    mouseEventSystem->MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { handleClick(t, e); });
}

void GameButton::handleClick(platform::SceneObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    Navigator& navigator = Navigator::getInstance();
    // Clicks during a pending load are dropped, so a quick second click requests nothing.
    if (navigator.isLoading()) return;
    navigator.LoadLevel(sceneObject().name());
}
