#pragma once
// The drawing surface of the comic-book content tool: an RGBA canvas and shapes given as signed
// distance functions (negative inside, in pixels), so that every shape has a smooth edge and an
// ink outline of any width for free. Coordinates are pixels, y down.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace comic {

struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

inline Px rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
inline Px mix(Px a, Px b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A signed distance: < 0 inside, > 0 outside, about the distance to the edge.
using Shape = std::function<float(float, float)>;

inline Shape circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}
// An ellipse turned by `degrees`; the distance is an estimate, good near the edge.
inline Shape ellipse(float cx, float cy, float rx, float ry, float degrees = 0) {
    const float a = degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), s = std::sin(a);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float u = dx * c + dy * s, v = -dx * s + dy * c;
        // The usual first-order estimate: k0 (k0 - 1) / k1, exact enough near the edge.
        float k0 = std::hypot(u / rx, v / ry), k1 = std::hypot(u / (rx * rx), v / (ry * ry));
        if (k1 < 1e-6f) return -std::min(rx, ry);
        return k0 * (k0 - 1) / k1;
    };
}
inline Shape box(float x0, float y0, float x1, float y1, float radius = 0) {
    return [=](float x, float y) {
        float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float qx = std::abs(x - (x0 + x1) / 2) - hx, qy = std::abs(y - (y0 + y1) / 2) - hy;
        float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
        return outside + std::min(std::max(qx, qy), 0.f) - radius;
    };
}
// A thick line with round ends.
inline Shape segment(float x0, float y0, float x1, float y1, float width) {
    return [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.f, 1.f) : 0;
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) - width / 2;
    };
}
// A closed polygon (even-odd rule).
inline Shape polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float x, float y) {
        float best = 1e9f;
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            float ex = xj - xi, ey = yj - yi, len2 = ex * ex + ey * ey;
            float t = len2 > 0 ? std::clamp(((x - xi) * ex + (y - yi) * ey) / len2, 0.f, 1.f) : 0;
            best = std::min(best, std::hypot(x - (xi + t * ex), y - (yi + t * ey)));
            if ((yi > y) != (yj > y) && x < ex * (y - yi) / ey + xi) in = !in;
        }
        return in ? -best : best;
    };
}
// A five-pointed star (or any number of points).
inline Shape star(float cx, float cy, float outer, float inner, int points = 5, float turnDegrees = 0) {
    std::vector<std::pair<float, float>> pts;
    for (int i = 0; i < 2 * points; ++i) {
        float a = static_cast<float>(M_PI) * (-0.5f + static_cast<float>(i) / static_cast<float>(points)) +
                  turnDegrees * static_cast<float>(M_PI) / 180;
        float r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}
// A band of an arc: the ring of radius r and this width, between two angles (degrees, y down).
inline Shape arc(float cx, float cy, float r, float width, float fromDegrees, float toDegrees) {
    const float a0 = fromDegrees * static_cast<float>(M_PI) / 180, a1 = toDegrees * static_cast<float>(M_PI) / 180;
    const float ax = cx + r * std::cos(a0), ay = cy + r * std::sin(a0);
    const float bx = cx + r * std::cos(a1), by = cy + r * std::sin(a1);
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        while (a < a0) a += 2 * static_cast<float>(M_PI);
        if (a <= a1) return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2;
        return std::min(std::hypot(x - ax, y - ay), std::hypot(x - bx, y - by)) - width / 2;
    };
}
inline Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline Shape cut(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
inline Shape intersect(Shape a, Shape b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

inline const Px kInk = rgb(34, 28, 40);

struct Canvas {
    int w, h;
    std::vector<Px> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_)) {}

    void blend(int x, int y, Px c, float coverage) {
        if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0) return;
        Px& d = px[static_cast<std::size_t>(y * w + x)];
        float a = c.a * std::min(coverage, 1.f);
        float outA = a + d.a * (1 - a);
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        d.a = outA;
    }
    // Covers the shape, coloured by colour(x, y); the edge is smoothed over one pixel.
    void fill(const Shape& shape, const std::function<Px(float, float)>& colour) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                float d = shape(fx, fy);
                if (d < 0.5f) blend(x, y, colour(fx, fy), std::clamp(0.5f - d, 0.f, 1.f));
            }
    }
    void fill(const Shape& shape, Px c) {
        fill(shape, [c](float, float) { return c; });
    }
    // The shape with an ink rim of `ink` pixels around it: the way every comic part is drawn.
    void inked(const Shape& shape, Px c, float ink = 4) {
        fill([&](float x, float y) { return shape(x, y) - ink; }, kInk);
        fill(shape, c);
    }
    void inked(const Shape& shape, const std::function<Px(float, float)>& colour, float ink = 4) {
        fill([&](float x, float y) { return shape(x, y) - ink; }, kInk);
        fill(shape, colour);
    }
    // Text centred at (cx, cy).
    void text(TTF_Font* font, const std::string& s, float cx, float cy, Px colour) {
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyph) return;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        int ox = static_cast<int>(cx) - rgba->w / 2, oy = static_cast<int>(cy) - rgba->h / 2;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                blend(ox + x, oy + y, colour, p[3] / 255.f);
            }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(glyph);
    }
    // Writes the canvas as a PNG; false (with a message) when it cannot.
    bool save(const std::filesystem::path& file) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        auto* out = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px& p = px[static_cast<std::size_t>(y * w + x)];
                std::uint8_t* o = out + y * s->pitch + x * 4;
                // Fully transparent pixels carry no colour, which keeps the files small.
                bool clear = p.a * 255 < 0.5f;
                o[0] = clear ? 0 : static_cast<std::uint8_t>(std::clamp(p.r, 0.f, 1.f) * 255 + 0.5f);
                o[1] = clear ? 0 : static_cast<std::uint8_t>(std::clamp(p.g, 0.f, 1.f) * 255 + 0.5f);
                o[2] = clear ? 0 : static_cast<std::uint8_t>(std::clamp(p.b, 0.f, 1.f) * 255 + 0.5f);
                o[3] = static_cast<std::uint8_t>(std::clamp(p.a, 0.f, 1.f) * 255 + 0.5f);
            }
        bool ok = IMG_SavePNG(s, file.c_str()) == 0;
        if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
        SDL_FreeSurface(s);
        if (ok) std::printf("wrote %s (%dx%d)\n", file.c_str(), w, h);
        return ok;
    }
};

}  // namespace comic
