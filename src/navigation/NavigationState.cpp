/*
 * Holds one event system, made on first use and swapped for an empty one on reset.
 */
#include "navigation/NavigationState.h"

#include "navigation/NavigationEventSystem.h"
#include "platform/core/Engine.h"

NavigationState& NavigationState::current() { return platform::Engine::current().context().get<NavigationState>(); }

const std::shared_ptr<NavigationEventSystem>& NavigationState::system() {
    if (!system_) system_ = std::make_shared<NavigationEventSystem>();
    return system_;
}

void NavigationState::reset() {
    if (system_) {
        // Others may still share the old system, so its subscriptions are removed before it is
        // replaced.
        system_->NavigationStartEvent.removeAll();
        system_->NavigationCompleteEvent.removeAll();
        system_->manager.reset();
    }
    system_ = std::make_shared<NavigationEventSystem>();
}
