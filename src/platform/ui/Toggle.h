#pragma once
// An on/off switch: a click, Enter or Space flips it; `graphic` (the check mark) is shown while
// it is on. `onValueChanged` is raised with the new state whenever the state changes.
//
//   { "type": "Toggle", "isOn": true, "graphic": "#check/Image" }

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Toggle : public Selectable, public IPointerClickHandler {
    PLATFORM_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    // Whether it is on. Frame thread only.
    bool isOn() const { return isOn_; }
    // Sets the state; raises onValueChanged when it changes. Frame thread only.
    void setIsOn(bool on);
    // Sets the state without raising anything. Frame thread only.
    void setIsOnWithoutNotify(bool on);

    // A primary-button click, or Enter or Space while selected, flips it (when interactable).
    // Frame thread only.
    void onPointerClick(const PointerEventData& data) override;
    void onSubmit() override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("An on/off switch of an interface canvas.");
        f.template setter<bool>("isOn", [](Toggle& t, bool on) { t.setIsOnWithoutNotify(on); });
        f.field("graphic", &Toggle::graphic);
        describeSelectableFields<F, Toggle>(f);
    }

protected:
    void onCreate() override;

private:
    void showGraphic();
    bool isOn_ = false;
};

}  // namespace platform::ui
