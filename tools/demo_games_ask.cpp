// Draws the pictures of the demo's ask-and-pick games, each object on a rounded card, as small
// PNGs in one folder:
//   chapter 1, game 2: the shapes (circle, square, star, triangle, heart);
//   chapter 6, game 1: the dungeon's things (key, torch, sword, shield, chest);
//   chapter 9, game 1: what moves people (aeroplane, car, helicopter, ship);
//   chapter 10, game 1: the places of a map (mountain, forest, desert, sea, town);
//   chapter 10, game 2: the Vikings' things (helmet, round shield, axe, oar, longship).
//
//   cmake --build build --target demo_games_ask && build/demo_games_ask content/demo/resources/games/ask

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ComicCanvas.h"

namespace {

using namespace comic;
namespace fs = std::filesystem;

// Side of every picture in pixels. Most coordinates below are plain numbers laid out for 280, so
// changing this moves the card and what uses kMid but leaves the rest behind.
constexpr int kSize = 280;
constexpr float kMid = kSize / 2.0f;

// Spans 14 to 266 on both axes. With the 6-pixel rim that picture adds, the card ends at 8 and
// 272, which leaves a transparent margin. Scenes also use this shape as a mask to stay within the
// rounded corners.
Shape cardInside() { return box(14, 14, kSize - 14, kSize - 14, 26); }

// A picture: the card, what `draw` puts on it, saved as <name>.png.
void picture(const fs::path& dir, const std::string& name, Px card,
             const std::function<void(Canvas&)>& draw) {
    Canvas c(kSize, kSize);
    // The canvas starts transparent and each part is blended over what is there, so the card has
    // to come before draw. The same rule orders the parts within each picture: later ones cover
    // earlier ones.
    c.inked(cardInside(), card, 6);
    draw(c);
    c.save(dir / (name + ".png"));
}

// The card's inside filled with a scene (the map's places).
void ground(Canvas& c, const std::function<Px(float, float)>& colour) { c.fill(cardInside(), colour); }

// At scale 1 the heart reaches 78 to each side, 64 up and 82 down from its centre. The triangle's
// upper corners lie about 42.4 from the lobe centres, against a radius of 42, so the outline
// passes from lobe to point almost without a step.
Shape heart(float cx, float cy, float s) {
    Shape lobes = unite(circle(cx - 36 * s, cy - 22 * s, 42 * s), circle(cx + 36 * s, cy - 22 * s, 42 * s));
    // Joining the parts before inking gives one rim around the whole; inking them one by one would
    // draw lines across the inside.
    return unite(lobes, polygon({{cx - 76 * s, cy - 8 * s}, {cx + 76 * s, cy - 8 * s}, {cx, cy + 82 * s}}));
}

// Reflects about the middle of the canvas by sampling at kSize - x, so a point at x 30 appears at
// 250. Distances are unchanged, so ink keeps its width. The shape is captured by value and may
// outlive the argument.
Shape mirrorX(Shape s) {
    return [s](float x, float y) { return s(kSize - x, y); };
}

// --- chapter 1: shapes ----------------------------------------------------------------------------

void shapes(const fs::path& dir) {
    const Px card = rgb(255, 252, 240);
    picture(dir, "circle", card, [](Canvas& c) { c.inked(circle(kMid, kMid, 82), rgb(232, 72, 64), 5); });
    picture(dir, "square", card, [](Canvas& c) { c.inked(box(62, 62, 218, 218, 10), rgb(64, 128, 230), 5); });
    picture(dir, "star", card, [](Canvas& c) {
        // A five-pointed star reaches 104 up but only about 84 down (104 times cos 36°), so
        // lowering its centre by 10 makes it span 46 to 234, evenly around 140.
        c.inked(star(kMid, kMid + 10, 104, 44), rgb(255, 205, 40), 5);
        c.fill(circle(kMid - 22, kMid + 4, 7), kInk);
        c.fill(circle(kMid + 22, kMid + 4, 7), kInk);
        // Angles grow from the right towards the bottom because y points down, so 20 to 160 passes
        // through the lowest point and makes a smile.
        c.fill(arc(kMid, kMid + 16, 18, 5, 20, 160), kInk);
    });
    picture(dir, "triangle", card, [](Canvas& c) {
        // The fill has sharp corners but the ink is rounded there, since the rim is everything
        // within 5 pixels of the shape.
        c.inked(polygon({{kMid, 48}, {232, 222}, {48, 222}}), rgb(70, 185, 90), 5);
    });
    picture(dir, "heart", card, [](Canvas& c) { c.inked(heart(kMid, kMid, 1.0f), rgb(240, 96, 160), 5); });
}

// --- chapter 6: the dungeon -----------------------------------------------------------------------

void dungeon(const fs::path& dir) {
    const Px card = rgb(236, 226, 206);
    const Px gold = rgb(245, 192, 50), iron = rgb(190, 196, 206), wood = rgb(160, 100, 50);
    // The drawing functions can capture the colours by reference because picture calls them before
    // it returns.
    picture(dir, "key", card, [&](Canvas& c) {
        Shape key =
            unite(cut(circle(88, kMid, 48), circle(88, kMid, 22)), box(128, kMid - 11, 236, kMid + 11, 4));
        // The teeth start at the shaft's middle line, so they overlap it and the joined key has no
        // gaps. Ink also grows into the ring's hole, narrowing its radius from 22 to 17.
        key = unite(key, unite(box(198, kMid, 214, kMid + 44, 3), box(168, kMid, 182, kMid + 34, 3)));
        c.inked(key, gold, 5);
    });
    picture(dir, "torch", card, [&](Canvas& c) {
        c.inked(polygon({{118, 128}, {162, 128}, {152, 242}, {128, 242}}), wood, 5);
        // The collar covers the top of the handle at y 128, and the flame drawn next covers the
        // collar's middle.
        c.inked(box(110, 118, 170, 138, 6), iron, 4);
        c.inked(unite(ellipse(kMid, 84, 38, 56), circle(kMid, 104, 34)), rgb(245, 110, 40), 4);
        c.fill(unite(ellipse(kMid, 96, 20, 34), circle(kMid, 110, 18)), rgb(255, 224, 90));
    });
    picture(dir, "sword", card, [&](Canvas& c) {
        c.inked(polygon({{kMid, 30}, {156, 56}, {156, 176}, {124, 176}, {124, 56}}), iron, 5);
        c.fill(box(137, 60, 143, 170), rgb(235, 240, 248));
        // The guard hides the flat end of the blade at 176; the pommel below likewise covers the
        // end of the grip at 236.
        c.inked(box(90, 174, 190, 194, 8), gold, 5);
        c.inked(box(128, 194, 152, 236, 4), wood, 5);
        c.inked(circle(kMid, 242, 13), gold, 4);
    });
    picture(dir, "shield", card, [&](Canvas& c) {
        Shape shield = polygon({{66, 52}, {214, 52}, {214, 138}, {kMid, 240}, {66, 138}});
        c.inked(shield, rgb(48, 96, 190), 6);
        // The cross is clipped to the shield, so its upright narrows with the point at the bottom
        // and the ink rim stays uncovered.
        c.fill(intersect(shield, unite(box(128, 52, 152, 240), box(66, 104, 214, 128))), gold);
    });
    picture(dir, "chest", card, [&](Canvas& c) {
        c.inked(box(46, 128, 234, 226, 10), wood, 5);
        // The box keeps only the part of the ellipse above y 130, giving a domed lid from 46 to
        // 234, as wide as the body. The gold band drawn next hides the seam.
        c.inked(intersect(ellipse(kMid, 130, 94, 62), box(40, 60, 240, 130)), rgb(180, 118, 60), 5);
        c.inked(box(46, 122, 234, 138), gold, 3);
        c.inked(box(124, 124, 156, 164, 5), gold, 4);
        c.fill(circle(kMid, 140, 5), kInk);
        // The two middle coins sit at y 58 and the outer ones at 70, which follows the curve of
        // the lid. Comparing floats with == is exact here because the values are small whole
        // numbers.
        for (float x : {70.f, 110.f, 150.f, 190.f})
            c.inked(circle(x, 66 + (x == 110 || x == 150 ? -8 : 4), 13), gold, 3);
    });
}

// --- chapter 9: what moves people -----------------------------------------------------------------

void vehicles(const fs::path& dir) {
    const Px card = rgb(232, 244, 255);
    const Px glass = rgb(170, 220, 250), tyre = rgb(50, 50, 60);
    picture(dir, "plane", card, [&](Canvas& c) {
        // This wing and the tail go under the body, which hides their roots; the other wing is
        // drawn last and lies over it.
        c.inked(polygon({{120, 134}, {168, 134}, {128, 228}, {100, 228}}), rgb(200, 60, 60), 4);
        c.inked(polygon({{38, 140}, {70, 140}, {58, 88}, {40, 88}}), rgb(200, 60, 60), 4);
        // The small circle ends at 244 like the ellipse does, but is rounder there and gives a
        // blunter nose.
        c.inked(unite(ellipse(kMid, 140, 104, 26), circle(232, 140, 12)), rgb(245, 245, 250), 5);
        for (float x : {150.f, 178.f, 206.f}) c.fill(circle(x, 136, 7), glass);
        c.inked(polygon({{124, 142}, {164, 142}, {122, 70}, {100, 70}}), rgb(220, 70, 70), 4);
    });
    picture(dir, "car", card, [&](Canvas& c) {
        c.inked(box(80, 86, 196, 146, 24), rgb(230, 60, 60), 5);
        c.fill(box(94, 98, 134, 136, 8), glass);
        c.fill(box(144, 98, 184, 136, 8), glass);
        // Drawn after the cabin, so the body covers the cabin's lower edge and the bottom of the
        // windows.
        c.inked(box(34, 130, 246, 196, 20), rgb(230, 60, 60), 5);
        c.fill(circle(238, 150, 8), rgb(255, 230, 120));
        for (float x : {86.f, 194.f}) {
            c.inked(circle(x, 198, 27), tyre, 4);
            c.fill(circle(x, 198, 10), rgb(200, 200, 210));
        }
    });
    picture(dir, "helicopter", card, [&](Canvas& c) {
        c.inked(box(170, 134, 252, 152, 8), rgb(250, 190, 40), 4);
        c.inked(circle(246, 132, 18), rgb(250, 190, 40), 4);
        c.inked(segment(70, 228, 190, 228, 10), tyre, 3);
        // The struts begin at y 188, inside the cabin drawn next, so only their lower parts show.
        c.inked(unite(segment(96, 188, 90, 228, 8), segment(160, 188, 166, 228, 8)), tyre, 3);
        c.inked(ellipse(124, 152, 76, 50), rgb(250, 190, 40), 5);
        // Clipping the glass to the cabin makes its front edge follow the cabin's outline.
        c.fill(intersect(ellipse(124, 152, 76, 50), ellipse(90, 140, 34, 28)), glass);
        c.inked(box(118, 78, 132, 104, 3), tyre, 3);
        c.inked(segment(34, 74, 216, 74, 10), tyre, 3);
    });
    picture(dir, "ship", card, [&](Canvas& c) {
        // The box runs to the canvas edge and the mask trims it, so the water fills the card's
        // rounded lower corners exactly.
        c.fill(intersect(cardInside(), box(0, 200, kSize, kSize)), rgb(90, 160, 230));
        c.inked(box(150, 62, 178, 122, 3), rgb(230, 70, 60), 4);
        c.inked(box(86, 112, 198, 166, 6), rgb(250, 250, 250), 5);
        for (float x : {104.f, 134.f, 164.f}) c.fill(circle(x, 138, 9), glass);
        c.inked(polygon({{30, 164}, {250, 164}, {214, 222}, {66, 222}}), rgb(40, 70, 150), 5);
        // From 200 to 340 the arc passes through 270, which is up when y points down, so these are
        // crests, the reverse of the star's smile.
        for (float x : {40.f, 110.f, 180.f}) c.fill(arc(x + 20, 240, 22, 6, 200, 340), rgb(235, 245, 255));
    });
}

// --- chapter 10, game 1: places of a map ----------------------------------------------------------

void places(const fs::path& dir) {
    const Px card = rgb(250, 246, 230);
    // The blend factor is y / kSize, so the colour runs from deep blue at the top to pale at the
    // bottom; x plays no part.
    auto sky = [](float, float y) { return mix(rgb(150, 205, 250), rgb(225, 242, 255), y / kSize); };
    picture(dir, "mountain", card, [&](Canvas& c) {
        ground(c, sky);
        c.inked(intersect(cardInside(), polygon({{20, 230}, {110, 70}, {200, 230}})), rgb(140, 140, 160), 4);
        // The right foot at 270 passes the mask's edge at 266 and is cut there. Its 4 pixels of
        // ink then fall within the card's own 6-pixel rim.
        c.inked(intersect(cardInside(), polygon({{110, 230}, {190, 100}, {270, 230}})), rgb(120, 120, 140),
                4);
        // The cap's outer corners sit on the slopes: 46 below the peak the mountain extends 46 *
        // 90 / 160, about 26, to each side, hence 84 and 136. Moving a peak means recomputing its
        // cap.
        c.fill(polygon({{110, 70}, {136, 116}, {120, 108}, {110, 122}, {98, 108}, {84, 116}}),
               rgb(255, 255, 255));
        c.fill(polygon({{190, 100}, {210, 134}, {198, 128}, {190, 140}, {180, 128}, {170, 134}}),
               rgb(255, 255, 255));
        // Painted last to hide the mountains' inked bottom edge at 230.
        c.fill(intersect(cardInside(), box(0, 224, kSize, kSize)), rgb(110, 185, 85));
    });
    picture(dir, "forest", card, [&](Canvas& c) {
        ground(c, sky);
        c.fill(intersect(cardInside(), box(0, 210, kSize, kSize)), rgb(110, 185, 85));
        // The larger middle tree comes last so that it stands in front of the other two.
        for (auto [x, s] : {std::pair{70.f, 0.85f}, {210, 0.85f}, {140, 1.05f}}) {
            c.inked(box(x - 9 * s, 180, x + 9 * s, 232, 2), rgb(140, 90, 45), 3);
            // All crowns end at y 190, over the trunk's top at 180. The smaller scale lowers the
            // tip from 52 to 76.
            c.inked(polygon({{x, 52 + (1.05f - s) * 120}, {x + 50 * s, 190}, {x - 50 * s, 190}}),
                    rgb(40, 140, 70), 4);
        }
    });
    picture(dir, "desert", card, [&](Canvas& c) {
        ground(c, [](float, float y) { return mix(rgb(255, 200, 120), rgb(255, 236, 190), y / kSize); });
        c.inked(circle(206, 78, 30), rgb(255, 220, 60), 3);
        // Each dune is the top of a large ellipse centred low on the card; the mask removes what
        // passes the card's edge.
        c.inked(intersect(cardInside(), ellipse(70, 250, 140, 70)), rgb(240, 190, 100), 3);
        c.inked(intersect(cardInside(), ellipse(230, 262, 130, 60)), rgb(230, 175, 85), 3);
        Shape cactus =
            unite(box(100, 100, 124, 214, 12), unite(box(70, 130, 90, 176, 10), box(134, 116, 154, 160, 10)));
        // The crossbars bridge the 10-pixel gaps between the trunk and the upright arms, which
        // would otherwise float beside it.
        cactus = unite(cactus, unite(box(70, 160, 112, 176, 8), box(112, 146, 154, 162, 8)));
        c.inked(cactus, rgb(70, 160, 80), 4);
    });
    picture(dir, "sea", card, [&](Canvas& c) {
        ground(c, [](float, float y) { return mix(rgb(60, 140, 220), rgb(30, 90, 180), y / kSize); });
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col) {
                // Odd rows shift by 40, half the spacing: row 0 has crests at 60, 140 and 220, row
                // 1 at 100, 180 and 260. The last of these would leave the card, hence the mask.
                float x = 60.f + 80 * col + (row % 2) * 40, y = 70.f + 50 * row;
                c.fill(intersect(cardInside(), arc(x, y, 24, 7, 200, 340)), rgb(225, 240, 255));
            }
        c.inked(polygon({{130, 150}, {130, 70}, {182, 150}}), rgb(255, 255, 255), 3);
        c.inked(polygon({{96, 156}, {196, 156}, {178, 180}, {112, 180}}), rgb(200, 80, 60), 3);
    });
    picture(dir, "town", card, [&](Canvas& c) {
        ground(c, sky);
        c.fill(intersect(cardInside(), box(0, 226, kSize, kSize)), rgb(150, 150, 150));
        // x0 and x1 are the walls and y0 is the roof line; the bottom is the same for every house.
        struct House {
            float x0, y0, x1;
            Px colour;
        };
        for (const House& h : {House{30, 120, 92, rgb(240, 170, 80)}, House{96, 64, 170, rgb(120, 170, 220)},
                               House{174, 140, 250, rgb(230, 110, 110)}}) {
            c.inked(box(h.x0, h.y0, h.x1, 228, 3), h.colour, 4);
            // Windows are 14 by 18. A row must start above 204, so it ends above the base at 228,
            // and a column needs 16 free pixels before the right wall. The first house gets
            // columns at 40 and 64 and rows at 136 and 170, four windows in all.
            for (float y = h.y0 + 16; y < 204; y += 34)
                for (float x = h.x0 + 10; x + 16 < h.x1; x += 24)
                    c.fill(box(x, y, x + 14, y + 18, 2), rgb(255, 240, 150));
        }
    });
}

// --- chapter 10, game 2: the Vikings --------------------------------------------------------------

void vikings(const fs::path& dir) {
    const Px card = rgb(240, 236, 226);
    const Px iron = rgb(185, 192, 204), wood = rgb(170, 110, 55), horn = rgb(250, 240, 210);
    picture(dir, "helmet", card, [&](Canvas& c) {
        Shape hornL = polygon({{84, 128}, {40, 98}, {30, 46}, {56, 80}, {96, 104}});
        // The horns come first because their roots lie inside the dome, which then covers them.
        c.inked(unite(hornL, mirrorX(hornL)), horn, 4);
        c.inked(intersect(circle(kMid, 170, 84), box(40, 60, 240, 170)), iron, 5);
        // The band covers the flat cut of the dome at y 170.
        c.inked(box(50, 160, 230, 186, 8), rgb(200, 150, 70), 4);
        c.inked(box(130, 170, 150, 226, 4), iron, 4);
    });
    picture(dir, "roundshield", card, [&](Canvas& c) {
        c.inked(circle(kMid, kMid, 104), wood, 6);
        // Plank lines are full-height strips cut to the disc, placed 18 and 52 from the centre on
        // both sides.
        for (float x : {88.f, 122.f, 158.f, 192.f})
            c.fill(intersect(circle(kMid, kMid, 98), box(x - 2, 0, x + 2, kSize)), rgb(120, 70, 30));
        // Paints a ring from radius 84 to 98 over the plank ends and leaves 6 pixels of wood
        // outside it.
        c.fill(intersect(circle(kMid, kMid, 98), cut(circle(kMid, kMid, 98), circle(kMid, kMid, 84))),
               rgb(200, 60, 50));
        c.inked(circle(kMid, kMid, 26), iron, 4);
    });
    picture(dir, "axe", card, [&](Canvas& c) {
        c.inked(segment(92, 240, 176, 52, 18), wood, 4);
        c.inked(polygon({{150, 70}, {222, 40}, {236, 126}, {172, 112}}), iron, 5);
        c.fill(segment(224, 48, 234, 116, 4), rgb(240, 245, 250));
    });
    picture(dir, "oar", card, [&](Canvas& c) {
        c.inked(segment(64, 236, 170, 88, 16), wood, 4);
        // The turn of 35 degrees lines the blade up with the shaft, which leans about 35.6 degrees
        // from upright (106 across, 148 up).
        c.inked(ellipse(196, 62, 30, 58, 35), rgb(190, 130, 65), 5);
        c.inked(segment(52, 252, 76, 220, 20), rgb(130, 80, 40), 3);
    });
    picture(dir, "longship", card, [&](Canvas& c) {
        c.fill(intersect(cardInside(), box(0, 214, kSize, kSize)), rgb(80, 150, 220));
        c.inked(box(136, 44, 146, 176, 2), wood, 3);
        c.inked(box(84, 56, 198, 150, 6), rgb(250, 250, 245), 4);
        for (float x : {84.f, 122.f, 160.f}) c.fill(box(x + 4, 60, x + 20, 146), rgb(210, 50, 50));
        Shape hull = polygon({{24, 176}, {256, 176}, {222, 222}, {58, 222}});
        // The posts at the two ends mirror each other, 30 with 250 and 22 with 258, and are joined
        // to the hull before inking to share its outline.
        hull = unite(hull, unite(segment(30, 180, 22, 120, 14), segment(250, 180, 258, 120, 14)));
        c.inked(hull, wood, 5);
        // The shields sit at x - 10, from 60 to 220 in steps of 40. The test uses x before the
        // shift, so 110 and 190 turn the second and fourth yellow.
        for (float x : {70.f, 110.f, 150.f, 190.f, 230.f})
            c.inked(circle(x - 10, 190, 13), x == 110 || x == 190 ? rgb(250, 200, 60) : rgb(200, 60, 50), 3);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_games_ask OUTPUT_FOLDER\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    // An existing folder is no error, but the call then returns false, so success is judged by ec
    // and not by the result.
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_games_ask: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // The groups share one folder and use 24 different names; a new picture needs an unused one,
    // or it would replace another.
    shapes(dir);
    dungeon(dir);
    vehicles(dir);
    places(dir);
    vikings(dir);
    return 0;
}
