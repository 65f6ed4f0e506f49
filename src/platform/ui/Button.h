#pragma once
// A push button: `onClick` when the pointer goes down and up on it, or Enter / Space while it is
// selected.
//
//   { "type": "Button" }   // beside an Image that shows it

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler {
    PLATFORM_COMPONENT(Button)
public:
    Event<> onClick;

    // Clicks the button as a user would (nothing when it is not interactable). Frame thread only.
    void press();

    // A primary-button click presses it; Enter or Space while selected too. Frame thread only.
    void onPointerClick(const PointerEventData& data) override;
    void onSubmit() override { press(); }

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Makes an interface element a button: pointer, Enter and Space press it.");
        describeSelectableFields<F, Button>(f);
    }
};

}  // namespace platform::ui
