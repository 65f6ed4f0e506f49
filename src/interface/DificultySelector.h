#pragma once
// The difficulty screen "DifficultySelector": two buttons, medium and large. The first choice
// (never while a scene loads) sets the difficulty and starts the play-list's next entry, the game.

#include "input/MouseEventType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/reflection/ContentCheck.h"

class DificultySelector : public platform::Component {
    PLATFORM_COMPONENT(DificultySelector)
public:
    platform::Ref<platform::SceneObject> medieButton, mareButton;
    bool clicked = false;

    void dificultySelect(platform::SceneObject* target, MouseEventType type);

    template <class F>
    static void describeFields(F& f) {
        f.purpose("The difficulty screen \"DifficultySelector\": the first choice sets the difficulty and starts the game.");
        f.field("medieButton", &DificultySelector::medieButton);
        f.field("mareButton", &DificultySelector::mareButton);
    }
    // What `magazine --check` asks of it beyond reading its fields (InterfaceChecks.cpp).
    static void checkContent(const platform::CheckedComponent& c, platform::ContentReport& report,
                             const platform::ContentChecker& checker);

protected:
    void start() override;
};
