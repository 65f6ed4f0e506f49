#pragma once
// The scene's navigation object ("NAVIGATION_EVENT_MANAGER"): it hosts the navigator's routines
// and resets the navigation events when its scene goes.

#include "platform/core/Component.h"
#include "platform/core/EngineOwned.h"
#include "platform/core/Ref.h"

class NavigationEventManager : public platform::Component {
    PLATFORM_COMPONENT(NavigationEventManager)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("Made by the system (\"NAVIGATION_EVENT_MANAGER\"): hosts the navigator's routines; a scene does not name it.");
    }

    // The running engine's manager.
    static inline platform::EngineOwned<platform::Ref<NavigationEventManager>, NavigationEventManager> Instance;

protected:
    void onCreate() override;
    void onDestroy() override;
};
