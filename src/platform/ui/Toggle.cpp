/*
 * Keeps an on/off state and enables the linked graphic to match it; only setIsOn raises the event,
 * and only on a real change.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/SceneObject.h"

namespace platform::ui {

void Toggle::onCreate() {
    Selectable::onCreate();
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn_);
}

// Refreshes the graphic even when the state is unchanged.
void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.raise(on);
}

void Toggle::onPointerClick(const PointerEventData& data) {
    if (data.button != 0 || !isInteractable()) return;
    setIsOn(!isOn_);
}

void Toggle::onSubmit() {
    if (isInteractable()) setIsOn(!isOn_);
}

}  // namespace platform::ui
