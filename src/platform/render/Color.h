#pragma once
// Colours as four floats 0..1 (red, green, blue, alpha); multiplying tints a sprite.

#include <algorithm>
#include <cstdint>

#include "platform/reflection/Fields.h"

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Opaque white.
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // Opaque black.
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // A colour of 0..255 components.
    static constexpr Color bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Component by component (a tint).
    friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    // A 0..1 component as 0..255, clamped and rounded. Any thread, as is all of Color.
    static std::uint8_t toByte(float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

// [r, g, b] or [r, g, b, a] with components 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
    static Binder<Color> parse(const Json& j, ParseContext& c);
};

}  // namespace platform
