#pragma once
// A menu button that opens a game scene: its object is named after the scene ("cap1game1"), and
// a click while no scene load is pending loads it.

#include "input/MouseEventSystem.h"
#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ContentCheck.h"

class GameButton : public platform::Component {
    PLATFORM_COMPONENT(GameButton)
public:
    // The object's pointer subscription, taken when the button starts.
    platform::Ref<MouseEventSystem> mouseEventSystem;

    void handleClick(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A button that opens the scene its object is named after (a game \"cap1game3\").");
    }
    // What `magazine --check` asks of it beyond reading its fields (GameChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
};
