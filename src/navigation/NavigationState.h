#pragma once
// What an engine keeps of navigation, in its context: the current navigation event system.
// Every engine starts without one; the scene's navigation manager resets it when it goes.

#include <memory>

class NavigationEventSystem;

class NavigationState {
public:
    // The current engine's state, made on first use. std::logic_error without an engine.
    static NavigationState& current();

    // The current system, made when there is none.
    const std::shared_ptr<NavigationEventSystem>& system();
    // Drops every subscription of the current system and its manager, and puts a new, empty
    // system in its place.
    void reset();

private:
    std::shared_ptr<NavigationEventSystem> system_;
};
