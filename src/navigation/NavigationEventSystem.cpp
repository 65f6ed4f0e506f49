/*
 * Gives callers the event system held by NavigationState and raises navigation requests and
 * completions on it. Asking for the system also creates its manager object when there is none, and
 * destroying that manager resets the state, so subscriptions end with it.
 */
#include "navigation/NavigationEventSystem.h"

#include "navigation/NavigationEventManager.h"
#include "navigation/NavigationState.h"
#include "navigation/Navigator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

NavigationEventSystem::NavigationEventSystem() = default;

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::getShared() {
    NavigationState::current().system()->checkOrCreateManager();
    return NavigationState::current().system();
}

NavigationEventSystem& NavigationEventSystem::getInstance() { return *getShared(); }

void NavigationEventSystem::checkOrCreateManager() {
    if (manager) return;
    auto& object = platform::SceneObject::create("NAVIGATION_EVENT_MANAGER");
    manager = object.addComponent<NavigationEventManager>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(const NavigationParamsPtr& param) {
    // Creates the navigator if needed and subscribes it to the current system; raised before that,
    // the request would not reach it.
    Navigator::getInstance();
    NavigationStartEvent.raise(param);
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(const NavigationParamsPtr& param) {
    NavigationCompleteEvent.raise(param);
}

void NavigationEventManager::onCreate() { Instance = platform::Ref<NavigationEventManager>(this); }

void NavigationEventManager::onDestroy() { NavigationState::current().reset(); }
