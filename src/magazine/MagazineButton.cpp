/*
 * On a click, and on no other mouse event, asks the navigation system to start going to the GAME
 * target called like this component's scene object, so renaming the object changes the
 * destination.
 */
#include "magazine/MagazineButton.h"

#include <memory>

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "navigation/NavigationEventParams.h"
#include "navigation/NavigationEventSystem.h"
#include "platform/core/SceneObject.h"

void MagazineButton::start() {
    GetOrAddComponent<MouseEventSystem>(sceneObject()).MouseEvent.add([this](platform::SceneObject*, MouseEventType type) {
        if (type != MouseEventType::CLICK) return;
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
            std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::GAME, sceneObject().name()));
    });
}
