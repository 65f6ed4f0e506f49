#pragma once
// A picture turned about its centre (and perhaps mirrored), resampled into screen pixels by
// whole-number arithmetic: the same bytes on every processor. The software renderer draws turned
// and mirrored sprites from it as an upright picture (engine-internal).

#include <cstdint>

#include "platform/render/Image.h"

namespace platform::detail {

// Whole screen pixels (rows from the top).
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Where and how the picture lands: the upright rectangle it fills before it is turned (screen
// pixels, rows from the top), turned clockwise on the screen by the angle whose cosine and sine
// are given (a unit vector), and first mirrored top to bottom when `mirrored`.
struct Turn {
    float x = 0, y = 0, w = 0, h = 0;
    double cosine = 1, sine = 0;
    bool mirrored = false;
};

// The texels drawn from: `source` (texels) of rows `pitch` texels long, from the top.
struct TexelView {
    const Rgba* texels = nullptr;
    int pitch = 0;
    PixelBox source;
};

// The pixels the turned picture covers, within `clip`.
PixelBox turnedBounds(const Turn& turn, const PixelBox& clip);

// Fills `box` (from turnedBounds) of `out`, `outPitch` pixels a row, with the turned picture: a
// pixel whose centre falls inside it takes the texel there (the nearest one, or the four around
// it weighed when `smooth`, never one outside `source`); every other pixel is transparent.
void turnPicture(const TexelView& from, const Turn& turn, bool smooth, const PixelBox& box, Rgba* out, int outPitch);

}  // namespace platform::detail
