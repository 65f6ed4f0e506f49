// Draws the pictures of the demo's presented-answer games as small inked PNGs in one folder:
// fruit (apple, pear, banana), pets (cat, dog), things that go (car, plane, boat), shapes
// (circle, square, triangle, star), balloons (red, blue, green), a fish and a ball, the round
// card every picture stands on, and the listen button's two looks (idle and playing).
//
//   cmake --build build --target demo_games_present && build/demo_games_present content/demo/resources/games/present

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ComicCanvas.h"

namespace {

using namespace comic;
namespace fs = std::filesystem;

// Paints each picture with its own function on a square transparent-or-blank canvas of this size
// and writes it as a PNG into the folder given on the command line. A table in main pairs every
// file name with a painter, and draw supplies the canvas, calls the painter and saves. Painters
// that need more than the canvas, such as the balloon's colours or the button's state, are wrapped
// in small lambdas so that they fit the same table. Shapes painted later cover earlier ones, so
// the order inside a painter matters. The card is a picture of its own here, and no other painter
// draws it.
constexpr int kSize = 300;

// A soft light from the top left: `light` there, `dark` at the far side.
std::function<Px(float, float)> shaded(Px light, Px dark, float cx, float cy, float r) {
    return [=](float x, float y) {
        // The light's centre lies 0.4 r left of and above (cx, cy), and the dark colour is reached
        // 1.8 r away from it. For (150, 170) and r = 110 that means light at (106, 126) and full
        // dark from 198 pixels on. r must not be 0, as it is part of the divisor.
        float t = std::clamp((std::hypot(x - (cx - r * 0.4f), y - (cy - r * 0.4f))) / (1.8f * r), 0.f, 1.f);
        return mix(light, dark, t);
    };
}

void eye(Canvas& c, float x, float y, float r) {
    c.fill(circle(x, y, r), kInk);
    // The glint's size and offset both scale with r: for r = 10 it is a dot of radius 3.5, moved
    // 3.5 pixels left and up.
    c.fill(circle(x - r * 0.35f, y - r * 0.35f, r * 0.35f), rgb(255, 255, 255));
}

void apple(Canvas& c) {
    Shape body = unite(circle(118, 170, 82), circle(182, 170, 82));
    // The two circles meet in a dip at about y = 94 on the middle line. Taking this small circle
    // away deepens it to y = 100, and the stalk, drawn later, starts inside it.
    body = cut(body, circle(150, 78, 22));
    c.inked(body, shaded(rgb(250, 90, 80), rgb(170, 20, 30), 150, 170, 110));
    c.inked(segment(150, 96, 160, 52, 12), rgb(110, 70, 40));
    c.inked(ellipse(196, 66, 34, 16, -25), rgb(90, 180, 70));
}

void pear(Canvas& c) {
    Shape body = unite(circle(150, 196, 76), circle(150, 112, 46));
    body = unite(body, box(118, 110, 182, 200, 30));
    c.inked(body, shaded(rgb(220, 230, 110), rgb(140, 160, 40), 150, 170, 100));
    c.inked(segment(150, 70, 142, 36, 11), rgb(110, 70, 40));
    c.inked(ellipse(176, 52, 26, 12, -20), rgb(90, 180, 70));
}

void banana(Canvas& c) {
    // A crescent: a disc with the same disc a little higher taken out, thick in the middle and
    // thin at the tips, with a stalk at one tip.
    Shape body = cut(circle(150, 110, 140), circle(150, 50, 140));
    // Both discs have radius 140 and lie 60 pixels apart, so the fruit is 60 thick in the middle,
    // from y = 190 to 250. Their edges cross at y = 80, near x = 13 and 287, which is why the
    // stalk and the dark tip are placed close to those points.
    c.inked(body, shaded(rgb(255, 238, 120), rgb(225, 175, 30), 110, 230, 140));
    c.fill(arc(150, 110, 118, 4, 40, 140), rgb(230, 185, 40, 0.9f));
    c.inked(segment(270, 84, 286, 60, 12), rgb(120, 90, 40), 3);
    c.fill(circle(16, 84, 6), rgb(90, 60, 30));
}

void cat(Canvas& c) {
    c.inked(ellipse(150, 232, 80, 52), rgb(250, 170, 80));
    c.inked(polygon({{84, 108}, {98, 40}, {138, 86}}), rgb(250, 170, 80));
    c.inked(polygon({{216, 108}, {202, 40}, {162, 86}}), rgb(250, 170, 80));
    // The head follows the body and the ears and covers the places where they join it.
    c.inked(circle(150, 132, 70), rgb(250, 170, 80));
    eye(c, 124, 122, 10);
    eye(c, 176, 122, 10);
    c.inked(polygon({{140, 148}, {160, 148}, {150, 160}}), rgb(240, 110, 130), 2);
    // On each side two whiskers start at different heights, y = 142 and 156, and meet at 156 near
    // the nose, so they fan out. The right side mirrors the left about x = 150: 80 becomes 220 and
    // 126 becomes 174.
    for (float dy : {-8.f, 6.f}) {
        c.fill(segment(80, 150 + dy, 126, 156, 3), kInk);
        c.fill(segment(220, 150 + dy, 174, 156, 3), kInk);
    }
}

void dog(Canvas& c) {
    c.inked(ellipse(150, 236, 82, 50), rgb(200, 150, 100));
    c.inked(circle(150, 130, 72), rgb(220, 175, 120));
    // These ears hang over the sides of the head, so they are drawn after it, the other way round
    // from the cat's. Their opposite tilts, 15 and -15, mirror each other.
    c.inked(ellipse(84, 128, 22, 50, 15), rgb(130, 85, 50));
    c.inked(ellipse(216, 128, 22, 50, -15), rgb(130, 85, 50));
    eye(c, 126, 118, 10);
    eye(c, 174, 118, 10);
    c.inked(ellipse(150, 156, 30, 22), rgb(245, 225, 200), 3);
    c.fill(ellipse(150, 146, 12, 9), kInk);
    c.inked(ellipse(150, 182, 10, 14), rgb(240, 100, 120), 2);
}

void car(Canvas& c) {
    c.inked(box(30, 140, 270, 220, 24), rgb(60, 140, 230));
    c.inked(box(80, 86, 220, 156, 30), rgb(60, 140, 230));
    c.inked(box(98, 100, 145, 146, 8), rgb(200, 235, 255), 3);
    c.inked(box(155, 100, 202, 146, 8), rgb(200, 235, 255), 3);
    for (float x : {86.f, 214.f}) {
        c.inked(circle(x, 222, 32), rgb(60, 60, 70));
        c.inked(circle(x, 222, 12), rgb(200, 200, 210), 3);
    }
    c.inked(circle(256, 166, 9), rgb(255, 230, 120), 2);
}

void plane(Canvas& c) {
    c.inked(polygon({{120, 150}, {200, 150}, {130, 260}, {100, 260}}), rgb(200, 60, 60));
    c.inked(polygon({{120, 150}, {200, 150}, {130, 40}, {100, 40}}), rgb(200, 60, 60));
    // The fuselage follows both wings and hides their roots, which meet on its middle line at y =
    // 150. The wings mirror each other about that line, with tips at 40 and 260.
    c.inked(ellipse(150, 150, 128, 30), rgb(240, 240, 245));
    c.inked(polygon({{36, 150}, {22, 96}, {50, 96}, {72, 140}}), rgb(200, 60, 60));
    for (float x : {150.f, 180.f, 210.f}) c.inked(circle(x, 142, 8), rgb(120, 190, 240), 2);
}

void boat(Canvas& c) {
    c.inked(polygon({{30, 196}, {270, 196}, {230, 252}, {70, 252}}), rgb(170, 100, 50));
    c.inked(segment(150, 56, 150, 196, 10), rgb(110, 70, 40));
    // The sails' straight edges are at x = 158 and 142, 8 pixels either side of the mast's middle.
    // The mast is 10 wide, so a narrow gap stays on both sides.
    c.inked(polygon({{158, 60}, {158, 180}, {250, 180}}), rgb(255, 255, 255));
    c.inked(polygon({{142, 80}, {142, 180}, {70, 180}}), rgb(255, 200, 80));
    c.fill(box(10, 262, 290, 274, 6), rgb(90, 170, 230));
}

void shapeCircle(Canvas& c) { c.inked(circle(150, 150, 110), shaded(rgb(120, 200, 255), rgb(30, 100, 200), 150, 150, 110), 6); }
void shapeSquare(Canvas& c) { c.inked(box(50, 50, 250, 250, 10), shaded(rgb(140, 230, 130), rgb(40, 140, 50), 150, 150, 110), 6); }
void shapeTriangle(Canvas& c) {
    c.inked(polygon({{150, 34}, {270, 250}, {30, 250}}), shaded(rgb(255, 160, 120), rgb(210, 70, 40), 150, 170, 110), 6);
}
void shapeStar(Canvas& c) { c.inked(star(150, 160, 130, 55), shaded(rgb(255, 240, 120), rgb(240, 170, 20), 150, 160, 120), 6); }

// The string and knot come first, so the balloon covers their upper ends. The dark colour serves
// twice, for the knot and for the shaded side, which keeps the two matched.
void balloon(Canvas& c, Px light, Px dark) {
    c.fill(segment(150, 214, 160, 290, 4), kInk);
    c.inked(polygon({{140, 222}, {160, 222}, {150, 206}}), dark, 3);
    c.inked(ellipse(150, 120, 84, 100), shaded(light, dark, 150, 120, 100));
    c.fill(ellipse(118, 84, 14, 24, 25), rgb(255, 255, 255, 0.7f));
}

void fish(Canvas& c) {
    c.inked(polygon({{70, 150}, {24, 100}, {24, 200}}), rgb(250, 130, 40));
    c.inked(ellipse(160, 150, 110, 70), shaded(rgb(255, 180, 80), rgb(230, 100, 20), 160, 150, 100));
    c.inked(arc(150, 150, 40, 6, -60, 60), rgb(230, 100, 20), 2);
    eye(c, 218, 136, 11);
}

void ball(Canvas& c) {
    c.inked(circle(150, 150, 110), rgb(255, 255, 255), 5);
    // Intersecting each band with the ball's circle gives it round ends. The second band lies over
    // the first where they cross, and the yellow disc then covers most of that crossing.
    c.fill(intersect(circle(150, 150, 110), box(40, 120, 260, 180)), rgb(230, 60, 60));
    c.fill(intersect(circle(150, 150, 110), box(120, 40, 180, 260)), rgb(60, 120, 230));
    c.inked(circle(150, 150, 28), rgb(255, 220, 60), 3);
}

// The card under every picture.
void card(Canvas& c) {
    // The faint shadow is 4 pixels larger than the disc and 6 lower. Its top at y = 12 stays
    // hidden under the disc, whose top is at 10, and it shows below, down to y = 300. That is the
    // canvas's edge, so it has no room to grow.
    c.fill(circle(150, 156, 144), rgb(0, 0, 0, 0.12f));
    c.inked(circle(150, 150, 140), rgb(255, 252, 240), 5);
}

// The listen button: a loudspeaker on a round button; playing, it is lit and sends out waves.
void speaker(Canvas& c, bool playing) {
    const Px face = playing ? rgb(255, 200, 60) : rgb(120, 190, 250);
    c.inked(circle(150, 150, 120), face, 6);
    // The box and the cone are united so that one outline goes round the whole loudspeaker.
    c.inked(unite(box(76, 120, 126, 180, 6), polygon({{116, 150}, {176, 86}, {176, 214}})), rgb(255, 255, 255), 5);
    const int waves = playing ? 3 : 1;
    // The waves have radii 26, 48 and 70 about the cone's mouth at x = 176. The third reaches
    // about x = 250, inside the button's edge at 270; a fourth, of radius 92, would cross it.
    for (int i = 0; i < waves; ++i) c.inked(arc(176, 150, 26.f + 22.f * static_cast<float>(i), 9, -50, 50), rgb(255, 255, 255), 3);
}

// Takes a std::function because the table holds both plain functions and lambdas. Each call makes
// a new canvas, so nothing carries over from one picture to the next.
bool draw(const fs::path& dir, const std::string& name, const std::function<void(Canvas&)>& paint) {
    Canvas c(kSize, kSize);
    paint(c);
    return c.save(dir / (name + ".png"));
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when the folder cannot be made or a picture cannot
// be saved, and 0 when all are written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const std::pair<const char*, std::function<void(Canvas&)>> pictures[] = {
        {"apple", apple},
        {"pear", pear},
        {"banana", banana},
        {"cat", cat},
        {"dog", dog},
        {"car", car},
        {"plane", plane},
        {"boat", boat},
        {"circle", shapeCircle},
        {"square", shapeSquare},
        {"triangle", shapeTriangle},
        {"star", shapeStar},
        {"balloon_red", [](Canvas& c) { balloon(c, rgb(255, 110, 110), rgb(200, 20, 30)); }},
        {"balloon_blue", [](Canvas& c) { balloon(c, rgb(120, 180, 255), rgb(30, 80, 200)); }},
        {"balloon_green", [](Canvas& c) { balloon(c, rgb(140, 230, 120), rgb(40, 150, 50)); }},
        {"fish", fish},
        {"ball", ball},
        {"card", card},
        {"listen", [](Canvas& c) { speaker(c, false); }},
        {"listen_playing", [](Canvas& c) { speaker(c, true); }},
    };
    bool ok = true;
    // draw stands before && ok on purpose: with the two swapped, the first failure would
    // short-circuit the rest and leave the later pictures undrawn.
    for (const auto& [name, paint] : pictures) ok = draw(dir, name, paint) && ok;
    return ok ? 0 : 1;
}
