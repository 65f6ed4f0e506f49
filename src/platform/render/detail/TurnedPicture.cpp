#include "platform/render/detail/TurnedPicture.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

namespace {

// Texel positions in fixed point, 32 bits after the point: a row of 16384 pixels adds up less
// than a millionth of a texel of error, and a position is the same integer on every processor.
constexpr int kFraction = 32;
constexpr double kOne = 4294967296.0;

std::int64_t toFixed(double v) { return static_cast<std::int64_t>(std::floor(v * kOne + 0.5)); }

Rgba at(const TexelView& from, int x, int y) {
    return from.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(from.pitch) + static_cast<std::size_t>(x)];
}

// The four texels around (u, v) weighed by their nearness (weights of eight bits); beyond the
// source's edge its edge texels stand in (nothing outside the source bleeds in).
Rgba weighed(const TexelView& from, std::int64_t u, std::int64_t v) {
    const PixelBox& s = from.source;
    const std::int64_t uc = u - (std::int64_t{1} << (kFraction - 1)), vc = v - (std::int64_t{1} << (kFraction - 1));
    const int x0 = static_cast<int>(uc >> kFraction), y0 = static_cast<int>(vc >> kFraction);
    const std::uint32_t fx = static_cast<std::uint32_t>((uc >> (kFraction - 8)) & 0xFF);
    const std::uint32_t fy = static_cast<std::uint32_t>((vc >> (kFraction - 8)) & 0xFF);
    const int xa = std::clamp(x0, s.x, s.x + s.w - 1), xb = std::clamp(x0 + 1, s.x, s.x + s.w - 1);
    const int ya = std::clamp(y0, s.y, s.y + s.h - 1), yb = std::clamp(y0 + 1, s.y, s.y + s.h - 1);
    const Rgba p00 = at(from, xa, ya), p10 = at(from, xb, ya), p01 = at(from, xa, yb), p11 = at(from, xb, yb);
    const auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const std::uint32_t top = a * (256 - fx) + b * fx, bottom = c * (256 - fx) + d * fx;
        return static_cast<std::uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b),
            mix(p00.a, p10.a, p01.a, p11.a)};
}

}  // namespace

PixelBox turnedBounds(const Turn& turn, const PixelBox& clip) {
    const double cx = turn.x + turn.w * 0.5, cy = turn.y + turn.h * 0.5;
    // Half the picture's extent on the screen: its rows run along (cos, sin), its columns along
    // (-sin, cos).
    const double hx = std::fabs(turn.w * 0.5 * turn.cosine) + std::fabs(turn.h * 0.5 * turn.sine);
    const double hy = std::fabs(turn.w * 0.5 * turn.sine) + std::fabs(turn.h * 0.5 * turn.cosine);
    if (!(hx == hx) || !(hy == hy) || !(cx == cx) || !(cy == cy)) return {};
    const double x0 = std::max(std::floor(cx - hx), static_cast<double>(clip.x));
    const double y0 = std::max(std::floor(cy - hy), static_cast<double>(clip.y));
    const double x1 = std::min(std::ceil(cx + hx), static_cast<double>(clip.x) + clip.w);
    const double y1 = std::min(std::ceil(cy + hy), static_cast<double>(clip.y) + clip.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

void turnPicture(const TexelView& from, const Turn& turn, bool smooth, const PixelBox& box, Rgba* out, int outPitch) {
    const PixelBox& s = from.source;
    if (box.empty()) return;
    if (s.empty() || !(turn.w > 0) || !(turn.h > 0)) {
        for (int row = 0; row < box.h; ++row) std::fill_n(out + static_cast<std::ptrdiff_t>(row) * outPitch, box.w, Rgba{});
        return;
    }
    // A pixel centre d from the picture's centre shows the texel at
    //   u = s.x + kx (w/2 + dx cos + dy sin),  v = s.y + ky (h/2 + m (dy cos - dx sin)),
    // m = -1 when mirrored: each row of the box starts where its first centre maps and steps by
    // a constant along the row.
    const double kx = s.w / static_cast<double>(turn.w), ky = s.h / static_cast<double>(turn.h);
    const double m = turn.mirrored ? -1.0 : 1.0;
    const double cx = turn.x + turn.w * 0.5, cy = turn.y + turn.h * 0.5;
    const std::int64_t stepU = toFixed(kx * turn.cosine), stepV = toFixed(-m * ky * turn.sine);
    const std::int64_t uMin = std::int64_t{s.x} << kFraction, uEnd = std::int64_t{s.x + s.w} << kFraction;
    const std::int64_t vMin = std::int64_t{s.y} << kFraction, vEnd = std::int64_t{s.y + s.h} << kFraction;
    const double dx = box.x + 0.5 - cx;
    for (int row = 0; row < box.h; ++row) {
        const double dy = box.y + row + 0.5 - cy;
        std::int64_t u = toFixed(s.x + kx * (turn.w * 0.5 + dx * turn.cosine + dy * turn.sine));
        std::int64_t v = toFixed(s.y + ky * (turn.h * 0.5 + m * (dy * turn.cosine - dx * turn.sine)));
        Rgba* line = out + static_cast<std::ptrdiff_t>(row) * outPitch;
        for (int col = 0; col < box.w; ++col, u += stepU, v += stepV) {
            if (u < uMin || u >= uEnd || v < vMin || v >= vEnd) {
                line[col] = Rgba{};
            } else if (smooth) {
                line[col] = weighed(from, u, v);
            } else {
                line[col] = at(from, static_cast<int>(u >> kFraction), static_cast<int>(v >> kFraction));
            }
        }
    }
}

}  // namespace platform::detail
