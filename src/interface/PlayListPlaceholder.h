#pragma once
// Stands in for a screen of the reading programme that is not built yet (a comic book, a
// mini-game): on its button it hands control back the way that screen does when it ends: the
// play-list moves on to the entry after it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class PlayListPlaceholder : public platform::Component {
    PLATFORM_COMPONENT(PlayListPlaceholder)
public:
    platform::Ref<platform::SceneObject> continueButton;
    platform::Ref<platform::ui::Text> caption;  // optional: the screen's caption, as authored
    // What the button does; once per screen, never while a scene loads.
    void finish();

    template <class F>
    static void describeFields(F& f) {
        f.field("continueButton", &PlayListPlaceholder::continueButton);
        f.field("caption", &PlayListPlaceholder::caption);
    }

protected:
    void start() override;

private:
    bool done_ = false;
};
