/*
 * Turns presses, drags and arrow keys into a value and shows it by moving the anchors of the fill
 * and the handle. User input ends in setValue, which clamps, compares, updates the visuals and
 * only then raises the event.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

void Slider::onCreate() {
    Selectable::onCreate();
    // The described value is stored as it was read, so it meets the limits here, without an event.
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    if (std::isnan(v)) v = minValue;
    // Sorted because std::clamp needs its low bound first, and minValue may be the larger one.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

void Slider::setValue(float v) {
    const float next = clampValue(v);
    // Compared after clamping, so dragging on past an end raises nothing more.
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    onValueChanged.raise(value_);
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->setAnchors({0, fill->anchorMin().y}, {n, fill->anchorMax().y});
    }
    if (RectTransform* handle = handleRect.get()) {
        // With both x anchors at n and no x offset, the handle's pivot stands exactly at the
        // value.
        handle->setAnchors({n, handle->anchorMin().y}, {n, handle->anchorMax().y});
        handle->setAnchoredPosition({0, handle->anchoredPosition().y});
    }
}

void Slider::setFromScreen(Vec2 screen) {
    auto* r = sceneObject().getComponent<RectTransform>();
    Canvas* canvas = r ? r->canvas() : nullptr;
    if (!canvas) return;
    auto p = canvas->screenToCanvas(screen);
    if (!p) return;
    const Rect area = r->rect();
    if (area.width <= 0) return;
    // For an area at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 in a range of 0
    // to 10.
    const float n = std::clamp((p->x - area.x) / area.width, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * n);
}

void Slider::onPointerDown(const PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (data.button != 0 || !isInteractable()) return;
    setFromScreen(data.position);
}

void Slider::onDrag(const PointerEventData& data) {
    if (data.button != 0 || !isInteractable()) return;
    setFromScreen(data.position);
}

bool Slider::onMove(int dx, int) {
    if (dx == 0 || !isInteractable()) return false;
    const float step = wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f;
    setValue(value_ + step * static_cast<float>(dx));
    // True even at a limit, so the arrow does not move the selection there.
    return true;
}

}  // namespace platform::ui
