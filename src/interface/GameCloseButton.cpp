/*
 * Brings a click on the object and the Escape key together in doExit, which moves the play-list
 * back and then asks for the chapter screen. canExit is cleared by the first exit that goes
 * through, so later requests do nothing.
 */
#include "interface/GameCloseButton.h"

#include "input/MouseEventSystem.h"
#include "input/SceneObjectExtension.h"
#include "interface/ActionList.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

void GameCloseButton::start() {
    GetOrAddComponent<MouseEventSystem>(sceneObject())
        .MouseEvent.add(this, [this](platform::SceneObject* t, MouseEventType e) { handleCloseGame(t, e); });
}

void GameCloseButton::update() {
    if (platform::Input::getKeyDown(platform::KeyCode::Escape)) doExit();
}

void GameCloseButton::handleCloseGame(platform::SceneObject*, MouseEventType type) {
    if (type == MouseEventType::CLICK) doExit();
}

void GameCloseButton::doExit() {
    // A request made during a load is dropped without clearing canExit, so a later click or key
    // press still works.
    if (!canExit || Navigator::getInstance().isLoading()) return;
    canExit = false;
    // The step back comes before the event, so that the play-list already stands on the earlier
    // entry when navigation starts. Without a chapter only a warning is logged and the navigation
    // still goes ahead.
    if (ActionList* chapter = ActionList::currentChapter()) chapter->stepBack();
    else platform::Log::warning("GameCloseButton: there is no current chapter to step back in.");
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::CAPITOL, ""));
}
