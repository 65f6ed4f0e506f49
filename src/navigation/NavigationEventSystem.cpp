/*
 * Keeps one current event system per engine and ties its life to a manager object in the scene.
 * Access through getShared creates whatever is absent, and the manager's destruction calls reset,
 * which clears the subscriptions and puts a fresh system in place. The navigator notices the new
 * system by comparing pointers and subscribes again.
 */
#include "navigation/NavigationEventSystem.h"

#include "navigation/NavigationEventManager.h"
#include "navigation/Navigator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace {
std::shared_ptr<NavigationEventSystem>& current() {
    return platform::EngineOwned<std::shared_ptr<NavigationEventSystem>, NavigationEventSystem>{}.get();
}
}  // namespace

NavigationEventSystem::NavigationEventSystem() = default;

std::shared_ptr<NavigationEventSystem> NavigationEventSystem::getShared() {
    if (!current()) current() = std::make_shared<NavigationEventSystem>();
    current()->checkOrCreateManager();
    return current();
}

NavigationEventSystem& NavigationEventSystem::getInstance() { return *getShared(); }

void NavigationEventSystem::reset() {
    // The old system is emptied explicitly, because a holder of its shared pointer can keep it
    // alive after the replacement.
    if (auto& system = current()) {
        system->NavigationStartEvent.removeAll();
        system->NavigationCompleteEvent.removeAll();
        system->manager.reset();
    }
    // The new system has no manager yet; the next getShared call creates one, so none is made
    // while the old one is being destroyed.
    current() = std::make_shared<NavigationEventSystem>();
}

void NavigationEventSystem::checkOrCreateManager() {
    if (manager) return;
    auto& object = platform::SceneObject::create("NAVIGATION_EVENT_MANAGER");
    manager = object.addComponent<NavigationEventManager>();
}

void NavigationEventSystem::dispatchNavivigationStartEvent(const NavigationParamsPtr& param) {
    // Called for its side effect: it subscribes the navigator to the current system, without which
    // the request could find no listener after a reset.
    Navigator::getInstance();
    NavigationStartEvent.raise(param);
}

void NavigationEventSystem::dispatchNavivigationCompleteEvent(const NavigationParamsPtr& param) {
    NavigationCompleteEvent.raise(param);
}

void NavigationEventManager::onCreate() { Instance = platform::Ref<NavigationEventManager>(this); }

void NavigationEventManager::onDestroy() { NavigationEventSystem::reset(); }
