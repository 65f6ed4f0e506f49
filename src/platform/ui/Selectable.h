#pragma once
// The base of the controls (buttons, toggles, sliders, input fields): what can be selected, with
// the look of its state on its target graphic (normal, highlighted under the pointer, pressed,
// selected, not interactable). Tab and Shift+Tab move the selection through the selectables of
// the shown canvases in the order they lie in the scene; Enter and Space press the selected one.

#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace platform::ui {

class Selectable : public Component, public IPointerEnterHandler, public IPointerExitHandler,
                   public IPointerDownHandler, public IPointerUpHandler {
public:
    bool interactable = true;
    // The graphic that shows the state; none: the object's first graphic.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    // Interactable, enabled and on an active object. Frame thread only.
    bool isInteractable() const;
    // This control is the UI system's selected control. Frame thread only.
    bool isSelected() const;
    // Whether the pointer is over the control. Frame thread only.
    bool isHighlighted() const { return hovered_; }
    // Whether the pointer went down on the control and has not been released. Frame thread only.
    bool isPressed() const { return pressed_; }

    // Makes this the selected control. Frame thread only.
    void select();

    // Enter or Space while selected. Frame thread only.
    virtual void onSubmit() {}
    // An arrow key while selected (dx, dy of -1, 0 or 1); returns true when the control used
    // it (a slider moves), false to let it move the selection. Frame thread only.
    virtual bool onMove(int /*dx*/, int /*dy*/) { return false; }
    // The selection came to / left this control. Frame thread only.
    virtual void onSelect() {}
    virtual void onDeselect() {}

    // The pointer's arrival, departure, press and release, from the UI system. Frame thread only.
    void onPointerEnter(const PointerEventData&) override { hovered_ = true; }
    void onPointerExit(const PointerEventData&) override { hovered_ = false; }
    void onPointerDown(const PointerEventData& data) override;
    void onPointerUp(const PointerEventData&) override { pressed_ = false; }

    // Puts the state's colour on the target graphic; the UI system calls it every frame, saying
    // whether this is the selected control. Frame thread only.
    void applyLook(bool selected);

    // From its creation callback to its destroy callback: while the interface's kept layout may
    // list it (its coming and going tell the layout to look again). Frame thread only.
    bool inLayout() const { return inLayout_; }

    template <class F, class S>
    static void describeSelectableFields(F& f) {
        f.field("interactable", &S::interactable);
        f.field("targetGraphic", &S::targetGraphic);
        f.field("normalColor", &S::normalColor);
        f.field("highlightedColor", &S::highlightedColor);
        f.field("pressedColor", &S::pressedColor);
        f.field("selectedColor", &S::selectedColor);
        f.field("disabledColor", &S::disabledColor);
    }

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    bool inLayout_ = false;
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace platform::ui
