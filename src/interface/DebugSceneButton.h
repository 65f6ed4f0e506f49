#pragma once
// A button of the debug scene: its object is named after the scene it opens, and the UI text
// of its first child shows that name. A click loads the scene directly (no loading screen, no
// navigator).

#include "platform/core/Component.h"

class DebugSceneButton : public platform::Component {
    PLATFORM_COMPONENT(DebugSceneButton)
public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A button of the debug scene that opens the scene its object is named after, without the loading screen.");
    }

protected:
    void onCreate() override;
};
