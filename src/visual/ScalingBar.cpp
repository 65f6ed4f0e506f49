/*
 * Turns a stored percentage into a local scale. Creation records the authored x and y, and update
 * rescales the chosen axis from that record, so repeated changes do not compound.
 */
#include "visual/ScalingBar.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/SceneObject.h"

void ScalingBar::setPrecentage(float value) { _precentage = std::clamp(value, 0.0f, 100.0f); }

float ScalingBar::calculatePrecentage(std::int64_t current, std::int64_t total) {
    return calculatePrecentage(static_cast<float>(current), static_cast<float>(total));
}

float ScalingBar::calculatePrecentage(float current, float total) { return current * 100.0f / total; }

void ScalingBar::onCreate() {
    platform::Vec3 s = transform().localScale();
    originalScale[ScaleOn::X] = s.x;
    originalScale[ScaleOn::Y] = s.y;
}

void ScalingBar::update() {
    if (_precentage == oldPrecentage) return;
    // The negated test is also true for NaN, which a plain check for below 0 or above 100 would
    // let through.
    if (!(_precentage >= 0 && _precentage <= 100))
        throw std::out_of_range("ScalingBar percentage " + std::to_string(_precentage) + " is outside 0..100.");
    platform::Vec3 s = transform().localScale();
    // With an original scale of 2, 25 percent gives 25 * 2 / 100 = 0.5.
    float scaled = _precentage * originalScale[scaleType] / 100.0f;
    if (scaleType == ScaleOn::X) s.x = scaled;
    else s.y = scaled;
    transform().setLocalScale(s);
    oldPrecentage = _precentage;
}
