#pragma once
// The scene's navigation object ("NAVIGATION_EVENT_MANAGER"): it hosts the navigator's routines
// and resets the navigation events when its scene goes.

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"

class NavigationEventManager : public platform::Component {
    PLATFORM_COMPONENT(NavigationEventManager)
public:
    // The running engine's manager.
    static inline platform::EngineOwned<platform::Ref<NavigationEventManager>, NavigationEventManager> Instance;

protected:
    void onCreate() override;
    void onDestroy() override;
};
