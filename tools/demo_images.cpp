// Draws the demo product's interface pictures: the background, the sun, a cloud, a book, a
// star, the signal frames and the digits of the number display, the home screen's buttons and
// chapter badges, and the white pieces the canvases tint (panel, button, round button, slider
// track and knob, check box and mark), as small PNGs with sprite sheets beside them.
//
//   cmake --build build --target demo_images && build/demo_images content/demo/resources/interface
//   build/demo_images --songs content/demo/resources/songscreen    (the song screen's pictures)
//   build/demo_images --games content/demo/resources/games         (the games' answers and the arcade)

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Paints shapes into memory and writes them as PNG files, with JSON sprite lists beside the signal
// and digit sheets. A shape is a function that tells whether a point is inside; Canvas::fill
// samples it, asks a second function for the colour and passes the pixel to blend, which lays it
// over what is there, so the order of fill calls is the order of painting. The main function
// chooses one of three sets by its arguments: the song screen, the games or the interface. The
// interface set alone draws text, so its calls stand between TTF_Init and TTF_Quit.
struct Px {
    float r = 0, g = 0, b = 0, a = 0;
};

// A canvas of premultiplied-free RGBA floats; shapes are covered with 4x4 samples per pixel so
// their edges are smooth.
struct Canvas {
    int w, h;
    // Pixels lie row after row, with (x, y) at y * w + x. The vector is sized once from w and h,
    // so changing either later would break the indexing. A new canvas is fully transparent,
    // because Px starts with zeros.
    std::vector<Px> px;
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_)) {}

    // Lays a colour over the stored pixel, weighted by its alpha times the coverage. White at
    // coverage 0.5 over opaque black gives outA = 1 and 0.5 in each channel; over an empty pixel
    // the new colour is kept unchanged and just the alpha is scaled.
    void blend(int x, int y, Px c, float coverage) {
        // Pixels outside the canvas are dropped here, so shapes, pasted canvases and glyphs may
        // stick out over the edge without a check of their own.
        if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0) return;
        Px& d = px[static_cast<std::size_t>(y * w + x)];
        float a = c.a * coverage;
        float outA = a + d.a * (1 - a);
        // When both the old and the new pixel are transparent there is nothing to store, and the
        // divisions below would be by zero.
        if (outA <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
        // The alpha is stored last because the three lines above still need the old value.
        d.a = outA;
    }
    // Fills where inside(x, y) holds (coordinates in pixels, y down), coloured by colour(x, y).
    void fill(const std::function<bool(float, float)>& inside, const std::function<Px(float, float)>& colour) {
        // Each fill visits the whole canvas and calls the shape 16 times per pixel, however small
        // the shape is, so the cost grows with the size of the canvas and the number of fills.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in both
                // directions. The number of hits becomes the coverage: 8 of 16 blends at half
                // strength.
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4);
                // The colour is asked for once, at the pixel's centre, and not at all when no
                // sample hit. At an edge the centre may lie just outside the shape, so a colour
                // function has to cope with such points.
                if (hits) blend(x, y, colour(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), static_cast<float>(hits) / 16);
            }
    }
    void fill(const std::function<bool(float, float)>& inside, Px c) {
        fill(inside, [c](float, float) { return c; });
    }
    void save(const std::filesystem::path& file) const {
        // RGBA32 means the bytes red, green, blue, alpha in memory order on either kind of
        // machine, which is why the loop below can write o[0] to o[3] directly.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        auto* out = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px& p = px[static_cast<std::size_t>(y * w + x)];
                // Rows are stepped by the surface's pitch, which SDL may make longer than w * 4
                // bytes.
                std::uint8_t* o = out + y * s->pitch + x * 4;
                // Clamping comes first, since a value out of range would not fit the byte. Adding
                // 0.5 turns the cut of the cast into rounding: 0.5 becomes 128, not 127.
                o[0] = static_cast<std::uint8_t>(std::clamp(p.r, 0.f, 1.f) * 255 + 0.5f);
                o[1] = static_cast<std::uint8_t>(std::clamp(p.g, 0.f, 1.f) * 255 + 0.5f);
                o[2] = static_cast<std::uint8_t>(std::clamp(p.b, 0.f, 1.f) * 255 + 0.5f);
                o[3] = static_cast<std::uint8_t>(std::clamp(p.a, 0.f, 1.f) * 255 + 0.5f);
            }
        if (IMG_SavePNG(s, file.c_str()) != 0) std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
        SDL_FreeSurface(s);
        std::printf("wrote %s (%dx%d)\n", file.c_str(), w, h);
    }
    // Another canvas drawn in at (x, y).
    void paste(const Canvas& c, int x0, int y0) {
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const Px& p = c.px[static_cast<std::size_t>(y * c.w + x)];
                // The source alpha goes in as coverage while the colour's own alpha is set to 1,
                // so it counts once. Passing p with its alpha as well would square it.
                blend(x0 + x, y0 + y, {p.r, p.g, p.b, 1}, p.a);
            }
    }
};

Px rgb(int r, int g, int b, float a = 1) { return {r / 255.f, g / 255.f, b / 255.f, a}; }
// The factor t is not clamped: below 0 or above 1 the result runs past a or b. Callers keep t in
// range, or accept a slight overshoot, as the sun does.
Px mix(Px a, Px b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t}; }

// Comparing squares avoids a square root per sample. The captures are copies, so the returned
// shape can be used after this call has ended.
auto circle(float cx, float cy, float r) {
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
// A box with rounded corners. The radius should be at most half the shorter side, as with the
// slider track, 28 high with radius 14; beyond that the corner zones overlap and eat into the
// straight sides.
auto box(float x0, float y0, float x1, float y1, float radius = 0) {
    return [=](float x, float y) {
        if (x < x0 || x > x1 || y < y0 || y > y1) return false;
        // dx and dy tell how deep the point lies in a corner zone and are 0 elsewhere, so just the
        // corners are tested against the circle. In box(4, 4, 92, 92, 18) the point (6, 6) gives
        // 16 and 16: 512 is more than 324, so it is outside. With radius 0 both are 0 and the
        // whole box counts.
        float dx = std::max({x0 + radius - x, 0.f, x - (x1 - radius)});
        float dy = std::max({y0 + radius - y, 0.f, y - (y1 - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}
auto star(float cx, float cy, float outer, float inner) {
    return [=](float x, float y) {
        // Inside the polygon of ten corners, by the even-odd rule.
        float pts[20];
        for (int i = 0; i < 10; ++i) {
            // Corner 0 is at -90 degrees, straight up since y grows downwards, and the others
            // follow at steps of 36 degrees. Even corners take the outer radius and odd ones the
            // inner.
            float a = static_cast<float>(M_PI) * (-0.5f + static_cast<float>(i) / 5.0f);
            float r = i % 2 ? inner : outer;
            pts[2 * i] = cx + r * std::cos(a);
            pts[2 * i + 1] = cy + r * std::sin(a);
        }
        bool in = false;
        // j trails i by one corner and starts at the last, so the edge that closes the outline is
        // tested too.
        for (int i = 0, j = 9; i < 10; j = i++) {
            float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
            // An edge counts when it crosses the height y to the right of the point; an odd number
            // of crossings means inside. The first test also ensures that yi and yj differ, so the
            // division that follows it is never by zero.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}

void background(const std::filesystem::path& dir) {
    Canvas c(480, 270);
    Px top = rgb(120, 190, 240), bottom = rgb(250, 240, 210);
    c.fill([](float, float) { return true; }, [&](float, float y) { return mix(top, bottom, y / 270); });
    // The hills are the tops of large circles centred below the picture: 420 - 230 puts this top
    // at y = 190, and the next one peaks at 200.
    c.fill(circle(90, 420, 230), rgb(120, 190, 90));
    c.fill(circle(400, 460, 260), rgb(90, 165, 75));
    c.fill(box(0, 250, 480, 270), rgb(80, 150, 70));
    c.save(dir / "background.png");
}

void sun(const std::filesystem::path& dir) {
    Canvas c(128, 128);
    for (int i = 0; i < 12; ++i) {
        // Twelve dots stand 30 degrees apart. At distance 50 with radius 9 they begin at 41, just
        // outside the disc of 40, and end at 59, inside the half width of 64.
        float a = static_cast<float>(i) * static_cast<float>(M_PI) / 6;
        c.fill(circle(64 + 50 * std::cos(a), 64 + 50 * std::sin(a), 9), rgb(255, 190, 60));
    }
    c.fill(circle(64, 64, 40), rgb(245, 150, 40));
    c.fill(circle(64, 64, 34), [](float x, float y) {
        // The light point is 8 left of and above the disc's centre, so at the lower right the
        // distance reaches about 45 and t about 1.13. The blue then falls to about 52 instead of
        // stopping at 60, which is still a valid colour.
        return mix(rgb(255, 240, 120), rgb(255, 200, 60), std::hypot(x - 56, y - 56) / 40);
    });
    c.save(dir / "sun.png");
}

void cloud(const std::filesystem::path& dir) {
    Canvas c(192, 96);
    // The parts overlap, and their alpha adds up there: two layers of 0.95 give 0.9975, so the
    // inside is a little denser than a single layer.
    for (auto [x, y, r] : {std::tuple{50.f, 60.f, 30.f}, {90.f, 45.f, 38.f}, {135.f, 58.f, 30.f}, {160.f, 68.f, 20.f}})
        c.fill(circle(x, y, r), rgb(255, 255, 255, 0.95f));
    c.fill(box(30, 60, 175, 88, 14), rgb(255, 255, 255, 0.95f));
    c.save(dir / "cloud.png");
}

void book(const std::filesystem::path& dir) {
    Canvas c(200, 140);
    c.fill(box(6, 16, 194, 134, 10), rgb(170, 60, 60));
    c.fill(box(14, 8, 98, 124, 6), rgb(255, 252, 240));
    c.fill(box(102, 8, 186, 124, 6), rgb(250, 246, 230));
    for (int i = 0; i < 6; ++i) {
        float y = 28 + static_cast<float>(i) * 15;
        c.fill(box(24, y, 88, y + 4, 2), rgb(150, 150, 170));
        c.fill(box(112, y, 176, y + 4, 2), rgb(150, 150, 170));
    }
    // The spine fills the gap between the pages, from 98 to 102, and is painted after them to
    // cover their inner edges.
    c.fill(box(98, 8, 102, 126), rgb(200, 190, 170));
    c.save(dir / "book.png");
}

void starPicture(const std::filesystem::path& dir) {
    Canvas c(96, 96);
    // The darker star is larger and shares its centre with the lighter one, so what remains
    // visible of it is a border.
    c.fill(star(48, 52, 44, 19), rgb(230, 150, 20));
    c.fill(star(48, 52, 38, 16), rgb(255, 215, 60));
    c.save(dir / "star.png");
}

void signalSheet(const std::filesystem::path& dir) {
    const Px colours[] = {rgb(230, 60, 50), rgb(250, 200, 40), rgb(70, 190, 80)};
    const char* names[] = {"red", "yellow", "green"};
    Canvas sheet(3 * 96, 96);
    std::string json = "{\n  \"pixelsPerUnit\": 100,\n  \"sprites\": {\n";
    for (int i = 0; i < 3; ++i) {
        Canvas cell(96, 96);
        cell.fill(box(4, 4, 92, 92, 18), rgb(50, 50, 60));
        cell.fill(circle(48, 48, 32), colours[i]);
        cell.fill(circle(38, 38, 9), rgb(255, 255, 255, 0.5f));
        sheet.paste(cell, i * 96, 0);
        // The rectangle is x, y, width and height in the sheet. It uses the same i * 96 as the
        // paste above, so the picture and its description agree. The comma is left out after the
        // last entry, as JSON demands.
        json += std::string("    \"") + names[i] + "\": { \"rect\": [" + std::to_string(i * 96) + ", 0, 96, 96] }" +
                (i < 2 ? ",\n" : "\n");
    }
    json += "  }\n}\n";
    sheet.save(dir / "signal.png");
    std::ofstream(dir / "signal.json") << json;
}

void digitSheet(const std::filesystem::path& dir) {
    // Needs TTF_Init to have been called. The font is looked for at this one path; without it
    // neither the sheet nor its JSON is written, and the caller goes on with the remaining
    // pictures.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 52);
    if (!font) {
        std::fprintf(stderr, "no font: %s\n", TTF_GetError());
        return;
    }
    const int cw = 56, ch = 72;
    Canvas sheet(10 * cw, ch);
    std::string json = "{\n  \"pixelsPerUnit\": 100,\n  \"sprites\": {\n";
    for (int d = 0; d < 10; ++d) {
        Canvas cell(cw, ch);
        cell.fill(box(2, 2, cw - 2, ch - 2, 10), rgb(40, 70, 140));
        std::string text = std::to_string(d);
        SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        // The glyph is converted so that its bytes have a known order; the loop below relies on
        // alpha being the fourth byte.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0);
        // Centres the glyph in its cell: one 36 wide in a cell of 56 starts at 10. A glyph larger
        // than the cell gives a negative start, and blend drops what falls outside.
        int ox = (cw - rgba->w) / 2, oy = (ch - rgba->h) / 2;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x) {
                const std::uint8_t* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                // The glyph's alpha is its smooth edge, so it serves as the coverage of plain
                // white and the glyph's own colour bytes are not read.
                cell.blend(ox + x, oy + y, rgb(255, 255, 255), p[3] / 255.f);
            }
        // Both surfaces belong to this loop and are freed for each digit; the conversion made a
        // new one and did not replace the first.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(glyph);
        sheet.paste(cell, d * cw, 0);
        json += "    \"" + text + "\": { \"rect\": [" + std::to_string(d * cw) + ", 0, " + std::to_string(cw) + ", " +
                std::to_string(ch) + "] }" + (d < 9 ? ",\n" : "\n");
    }
    json += "  }\n}\n";
    TTF_CloseFont(font);
    sheet.save(dir / "digits.png");
    std::ofstream(dir / "digits.json") << json;
}

// A round button face: a darker rim, the colour, a light top, and an icon drawn over it.
Canvas roundButton(int size, Px colour, const std::function<void(Canvas&, float, float, float)>& icon) {
    Canvas c(size, size);
    // The radius is 3 short of the half width so that the shadow, moved 3 down, ends exactly at
    // the lower edge: m + 3 + m - 3 is the full size.
    const float m = static_cast<float>(size) / 2, r = m - 3;
    c.fill(circle(m, m + 3, r), rgb(0, 0, 0, 0.25f));
    c.fill(circle(m, m, r), mix(colour, rgb(0, 0, 0), 0.25f));
    c.fill(circle(m, m, r - 5), [&](float, float y) { return mix(mix(colour, rgb(255, 255, 255), 0.25f), colour, y / static_cast<float>(size)); });
    // The icon is drawn last, on top of the face, and gets the centre and the outer radius, so it
    // can give its measures as parts of r and fit buttons of other sizes. It is called before this
    // function returns, so callers may capture by reference.
    icon(c, m, m, r);
    return c;
}

auto triangle(float ax, float ay, float bx, float by, float cx, float cy) {
    return [=](float x, float y) {
        // The sign tells on which side of the line through the first two points the third one
        // lies.
        auto side = [](float x1, float y1, float x2, float y2, float px, float py) { return (x2 - x1) * (py - y1) - (y2 - y1) * (px - x1); };
        float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y), d3 = side(cx, cy, ax, ay, x, y);
        // A point is outside when it lies on different sides of two edges. The test works for
        // corners given in either direction, which the mirrored arrows of the song screen rely on,
        // and a point on an edge counts as inside.
        return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
    };
}
// A thick line from (x0, y0) to (x1, y1) with round ends.
auto segment(float x0, float y0, float x1, float y1, float width) {
    return [=](float x, float y) {
        float dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        // t is the nearest place on the line, 0 at the start and 1 at the end. Clamping it makes
        // the distance count from an end point beyond the ends, which rounds them. A line of no
        // length keeps t = 0 and becomes a disc.
        float t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.f, 1.f) : 0;
        float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= width * width / 4;
    };
}

void homeButtons(const std::filesystem::path& dir) {
    const Px white = rgb(255, 255, 255);
    roundButton(180, rgb(70, 185, 90), [&](Canvas& c, float m, float, float r) {
        c.fill(triangle(m - r * 0.32f, m - r * 0.45f, m - r * 0.32f, m + r * 0.45f, m + r * 0.5f, m), white);
    }).save(dir / "play.png");
    roundButton(120, rgb(90, 120, 220), [&](Canvas& c, float m, float, float r) {
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) * static_cast<float>(M_PI) / 4;
            c.fill(circle(m + r * 0.5f * std::cos(a), m + r * 0.5f * std::sin(a), r * 0.14f), white);
        }
        c.fill(circle(m, m, r * 0.45f), white);
        // The gear's hole is painted, not cut, and repeats the colour given to roundButton above;
        // the two must be changed together.
        c.fill(circle(m, m, r * 0.2f), rgb(90, 120, 220));
    }).save(dir / "settings.png");
    roundButton(120, rgb(240, 160, 40), [&](Canvas& c, float m, float, float r) {
        for (int i = -1; i <= 1; ++i) {
            float y = m + static_cast<float>(i) * r * 0.35f;
            c.fill(circle(m - r * 0.42f, y, r * 0.08f), white);
            c.fill(box(m - r * 0.25f, y - r * 0.07f, m + r * 0.5f, y + r * 0.07f, r * 0.07f), white);
        }
    }).save(dir / "contents.png");
    roundButton(120, rgb(225, 70, 70), [&](Canvas& c, float m, float, float r) {
        c.fill(segment(m - r * 0.38f, m - r * 0.38f, m + r * 0.38f, m + r * 0.38f, r * 0.2f), white);
        c.fill(segment(m - r * 0.38f, m + r * 0.38f, m + r * 0.38f, m - r * 0.38f, r * 0.2f), white);
    }).save(dir / "close.png");
    roundButton(100, rgb(60, 170, 200), [&](Canvas& c, float m, float, float r) {
        auto ring = [&](float rx, float ry) {
            return [=](float x, float y) {
                float q = (x - m) * (x - m) / (rx * rx) + (y - m) * (y - m) / (ry * ry);
                // q is the squared distance in units of the radii, so 0.72 puts the inner edge at
                // about 0.85 of the radius. The band is a share of each radius, so the narrow
                // ellipse has thinner sides than the round one.
                return q <= 1 && q >= 0.72f;
            };
        };
        c.fill(ring(r * 0.6f, r * 0.6f), white);
        c.fill(ring(r * 0.28f, r * 0.6f), white);
        c.fill(box(m - r * 0.6f, m - r * 0.05f, m + r * 0.6f, m + r * 0.05f), white);
    }).save(dir / "site.png");

    // The chapter badge and the mark that shows on the current chapter's badge.
    Canvas badge(240, 84);
    badge.fill(box(2, 6, 238, 82, 30), rgb(0, 0, 0, 0.2f));
    badge.fill(box(2, 2, 238, 78, 30), rgb(255, 250, 235));
    badge.fill(box(8, 8, 232, 72, 26), rgb(255, 236, 190));
    badge.save(dir / "chapter.png");
    Canvas mark(260, 104);
    // Keeps the outer box without the inner one, a frame 10 wide with a transparent middle. The
    // picture is 20 larger than the badge both ways, so with their centres matched it surrounds
    // the badge and leaves its face visible.
    mark.fill([](float x, float y) {
        bool outer = box(2, 2, 258, 102, 44)(x, y), inner = box(12, 12, 248, 92, 36)(x, y);
        return outer && !inner;
    }, rgb(255, 200, 30));
    mark.fill(star(230, 22, 20, 9), rgb(255, 215, 60));
    mark.save(dir / "chapterMark.png");
}

// White pieces that the canvases tint with their colours.
void canvasPieces(const std::filesystem::path& dir) {
    Canvas panel(1100, 760);
    panel.fill(box(0, 8, 1100, 760, 48), rgb(0, 0, 0, 0.25f));
    panel.fill(box(0, 0, 1100, 750, 48), rgb(225, 225, 225));
    panel.fill(box(8, 8, 1092, 742, 42), rgb(255, 255, 255));
    panel.save(dir / "panel.png");
    Canvas button(320, 100);
    button.fill(box(0, 8, 320, 100, 30), rgb(0, 0, 0, 0.25f));
    // The divisor is the height at which the button ends, 92, and not the canvas height, so the
    // gradient reaches its darker end exactly at the lower edge, above the shadow.
    button.fill(box(0, 0, 320, 92, 30), [](float, float y) { return mix(rgb(255, 255, 255), rgb(215, 215, 215), y / 92); });
    button.save(dir / "button.png");
    Canvas round(100, 100);
    round.fill(circle(50, 53, 46), rgb(0, 0, 0, 0.25f));
    round.fill(circle(50, 49, 46), [](float, float y) { return mix(rgb(255, 255, 255), rgb(215, 215, 215), y / 100); });
    round.save(dir / "round.png");
    Canvas track(600, 28);
    track.fill(box(0, 0, 600, 28, 14), rgb(255, 255, 255));
    track.save(dir / "track.png");
    Canvas knob(64, 64);
    knob.fill(circle(32, 34, 29), rgb(0, 0, 0, 0.3f));
    knob.fill(circle(32, 32, 29), rgb(200, 200, 200));
    knob.fill(circle(32, 32, 24), rgb(255, 255, 255));
    knob.save(dir / "knob.png");
    Canvas check(80, 80);
    check.fill(box(0, 0, 80, 80, 16), rgb(200, 200, 200));
    check.fill(box(5, 5, 75, 75, 12), rgb(255, 255, 255));
    check.save(dir / "checkbox.png");
    Canvas tick(80, 80);
    // The two strokes share the point (34, 58), where their round ends make a smooth joint. The
    // canvas has the size of the check box's, so the two pictures line up when laid on each other.
    tick.fill(segment(18, 42, 34, 58, 12), rgb(255, 255, 255));
    tick.fill(segment(34, 58, 62, 22, 12), rgb(255, 255, 255));
    tick.save(dir / "checkmark.png");
}

// --- the song screen ------------------------------------------------------------------------------
// Its round control buttons (pause, stop, previous, next, back), a loudspeaker and a note for the
// labels, and one cover per chapter song: the star at night, the sun, the moon.

// A note of music: a head and a stem with a flag.
void musicNote(Canvas& c, float x, float y, float size, Px colour) {
    // (x, y) is the middle of the head, and the other measures scale with size. The note reaches
    // mostly up and to the right: with size 52 at (34, 72) the stem ends near y = 15 and the flag
    // near x = 77, which fits the 96 pixel label.
    c.fill([=](float px, float py) {
        float dx = (px - x) / (size * 0.36f), dy = (py - y) / (size * 0.26f);
        return dx * dx + dy * dy <= 1;
    }, colour);
    // The stem's right side, 0.36 of the size, is also the head's half width, so the two end on
    // the same vertical line.
    c.fill(box(x + size * 0.26f, y - size * 1.1f, x + size * 0.36f, y, 0), colour);
    c.fill(segment(x + size * 0.31f, y - size * 1.08f, x + size * 0.75f, y - size * 0.7f, size * 0.16f), colour);
}

void songScreen(const std::filesystem::path& dir) {
    const Px white = rgb(255, 255, 255);
    roundButton(180, rgb(240, 150, 40), [&](Canvas& c, float m, float, float r) {
        c.fill(box(m - r * 0.34f, m - r * 0.42f, m - r * 0.1f, m + r * 0.42f, r * 0.06f), white);
        c.fill(box(m + r * 0.1f, m - r * 0.42f, m + r * 0.34f, m + r * 0.42f, r * 0.06f), white);
    }).save(dir / "pause.png");
    roundButton(140, rgb(225, 80, 80), [&](Canvas& c, float m, float, float r) {
        c.fill(box(m - r * 0.36f, m - r * 0.36f, m + r * 0.36f, m + r * 0.36f, r * 0.1f), white);
    }).save(dir / "stop.png");
    for (int dirSign : {-1, 1}) {
        roundButton(140, rgb(90, 120, 220), [&](Canvas& c, float m, float, float r) {
            const float s = static_cast<float>(dirSign);
            for (float off : {-0.3f, 0.18f}) {
                // s mirrors the two triangles about the centre. For next they run from -0.3 r to
                // 0.12 r and from 0.18 r to 0.6 r; for previous the signs turn, and so does the
                // order of the corners.
                float x0 = m + s * (off * r), x1 = m + s * ((off + 0.42f) * r);
                c.fill(triangle(x0, m - r * 0.38f, x0, m + r * 0.38f, x1, m), white);
            }
        }).save(dir / (dirSign > 0 ? "next.png" : "previous.png"));
    }
    roundButton(130, rgb(250, 190, 40), [&](Canvas& c, float m, float, float r) {
        c.fill(triangle(m - r * 0.55f, m, m - r * 0.05f, m - r * 0.45f, m - r * 0.05f, m + r * 0.45f), white);
        // The shaft starts at -0.1 r while the head ends at -0.05 r, so they overlap and no gap
        // shows between them.
        c.fill(box(m - r * 0.1f, m - r * 0.16f, m + r * 0.5f, m + r * 0.16f, r * 0.08f), white);
    }).save(dir / "back.png");

    Canvas speaker(96, 96);
    const Px ink = rgb(36, 50, 74);
    speaker.fill(box(14, 36, 34, 60, 3), ink);
    speaker.fill(triangle(28, 48, 54, 18, 54, 78), ink);
    for (float rr : {18.f, 30.f})
        speaker.fill([=](float x, float y) {
            float d = std::sqrt((x - 56) * (x - 56) + (y - 48) * (y - 48));
            // A wave is a ring 6 wide, cut to a wedge opening to the right: the height may be up
            // to 1.1 times the distance in x, about 48 degrees to both sides. The larger ring ends
            // at 56 + 36 = 92, inside the 96 pixels.
            return x > 60 && d >= rr && d <= rr + 6 && std::fabs(y - 48) < (x - 56) * 1.1f;
        }, ink);
    speaker.save(dir / "speaker.png");
    Canvas note(96, 96);
    musicNote(note, 34, 72, 52, ink);
    note.save(dir / "note.png");

    // The covers: a rounded picture with a motif and notes flying up from it.
    struct Cover {
        const char* file;
        Px top, bottom;
        // Called after the shadow and the gradient are down and before the notes, with coordinates
        // in the cover's 420 by 420 pixels. Nothing clips it to the rounded card.
        std::function<void(Canvas&)> motif;
    };
    const std::vector<Cover> covers = {
        {"cover1.png", rgb(40, 50, 120), rgb(110, 90, 170),
         [](Canvas& c) {
             for (auto [x, y, r] : std::vector<std::tuple<float, float, float>>{
                      {70, 80, 6}, {330, 60, 5}, {360, 170, 4}, {90, 300, 5}, {300, 330, 6}, {190, 50, 4}})
                 c.fill(star(x, y, r * 2.2f, r), rgb(255, 245, 200));
             c.fill(star(210, 215, 120, 52), rgb(255, 200, 40));
             c.fill(star(210, 210, 104, 44), rgb(255, 225, 90));
             c.fill(circle(180, 205, 10), rgb(60, 50, 80));
             c.fill(circle(240, 205, 10), rgb(60, 50, 80));
             // The mouth is the part of a ring, 22 to 30 from the centre, that lies below y = 225;
             // without that limit it would be a full circle.
             c.fill([](float x, float y) {
                 float d = std::sqrt((x - 210) * (x - 210) + (y - 220) * (y - 220));
                 return y > 225 && d >= 22 && d <= 30;
             }, rgb(60, 50, 80));
         }},
        {"cover2.png", rgb(120, 200, 250), rgb(250, 235, 170),
         [](Canvas& c) {
             for (int i = 0; i < 12; ++i) {
                 float a = static_cast<float>(i) * static_cast<float>(M_PI) / 6;
                 // The rays start at 95 with round ends of radius 9, so they begin at 86, the
                 // radius of the disc painted next, and touch it without a gap.
                 c.fill(segment(210 + 95 * std::cos(a), 200 + 95 * std::sin(a), 210 + 150 * std::cos(a),
                                200 + 150 * std::sin(a), 18),
                        rgb(255, 170, 40));
             }
             c.fill(circle(210, 200, 86), rgb(255, 200, 40));
             c.fill(circle(210, 200, 74), rgb(255, 220, 80));
             c.fill(circle(182, 185, 9), rgb(120, 70, 30));
             c.fill(circle(238, 185, 9), rgb(120, 70, 30));
             c.fill([](float x, float y) {
                 float d = std::sqrt((x - 210) * (x - 210) + (y - 200) * (y - 200));
                 return y > 210 && d >= 30 && d <= 38;
             }, rgb(120, 70, 30));
             // Three overlapping circles make the cloud. The lowest point is 365 + 36 = 401, above
             // the card's lower edge at 410.
             c.fill(circle(100, 360, 40), rgb(255, 255, 255));
             c.fill(circle(140, 350, 48), rgb(255, 255, 255));
             c.fill(circle(185, 365, 36), rgb(255, 255, 255));
         }},
        {"cover3.png", rgb(20, 30, 70), rgb(50, 80, 140),
         [](Canvas& c) {
             for (auto [x, y] : std::vector<std::pair<float, float>>{{60, 70}, {350, 90}, {320, 330}, {80, 320}, {200, 40}})
                 c.fill(star(x, y, 10, 4), rgb(230, 235, 255));
             c.fill([](float x, float y) {
                 // A disc of 120 without the part covered by a second one of 105, whose centre is
                 // about 58 away to the upper right. The crescent is about 73 at its thickest,
                 // which leaves room for the face.
                 bool moon = (x - 200) * (x - 200) + (y - 210) * (y - 210) <= 120 * 120;
                 bool bite = (x - 250) * (x - 250) + (y - 180) * (y - 180) <= 105 * 105;
                 return moon && !bite;
             }, rgb(250, 235, 170));
             c.fill(circle(130, 230, 8), rgb(90, 80, 60));
             c.fill([](float x, float y) {
                 float d = std::sqrt((x - 135) * (x - 135) + (y - 240) * (y - 240));
                 // The limit on x trims the right end of the smile, which would otherwise run on
                 // to about x = 161.
                 return y > 258 && x < 150 && d >= 26 && d <= 32;
             }, rgb(90, 80, 60));
         }},
    };
    for (const Cover& k : covers) {
        Canvas c(420, 420);
        c.fill(box(0, 10, 420, 420, 56), rgb(0, 0, 0, 0.25f));
        // Divided by 410, where the card ends, so the bottom colour is reached at its edge; the
        // shadow shows in the 10 pixels below.
        c.fill(box(0, 0, 420, 410, 56), [&](float, float y) { return mix(k.top, k.bottom, y / 410); });
        k.motif(c);
        musicNote(c, 330, 270, 46, rgb(255, 255, 255, 0.9f));
        musicNote(c, 70, 190, 36, rgb(255, 255, 255, 0.8f));
        c.save(dir / k.file);
    }
}

// --- the demo's games ----------------------------------------------------------------------------

auto ellipse(float cx, float cy, float rx, float ry) {
    // Both radii must be other than zero, since they are divided by.
    return [=](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; };
}
// Inside the polygon of the points, by the even-odd rule.
auto polygon(std::vector<std::pair<float, float>> pts) {
    // The points are captured by copy, so the shape owns them and can be built from a temporary
    // list. The copy is made again whenever the shape is copied.
    return [pts](float x, float y) {
        bool in = false;
        // j starts at the last point so that the closing edge is included. With no points the
        // start value wraps round, but the loop does not run and the answer is false.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
// A round card with a soft shadow, the ground of every answer picture.
void card(Canvas& c, Px colour) {
    // The shadow is the card moved 6 right and 10 down and must come first. The coloured ground
    // painted last spans 16 to 220, so its middle is 118, the centre that many of the motifs use.
    c.fill(box(14, 18, 234, 238, 34), rgb(0, 0, 0, 0.18f));
    c.fill(box(8, 8, 228, 228, 34), rgb(255, 255, 255));
    c.fill(box(16, 16, 220, 220, 28), colour);
}
// Makes a round gradient, light at (cx, cy) and dark from the distance r on. The cap at 1 keeps
// points farther out at the dark colour, so r may be smaller than the shape.
auto shaded(Px light, Px dark, float cx, float cy, float r) {
    return [=](float x, float y) { return mix(light, dark, std::min(1.f, std::hypot(x - cx, y - cy) / r)); };
}

void apple(Canvas& c) {
    c.fill(box(113, 40, 125, 84, 5), rgb(110, 70, 40));
    c.fill(ellipse(148, 58, 26, 12), rgb(80, 170, 60));
    // Testing the circles together makes them one shape, so smoothing happens at the outer edge
    // alone and one gradient runs over the whole fruit.
    c.fill([](float x, float y) { return circle(92, 135, 58)(x, y) || circle(144, 135, 58)(x, y) || circle(118, 165, 50)(x, y); },
           shaded(rgb(250, 90, 80), rgb(190, 20, 30), 90, 110, 110));
    c.fill(ellipse(88, 112, 14, 22), rgb(255, 255, 255, 0.45f));
}
void pear(Canvas& c) {
    c.fill(box(113, 34, 123, 70, 4), rgb(110, 70, 40));
    // The two circles overlap but leave a narrow waist, which the polygon fills by widening from
    // 64 to 104. It is built anew, points included, for samples that both circles miss, so this
    // shape costs more than a single one.
    c.fill([](float x, float y) { return circle(118, 98, 34)(x, y) || circle(118, 158, 56)(x, y) ||
                                          polygon({{86, 100}, {150, 100}, {170, 150}, {66, 150}})(x, y); },
           shaded(rgb(220, 235, 110), rgb(140, 175, 40), 100, 120, 110));
    c.fill(ellipse(100, 140, 10, 20), rgb(255, 255, 255, 0.4f));
}
void lemon(Canvas& c) {
    // The small ellipses are the lemon's tips. The body spans 38 to 198 and the tips 26 to 210, so
    // 12 pixels stand out on both sides.
    c.fill([](float x, float y) { return ellipse(118, 122, 80, 56)(x, y) || ellipse(40, 122, 14, 10)(x, y) ||
                                          ellipse(196, 122, 14, 10)(x, y); },
           shaded(rgb(255, 245, 120), rgb(235, 190, 20), 100, 100, 110));
    c.fill(ellipse(96, 104, 24, 10), rgb(255, 255, 255, 0.45f));
}
void fish(Canvas& c) {
    c.fill(polygon({{150, 118}, {210, 70}, {200, 118}, {210, 166}}), rgb(240, 120, 40));
    c.fill(ellipse(110, 118, 72, 46), shaded(rgb(255, 190, 70), rgb(240, 120, 30), 90, 100, 90));
    c.fill(polygon({{90, 76}, {130, 60}, {140, 84}}), rgb(240, 120, 40));
    c.fill(circle(70, 108, 11), rgb(255, 255, 255));
    c.fill(circle(67, 108, 6), rgb(30, 30, 40));
    for (int i = 0; i < 3; ++i) c.fill(ellipse(112 + 18.f * i, 120, 4, 18), rgb(255, 240, 200, 0.6f));
}
void cat(Canvas& c) {
    const Px fur = rgb(150, 150, 160), dark = rgb(100, 100, 112);
    c.fill(polygon({{52, 96}, {64, 30}, {108, 74}}), fur);
    c.fill(polygon({{184, 96}, {172, 30}, {128, 74}}), fur);
    c.fill(polygon({{64, 84}, {70, 48}, {94, 74}}), rgb(240, 170, 180));
    c.fill(polygon({{172, 84}, {166, 48}, {142, 74}}), rgb(240, 170, 180));
    // The head comes after the ears and covers their lower parts; its top is at y = 54, so the
    // tips from 30 stay visible.
    c.fill(circle(118, 132, 78), shaded(rgb(185, 185, 195), fur, 100, 110, 90));
    c.fill(ellipse(88, 120, 12, 16), rgb(120, 200, 90));
    c.fill(ellipse(148, 120, 12, 16), rgb(120, 200, 90));
    c.fill(ellipse(88, 122, 4, 12), rgb(20, 30, 20));
    c.fill(ellipse(148, 122, 4, 12), rgb(20, 30, 20));
    c.fill(polygon({{108, 150}, {128, 150}, {118, 162}}), rgb(230, 120, 140));
    // s chooses the side and k the whisker. The inner ends are 6 apart and the outer ones 12, so
    // the whiskers spread: for s = 1 and k = 2 the upper edge runs from (142, 172) to (198, 174).
    for (int s : {-1, 1})
        for (int k = 0; k < 3; ++k)
            c.fill(polygon({{118 + s * 24.f, 160.f + k * 6}, {118 + s * 80.f, 150.f + k * 12},
                            {118 + s * 80.f, 153.f + k * 12}, {118 + s * 24.f, 163.f + k * 6}}), dark);
}
// (cx, cy) is the middle of the body, not of the whole picture, because the beak reaches 78 s to
// the right and the body 52 s to the left. On the card the caller passes 112 and 1.3, which puts
// the tip of the beak at about 213, before the ground ends at 220.
void bird(Canvas& c, float cx, float cy, float s) {
    c.fill(polygon({{cx + 46 * s, cy - 6 * s}, {cx + 78 * s, cy + 4 * s}, {cx + 46 * s, cy + 14 * s}}), rgb(250, 170, 30));
    c.fill(circle(cx, cy, 52 * s), shaded(rgb(120, 200, 250), rgb(40, 120, 210), cx - 10 * s, cy - 20 * s, 60 * s));
    c.fill(ellipse(cx - 12 * s, cy + 14 * s, 30 * s, 18 * s), rgb(30, 90, 180));
    c.fill(circle(cx + 22 * s, cy - 16 * s, 14 * s), rgb(255, 255, 255));
    c.fill(circle(cx + 26 * s, cy - 16 * s, 7 * s), rgb(20, 20, 30));
}
// The shape reaches 42 s above cy but 56 s below it, so cy belongs a little above the middle of
// the space. With cy = 28 and s = 0.5 it spans 7 to 56 in the canvas of 64.
void heart(Canvas& c, float cx, float cy, float s) {
    c.fill([=](float x, float y) {
        return circle(cx - 26 * s, cy - 12 * s, 30 * s)(x, y) || circle(cx + 26 * s, cy - 12 * s, 30 * s)(x, y) ||
               polygon({{cx - 54 * s, cy - 2 * s}, {cx + 54 * s, cy - 2 * s}, {cx, cy + 56 * s}})(x, y);
    }, shaded(rgb(255, 110, 130), rgb(210, 30, 60), cx - 20 * s, cy - 20 * s, 80 * s));
    c.fill(ellipse(cx - 30 * s, cy - 20 * s, 10 * s, 14 * s), rgb(255, 255, 255, 0.5f));
}
// A card with `n` stars on it.
void starsCard(Canvas& c, int n) {
    // Row n - 1 holds the places for n stars, and i picks one: for n = 2 they are (78, 118) and
    // (158, 118). The unused places are zeros that the loop does not reach. n must be from 1 to 3,
    // since the rows are not checked.
    const float xs[3][3] = {{118}, {78, 158}, {64, 118, 172}};
    const float ys[3][3] = {{118}, {118, 118}, {150, 86, 150}};
    for (int i = 0; i < n; ++i) {
        c.fill(star(xs[n - 1][i], ys[n - 1][i], 40, 17), rgb(230, 150, 20));
        c.fill(star(xs[n - 1][i], ys[n - 1][i], 34, 14), rgb(255, 215, 60));
    }
}

void gamePictures(const std::filesystem::path& dir) {
    struct Answer {
        const char* name;
        Px ground;
        // A std::function holds both the plain drawing functions and the lambdas that fix the
        // extra arguments of bird, heart and starsCard.
        std::function<void(Canvas&)> draw;
    };
    const Answer answers[] = {
        {"apple", rgb(255, 236, 214), apple},
        {"pear", rgb(232, 246, 214), pear},
        {"lemon", rgb(214, 236, 255), lemon},
        {"fish", rgb(210, 236, 252), fish},
        {"cat", rgb(250, 230, 240), cat},
        {"bird", rgb(255, 246, 210), [](Canvas& c) { bird(c, 112, 124, 1.3f); }},
        {"heart", rgb(255, 236, 240), [](Canvas& c) { heart(c, 118, 112, 1.3f); }},
        {"stars1", rgb(226, 232, 255), [](Canvas& c) { starsCard(c, 1); }},
        {"stars2", rgb(226, 232, 255), [](Canvas& c) { starsCard(c, 2); }},
        {"stars3", rgb(226, 232, 255), [](Canvas& c) { starsCard(c, 3); }},
    };
    for (const Answer& a : answers) {
        Canvas c(240, 240);
        card(c, a.ground);
        a.draw(c);
        c.save(dir / (std::string(a.name) + ".png"));
    }

    // The arcade: the rocket, the bird, a heart, the spikes, the ground, the lift, the arrows, the
    // pointer and the banners' trophy.
    Canvas rocket(96, 160);
    rocket.fill(polygon({{20, 120}, {4, 156}, {34, 140}}), rgb(220, 60, 60));
    rocket.fill(polygon({{76, 120}, {92, 156}, {62, 140}}), rgb(220, 60, 60));
    rocket.fill(polygon({{30, 138}, {48, 158}, {66, 138}}), rgb(255, 170, 40));
    rocket.fill([](float x, float y) { return ellipse(48, 70, 30, 64)(x, y) && y < 140; },
                shaded(rgb(250, 250, 255), rgb(180, 190, 210), 38, 50, 70));
    // The nose repeats the hull's ellipse and keeps what lies above y = 30, so the two outlines
    // match; they have to be changed together.
    rocket.fill([](float x, float y) { return ellipse(48, 70, 30, 64)(x, y) && y < 30; }, rgb(220, 60, 60));
    rocket.fill(circle(48, 70, 15), rgb(60, 90, 150));
    rocket.fill(circle(48, 70, 10), rgb(140, 200, 250));
    rocket.save(dir / "rocket.png");

    Canvas flyer(128, 112);
    bird(flyer, 56, 56, 0.95f);
    flyer.save(dir / "flyer.png");

    Canvas life(64, 64);
    heart(life, 32, 28, 0.5f);
    life.save(dir / "life.png");

    Canvas spikes(128, 48);
    for (int i = 0; i < 4; ++i) {
        // Four teeth, each 32 wide, fill the 128 pixels edge to edge: the centres are 16, 48, 80
        // and 112.
        const float x = 16 + 32.f * i;
        spikes.fill(polygon({{x - 16, 48}, {x, 2}, {x + 16, 48}}), rgb(120, 120, 135));
        spikes.fill(polygon({{x - 8, 48}, {x, 14}, {x + 2, 48}}), rgb(170, 170, 185));
    }
    spikes.save(dir / "spikes.png");

    Canvas ground(256, 64);
    ground.fill(box(0, 12, 256, 64), rgb(150, 100, 60));
    ground.fill(box(0, 0, 256, 18, 8), rgb(100, 180, 70));
    // Odd pebbles lie 10 lower than even ones. The centres run from 16 to 240, so no pebble is cut
    // by the side of the picture.
    for (int i = 0; i < 8; ++i) ground.fill(circle(16 + 32.f * i, 40 + (i % 2) * 10.f, 5), rgb(120, 80, 45));
    ground.save(dir / "ground.png");

    Canvas lift(192, 40);
    lift.fill(box(0, 4, 192, 36, 12), rgb(90, 110, 200));
    lift.fill(box(6, 8, 186, 18, 6), rgb(150, 170, 250));
    lift.save(dir / "lift.png");

    for (bool left : {true, false}) {
        Canvas arrow(112, 112);
        arrow.fill(circle(56, 56, 52), rgb(255, 255, 255, 0.9f));
        arrow.fill(circle(56, 56, 46), rgb(70, 160, 90));
        const float s = left ? -1 : 1;
        arrow.fill(polygon({{56 + 30 * s, 56}, {56 - 8 * s, 22}, {56 - 8 * s, 90}}), rgb(255, 255, 255));
        // The shaft cannot be mirrored with s as the head is: that would swap the left and right
        // limits, and box finds nothing inside when x0 is greater than x1. Both cases are
        // therefore written out, 24 to 50 mirrored about 56 being 62 to 88.
        arrow.fill(box(left ? 62 : 24, 46, left ? 88 : 50, 66), rgb(255, 255, 255));
        arrow.save(dir / (left ? "arrowLeft.png" : "arrowRight.png"));
    }

    Canvas needle(64, 160);
    needle.fill(circle(32, 128, 22), rgb(60, 60, 80));
    needle.fill(polygon({{32, 4}, {50, 124}, {14, 124}}), rgb(230, 70, 60));
    // The small disc is painted last and covers the base of the pointer at y = 124. Its centre,
    // (32, 128), lies well below the middle of the picture.
    needle.fill(circle(32, 128, 10), rgb(250, 220, 90));
    needle.save(dir / "needle.png");

    Canvas home(112, 112);
    home.fill(circle(56, 56, 52), rgb(255, 255, 255, 0.9f));
    home.fill(circle(56, 56, 46), rgb(240, 150, 80));
    home.fill(polygon({{26, 58}, {56, 28}, {86, 58}}), rgb(255, 255, 255));
    home.fill(box(34, 56, 78, 84), rgb(255, 255, 255));
    // The door looks like an opening because it is painted in the disc's orange; the two colours
    // must stay equal.
    home.fill(box(50, 64, 62, 84, 3), rgb(240, 150, 80));
    home.save(dir / "home.png");

    Canvas trophy(240, 260);
    const Px gold = rgb(245, 190, 40), deep = rgb(205, 140, 20);
    trophy.fill(box(60, 220, 180, 252, 8), rgb(120, 80, 50));
    trophy.fill(box(100, 170, 140, 224), deep);
    // Each handle is a ring, inside the circle of 34 and outside the one of 20. They are painted
    // before the cup, which covers their inner halves.
    trophy.fill([](float x, float y) { return (circle(50, 80, 34)(x, y) && !circle(50, 80, 20)(x, y)) ||
                                              (circle(190, 80, 34)(x, y) && !circle(190, 80, 20)(x, y)); }, deep);
    // The cup is the lower half of an ellipse centred on its rim at y = 24. Cut at 180 instead of
    // running to its tip at 184, it is still about 38 wide there, close to the stem's 40.
    trophy.fill([](float x, float y) { return y >= 24 && ellipse(120, 24, 86, 160)(x, y) && y <= 180; },
                shaded(rgb(255, 235, 130), gold, 96, 60, 120));
    trophy.fill(star(120, 96, 34, 15), rgb(255, 250, 220));
    trophy.save(dir / "trophy.png");
}

}  // namespace

int main(int argc, char** argv) {
    // The two options need exactly one folder after them. Other calls with two arguments fall
    // through to the usage message and exit code 2.
    if (argc == 3 && std::string(argv[1]) == "--songs") {
        std::filesystem::create_directories(argv[2]);
        songScreen(argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--games") {
        std::filesystem::create_directories(argv[2]);
        gamePictures(argv[2]);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_images OUTPUT_FOLDER | "
                             "demo_images --songs OUTPUT_FOLDER | demo_images --games OUTPUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    // Text drawing must be started before digitSheet opens its font. The pictures below are
    // independent of one another, since each function writes its own files from its own canvases.
    if (TTF_Init() != 0) return 1;
    background(dir);
    sun(dir);
    cloud(dir);
    book(dir);
    starPicture(dir);
    signalSheet(dir);
    digitSheet(dir);
    homeButtons(dir);
    canvasPieces(dir);
    TTF_Quit();
    return 0;
}
