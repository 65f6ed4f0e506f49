#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint8_t luma(Rgba p) { return static_cast<std::uint8_t>(std::lround(0.299 * p.r + 0.587 * p.g + 0.114 * p.b)); }
}  // namespace

Rgba grayPixel(Rgba p) {
    const std::uint8_t y = luma(p);
    return {y, y, y, p.a};
}

Rgba frostedPixel(Rgba p) {
    // A fifth of the colour left under the grey, a third of the way to white, then ice blue.
    const float y = luma(p);
    auto channel = [y](float c, float tint, float lift) {
        const float mixed = 0.2f * c + 0.8f * y;
        const float bright = mixed + (255 - mixed) * 0.35f;
        return static_cast<std::uint8_t>(std::lround(std::clamp(bright * tint + lift, 0.0f, 255.0f)));
    };
    return {channel(p.r, 0.80f, 0), channel(p.g, 0.93f, 0), channel(p.b, 1.0f, 24), p.a};
}

}  // namespace platform
