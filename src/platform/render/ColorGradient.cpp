/*
 * Blends linearly between the two keys around a time, which relies on keys being in ascending
 * order.
 */
#include "platform/render/ColorGradient.h"

namespace platform {

Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) return Color::white();
    if (time <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (time > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys at 0.2 and 0.6 with time 0.3 give 0.1 / 0.4 = 0.25.
        const float t = span > 0 ? (time - a.time) / span : 1;
        return {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
    }
    return keys.back().color;
}

}  // namespace platform
