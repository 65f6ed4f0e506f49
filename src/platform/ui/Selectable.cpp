/*
 * Keeps a control's state and turns it into a tint. Pointer events set the hovered and pressed
 * flags, the UI system holds which object is selected, and applyLook combines these into one
 * colour for the target graphic. A derived class that overrides onCreate or onDestroy must call
 * the version here.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/LayoutChanges.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void Selectable::onCreate() {
    inLayout_ = true;
    LayoutChanges::raise();
    if (!targetGraphic) targetGraphic = sceneObject().getComponent<Graphic>();
    UiSystem::get();
}

void Selectable::onDestroy() {
    inLayout_ = false;
    LayoutChanges::raise();
    // Clears the selection so the UI system does not keep pointing at an object that is going
    // away.
    if (Engine::exists())
        if (auto* ui = Engine::current().system<UiSystem>(); ui && ui->selected() == &sceneObject())
            ui->setSelected(nullptr);
}

bool Selectable::isInteractable() const { return interactable && isActiveAndEnabled(); }

bool Selectable::isSelected() const {
    auto* ui = Engine::exists() ? Engine::current().system<UiSystem>() : nullptr;
    return ui && ui->selected() == &sceneObject();
}

void Selectable::select() { UiSystem::get().setSelected(&sceneObject()); }

void Selectable::onPointerDown(const PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
}

void Selectable::applyLook(bool selected) {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    // The first match wins: a press dragged off the control loses the pressed colour and regains
    // it on return.
    Color c = normalColor;
    if (!isInteractable()) c = disabledColor;
    else if (pressed_ && hovered_) c = pressedColor;
    else if (hovered_) c = highlightedColor;
    else if (selected) c = selectedColor;
    g->setTint(c);
}

}  // namespace platform::ui
