/*
 * Raises the click event for a primary-button click or a direct press, if interactable.
 */
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::press() {
    if (!isInteractable()) return;
    onClick.raise();
}

void Button::onPointerClick(const PointerEventData& data) {
    if (data.button != 0) return;
    press();
}

}  // namespace platform::ui
