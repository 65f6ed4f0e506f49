#pragma once
// Navigation requests of the current scene. The scene's manager object goes with the scene, and
// its destruction drops every subscription made in that scene (NavigationState::reset).

#include <functional>
#include <memory>

#include "navigation/NavigationEventParams.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class NavigationEventManager;

using NavigationParamsPtr = std::shared_ptr<NavigationEventParams>;
using NavigationDelegate = platform::Event<const NavigationParamsPtr&>;

class NavigationEventSystem {
public:
    NavigationEventSystem();

    // The current system, created when there is none; makes sure the scene has a manager.
    static NavigationEventSystem& getInstance();
    static std::shared_ptr<NavigationEventSystem> getShared();

    platform::Ref<NavigationEventManager> manager;
    NavigationDelegate NavigationStartEvent;
    NavigationDelegate NavigationCompleteEvent;

    void dispatchNavivigationStartEvent(const NavigationParamsPtr& param);
    void dispatchNavivigationCompleteEvent(const NavigationParamsPtr& param);

private:
    void checkOrCreateManager();
};
