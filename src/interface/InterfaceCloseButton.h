#pragma once
// Closes the application: a click on its object, or the Escape key on the screen that has it.

#include "interface/InterfaceButton.h"
#include "platform/core/Ref.h"
#include "platform/render/SpriteRenderer.h"

class InterfaceCloseButton : public InterfaceButton {
    PLATFORM_COMPONENT(InterfaceCloseButton)
public:
    platform::Ref<platform::SpriteRenderer> spriteRenderer;

    // Quits the application at the end of this frame.
    static void CloseApp();

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Closes the program: a click, or Escape on its screen.");
        f.field("spriteRenderer", &InterfaceCloseButton::spriteRenderer);
    }

protected:
    void start() override;
    void update() override;
};
