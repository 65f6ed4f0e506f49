#pragma once
// A horizontal slider from `minValue` (left) to `maxValue` (right). Dragging on it, a click on
// its track, or the left and right arrows while it is selected move it (the arrows by a tenth of
// the range, or by 1 with whole numbers). `fillRect` stretches from the left to the value and
// `handleRect` stands at it. `onValueChanged` is raised only when the value changes, from the
// user or from setValue; setValueWithoutNotify never raises it.
//
//   { "type": "Slider", "value": 0.8, "fillRect": "#fill/RectTransform", "handleRect": "#knob/RectTransform" }

#include "platform/core/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

class Slider : public Selectable, public IDragHandler {
    PLATFORM_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Event<float> onValueChanged;

    // The value, inside the limits. Frame thread only.
    float value() const { return value_; }
    // The value between the limits as 0..1 (0 when the range is empty). Frame thread only.
    float normalizedValue() const;
    // Sets the value, kept inside the limits (rounded with whole numbers); raises onValueChanged
    // when it changes. Frame thread only.
    void setValue(float value);
    // Sets it without raising anything. Frame thread only.
    void setValueWithoutNotify(float value);

    // A press or a drag puts the value under the pointer; the left and right arrows step it and
    // return true (up and down return false: they move the selection). Frame thread only.
    void onPointerDown(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;
    bool onMove(int dx, int dy) override;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("A horizontal slider of an interface canvas, from minValue (left) to maxValue (right).");
        f.field("minValue", &Slider::minValue);
        f.field("maxValue", &Slider::maxValue);
        f.field("wholeNumbers", &Slider::wholeNumbers);
        f.template setter<float>("value", [](Slider& s, float v) { s.value_ = v; });
        f.field("fillRect", &Slider::fillRect);
        f.field("handleRect", &Slider::handleRect);
        describeSelectableFields<F, Slider>(f);
    }

protected:
    void onCreate() override;

private:
    float clampValue(float v) const;
    void setFromScreen(Vec2 screen);
    void updateVisuals();
    float value_ = 0;
};

}  // namespace platform::ui
