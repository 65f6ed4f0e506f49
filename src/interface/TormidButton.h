#pragma once
// Starts the sibling product and closes this one. Where its program lies (relative to the
// application's data folder) and the argument it gets are product settings:
// "siblingProduct" and "siblingProductArgument".

#include "interface/InterfaceButton.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class TormidButton : public InterfaceButton {
    PLATFORM_COMPONENT(TormidButton)
public:
    platform::Ref<platform::SpriteRenderer> tormidRenderer;

    // Starts the sibling product; false (with a warning) when its program is not a file there.
    static bool startSibling();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Starts the sibling product (\"siblingProduct\") and closes this one.");
        f.field("tormidRenderer", &TormidButton::tormidRenderer);
    }

protected:
    void start() override;
};
