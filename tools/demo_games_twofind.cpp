// Draws the pictures of the demo's two-choice games (cap4game2: things of space or not, cap5game2:
// what is worn at the carnival or not, cap9game2: things that fly or not) and of its
// listen-and-find games (cap2game2: toys, cap5game1: vegetables), each on a round card, and the
// listen button's two looks, as small PNGs.
//
//   cmake --build build --target demo_games_twofind
//   build/demo_games_twofind content/demo/resources/games/twofind

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ComicCanvas.h"

namespace {

using namespace comic;

// Writes twenty-six card pictures of 240 by 240 pixels and two button pictures of 120 by 120 into
// the folder named on the command line. The main function walks a table of file name, ground
// colour and drawing function; for each row it makes a new canvas, lets card() lay the ground and
// then calls the drawing function, whose fixed coordinates assume that ground. Inside a drawing
// function the order of calls is the order of painting, from back to front. The listen button is
// drawn apart, without a card. The results of saving are gathered in one flag that becomes the
// exit code.
const float kPi = static_cast<float>(M_PI);

// A round card with a soft shadow, the ground of every picture.
void card(Canvas& c, Px ground) {
    // The shadow is the white card's own square moved 6 right and 10 down. It has to come first,
    // so that the card hides it except for a strip at the right and bottom; it ends at 238, still
    // inside the 240 pixels.
    c.fill(box(14, 18, 234, 238, 34), rgb(0, 0, 0, 0.18f));
    c.fill(box(8, 8, 228, 228, 34), rgb(255, 255, 255));
    // The ground is inset by 8 on each side, which leaves the white rim. It runs from 16 to 220,
    // so its middle is 118 and not 120; motifs are centred on 118 for that reason.
    c.fill(box(16, 16, 220, 220, 28), ground);
}
// Returns a colour function for a round gradient: light at (cx, cy), dark from the distance r
// outwards. With centre (96, 96) and r = 80, the point (136, 96) is 40 away and gets an even mix.
// The values are captured by copy, so the result outlives the call; r must not be zero.
auto shaded(Px light, Px dark, float cx, float cy, float r) {
    return [=](float x, float y) { return mix(light, dark, std::min(1.f, std::hypot(x - cx, y - cy) / r)); };
}

// --- space, and what is not ----------------------------------------------------------------------

void rocket(Canvas& c) {
    // Fins and flame are painted before the hull, which then covers their inner edges: this fin
    // reaches x = 96 while the hull starts at 82.
    c.inked(polygon({{80, 150}, {58, 196}, {96, 176}}), rgb(220, 60, 60));
    c.inked(polygon({{156, 150}, {178, 196}, {140, 176}}), rgb(220, 60, 60));
    c.inked(polygon({{100, 176}, {118, 214}, {136, 176}}), rgb(255, 170, 40));
    c.inked(unite(ellipse(118, 112, 36, 80), box(82, 112, 154, 180, 6)),
            shaded(rgb(250, 250, 255), rgb(180, 190, 210), 104, 90, 90));
    // The nose is the hull's own ellipse kept down to y = 62, so its edge falls exactly on the
    // hull's. If the hull's ellipse moves, this one must move with it.
    c.inked(intersect(ellipse(118, 112, 36, 80), box(60, 20, 180, 62)), rgb(220, 60, 60));
    c.inked(circle(118, 110, 17), rgb(140, 200, 250));
}
void planet(Canvas& c) {
    // The end angle runs past 360 so that the sweep is one unbroken 220 degrees. The planet's
    // disc, painted next, hides the part that passes behind it.
    c.inked(arc(118, 120, 82, 12, 160, 380), rgb(240, 200, 120));  // the ring behind
    c.inked(circle(118, 118, 56), shaded(rgb(255, 170, 120), rgb(210, 90, 60), 96, 96, 80));
    c.fill(ellipse(104, 98, 26, 8, -15), rgb(255, 215, 170, 0.8f));
    c.fill(ellipse(128, 138, 30, 7, -15), rgb(190, 80, 50, 0.7f));
    // The near side of the ring is a tilted ellipse kept from y = 124 downwards. It is painted
    // after the disc so that it passes in front, while the arc above stays behind.
    c.inked(intersect(ellipse(118, 124, 92, 22, -15), box(20, 124, 220, 220)), rgb(250, 215, 140));
}
void moon(Canvas& c) {
    // The crescent is a disc of 70 with a disc of 62 taken away, whose centre lies about 39 up and
    // to the right. At its thickest it measures 70 + 39 - 62, about 47.
    c.inked(cut(circle(118, 118, 70), circle(150, 96, 62)), shaded(rgb(255, 245, 190), rgb(235, 200, 90), 80, 110, 90));
    // The craters have to stay clear of the cut-out. This one is about 74 from the cut-out's
    // centre, and 62 + 8 is 70, so 4 pixels remain.
    c.fill(circle(84, 130, 8), rgb(220, 185, 90));
    c.fill(circle(100, 170, 6), rgb(220, 185, 90));
    // The first element spells out std::pair to give the list its type; the bare braces after it
    // are converted to that type.
    for (auto [x, y] : {std::pair{170.f, 160.f}, {186.f, 60.f}, {60.f, 52.f}}) c.fill(star(x, y, 12, 5), rgb(255, 235, 140));
}
void car(Canvas& c) {
    c.inked(unite(box(36, 110, 204, 160, 16), box(70, 70, 168, 120, 20)), rgb(60, 130, 220));
    c.inked(box(84, 80, 114, 110, 6), rgb(200, 235, 255));
    c.inked(box(124, 80, 156, 110, 6), rgb(200, 235, 255));
    for (float x : {78.f, 162.f}) {
        c.inked(circle(x, 162, 22), rgb(50, 50, 60));
        c.fill(circle(x, 162, 9), rgb(190, 190, 200));
    }
    c.fill(box(188, 122, 202, 134, 4), rgb(255, 230, 120));
}
void house(Canvas& c) {
    c.inked(box(58, 108, 178, 200, 4), rgb(250, 220, 160));
    // The roof starts 6 below the top of the walls and is painted later, so it hides their upper
    // edge. It overhangs them by 18 on both sides.
    c.inked(polygon({{40, 114}, {118, 44}, {196, 114}}), rgb(200, 70, 60));
    c.inked(box(100, 140, 136, 200, 4), rgb(150, 90, 50));
    c.inked(box(66, 126, 92, 152, 3), rgb(170, 220, 250));
    c.inked(box(146, 126, 172, 152, 3), rgb(170, 220, 250));
}
void tree(Canvas& c) {
    c.inked(box(106, 130, 130, 206, 4), rgb(140, 90, 50));
    // The three circles are joined before inking so that the foliage is treated as one shape, with
    // one outline and one gradient, rather than as three separate discs.
    c.inked(unite(unite(circle(118, 80, 46), circle(80, 118, 38)), circle(156, 118, 38)),
            shaded(rgb(120, 210, 90), rgb(50, 140, 50), 100, 70, 100));
    c.fill(circle(96, 90, 7), rgb(230, 60, 60));
    c.fill(circle(150, 112, 7), rgb(230, 60, 60));
    c.fill(circle(120, 126, 7), rgb(230, 60, 60));
}

// --- the carnival, and what is not ---------------------------------------------------------------

void mask(Canvas& c) {
    auto face = unite(ellipse(84, 116, 54, 40, 10), ellipse(152, 116, 54, 40, -10));
    // The eyes are cut out of the face instead of being painted on it, so the card's ground shows
    // through them whatever its colour is.
    c.inked(cut(face, unite(ellipse(86, 112, 18, 12, 10), ellipse(150, 112, 18, 12, -10))),
            shaded(rgb(200, 120, 240), rgb(120, 40, 170), 118, 100, 90));
    for (float x : {58.f, 118.f, 178.f}) c.fill(circle(x, 146, 6), rgb(255, 215, 80));
    c.inked(polygon({{168, 84}, {200, 28}, {190, 90}}), rgb(255, 140, 60), 3);
    c.inked(polygon({{178, 90}, {222, 46}, {196, 98}}), rgb(80, 200, 160), 3);
}
void crown(Canvas& c) {
    // The corners run from the lower left over the three tips to the lower right. The tips (40,
    // 80), (118, 60) and (196, 80) are repeated for the pearls at the end of this function, so
    // both lists must change together.
    c.inked(polygon({{46, 170}, {40, 80}, {82, 126}, {118, 60}, {154, 126}, {196, 80}, {190, 170}}),
            shaded(rgb(255, 235, 130), rgb(230, 170, 30), 100, 100, 110));
    c.inked(box(44, 160, 192, 186, 6), rgb(230, 170, 30));
    c.inked(circle(118, 140, 12), rgb(220, 50, 70), 3);
    c.inked(circle(74, 146, 9), rgb(60, 140, 230), 3);
    c.inked(circle(162, 146, 9), rgb(60, 190, 110), 3);
    for (auto [x, y] : {std::pair{40.f, 80.f}, {118.f, 60.f}, {196.f, 80.f}}) c.inked(circle(x, y, 9), rgb(255, 245, 200), 3);
}
void clownNose(Canvas& c) {
    c.fill(ellipse(118, 196, 60, 10), rgb(0, 0, 0, 0.15f));
    c.inked(circle(118, 118, 66), shaded(rgb(255, 120, 110), rgb(200, 20, 30), 94, 94, 90));
    c.fill(ellipse(94, 92, 20, 14, -30), rgb(255, 255, 255, 0.7f));
    c.inked(arc(118, 118, 78, 6, 200, 340), rgb(255, 255, 255), 2);
}
void mug(Canvas& c) {
    // The handle comes before the body, which covers the ends of the arc: the arc is centred at x
    // = 170 and the body reaches 172.
    c.inked(arc(170, 124, 26, 14, -90, 90), rgb(90, 160, 220));
    c.inked(box(56, 70, 172, 190, 14), shaded(rgb(130, 200, 250), rgb(60, 130, 210), 90, 100, 120));
    c.fill(ellipse(114, 76, 50, 8), rgb(120, 70, 40));
    for (float x : {90.f, 114.f, 138.f}) c.fill(arc(x, 48, 10, 4, 100, 260), rgb(255, 255, 255, 0.8f));
}
void key(Canvas& c) {
    c.inked(cut(circle(74, 118, 40), circle(74, 118, 16)), shaded(rgb(255, 225, 120), rgb(210, 160, 30), 60, 100, 60));
    c.inked(box(108, 108, 206, 128, 4), rgb(235, 190, 60));
    c.inked(box(170, 124, 184, 156, 3), rgb(235, 190, 60));
    c.inked(box(192, 124, 206, 148, 3), rgb(235, 190, 60));
}
void clock(Canvas& c) {
    c.inked(circle(82, 50, 20), rgb(230, 70, 60));
    c.inked(circle(154, 50, 20), rgb(230, 70, 60));
    c.inked(circle(118, 122, 74), rgb(230, 70, 60));
    c.fill(circle(118, 122, 60), rgb(255, 252, 240));
    for (int h = 0; h < 12; ++h) {
        // The twelve marks stand 30 degrees apart. Mark 0 is at three o'clock, (168, 122), and
        // since y grows downwards mark 3 is at six o'clock, (118, 172). Multiples of 3 are the
        // quarters and get the larger dot.
        const float a = static_cast<float>(h) * kPi / 6;
        c.fill(circle(118 + 50 * std::cos(a), 122 + 50 * std::sin(a), h % 3 == 0 ? 5.f : 3.f), kInk);
    }
    c.fill(segment(118, 122, 118, 80, 7), kInk);
    c.fill(segment(118, 122, 150, 136, 6), kInk);
    // The hub is painted last because it hides the place where the two hands meet.
    c.fill(circle(118, 122, 7), rgb(230, 70, 60));
}

// --- what flies, and what does not ---------------------------------------------------------------

void airplane(Canvas& c) {
    // The wings come before the fuselage so that it covers their roots. The second wing is this
    // one mirrored about y = 120: 110 becomes 130 and 40 becomes 200.
    c.inked(polygon({{98, 110}, {150, 40}, {166, 48}, {138, 116}}), rgb(230, 80, 70));
    c.inked(polygon({{98, 130}, {150, 200}, {166, 192}, {138, 124}}), rgb(230, 80, 70));
    c.inked(polygon({{34, 120}, {30, 80}, {52, 86}, {66, 120}}), rgb(230, 80, 70));
    c.inked(unite(ellipse(118, 120, 86, 20), circle(200, 120, 18)), shaded(rgb(250, 250, 255), rgb(180, 190, 215), 110, 110, 100));
    for (float x : {118.f, 142.f, 166.f}) c.inked(circle(x, 116, 6), rgb(140, 200, 250), 2);
}
void balloon(Canvas& c) {
    c.fill(segment(118, 150, 104, 192, 3), kInk);
    c.fill(segment(118, 150, 132, 192, 3), kInk);
    c.inked(box(98, 186, 138, 212, 5), rgb(170, 110, 60));
    c.inked(unite(circle(118, 86, 58), polygon({{66, 110}, {170, 110}, {126, 158}, {110, 158}})),
            [](float x, float) {
                // Stripes are 22 wide, counted from x = 50. The balloon spans 60 to 176, which
                // gives bands 0 to 5; at x = 118 the value is 68 / 22, band 3, an odd one and so
                // yellow. The difference stays positive here, which matters because the cast
                // rounds towards zero.
                const int band = static_cast<int>((x - 50) / 22);
                return band % 2 ? rgb(255, 210, 70) : rgb(240, 80, 80);
            });
    c.fill(ellipse(96, 66, 12, 20, 20), rgb(255, 255, 255, 0.45f));
}
void butterfly(Canvas& c) {
    // The sign s mirrors the wings about x = 118. It has to multiply the tilt as well as the x
    // offset, or both wings would lean the same way.
    for (float s : {-1.f, 1.f}) {
        c.inked(ellipse(118 + s * 44, 88, 42, 50, s * 25), shaded(rgb(255, 190, 90), rgb(240, 110, 40), 118 + s * 40, 80, 60));
        c.inked(ellipse(118 + s * 36, 158, 30, 34, -s * 20), shaded(rgb(255, 150, 190), rgb(220, 70, 130), 118 + s * 30, 150, 40));
        c.fill(circle(118 + s * 46, 84, 12), rgb(255, 250, 220));
        c.fill(segment(118 + s * 4, 64, 118 + s * 26, 30, 4), kInk);
        c.fill(circle(118 + s * 26, 30, 6), kInk);
    }
    c.inked(ellipse(118, 120, 10, 60), rgb(80, 60, 70));
}
void boat(Canvas& c) {
    c.fill(box(20, 176, 220, 220), rgb(100, 170, 230));
    c.inked(polygon({{124, 40}, {124, 150}, {196, 150}}), rgb(255, 255, 255));
    c.inked(polygon({{112, 60}, {112, 150}, {56, 150}}), rgb(255, 230, 120));
    c.inked(box(112, 36, 124, 160, 3), rgb(140, 90, 50));
    // The hull is painted after the water and reaches 18 below the surface at y = 176, so the boat
    // seems to sit in it; the white waves then go over the water.
    c.inked(polygon({{34, 150}, {206, 150}, {176, 194}, {64, 194}}), rgb(200, 80, 60));
    for (float x : {40.f, 100.f, 160.f}) c.fill(arc(x + 20, 206, 18, 5, 200, 340), rgb(255, 255, 255, 0.8f));
}
void snail(Canvas& c) {
    c.inked(unite(ellipse(112, 178, 90, 18), box(160, 120, 196, 182, 18)), rgb(190, 220, 120));
    c.fill(segment(172, 124, 166, 86, 5), kInk);
    c.fill(segment(188, 124, 196, 86, 5), kInk);
    c.fill(circle(166, 86, 7), kInk);
    c.fill(circle(196, 86, 7), kInk);
    c.inked(circle(104, 126, 58), shaded(rgb(240, 180, 110), rgb(180, 110, 50), 90, 110, 70));
    // Three concentric arcs, each with a gap from 300 to 360 degrees, suggest the winding of the
    // shell. The largest radius, 46, stays inside the shell's 58.
    for (float r : {16.f, 32.f, 46.f}) c.fill(arc(104, 126, r, 5, 0, 300), rgb(130, 70, 30));
}
void bicycle(Canvas& c) {
    for (float x : {62.f, 174.f}) {
        c.fill(cut(circle(x, 150, 42), circle(x, 150, 34)), kInk);
        for (int k = 0; k < 4; ++k) {
            // Each line crosses the whole wheel through its hub, so four lines at steps of 45
            // degrees make eight spokes. Their half length, 34, is the inner radius of the tyre.
            const float a = static_cast<float>(k) * kPi / 4;
            c.fill(segment(x - 34 * std::cos(a), 150 - 34 * std::sin(a), x + 34 * std::cos(a), 150 + 34 * std::sin(a), 2),
                   rgb(120, 120, 130));
        }
    }
    const Px frame = rgb(40, 170, 120);
    // The tubes share their end points: (62, 150) and (174, 150) are the wheel centres, and (106,
    // 150), (90, 96) and (150, 96) are joints. Moving a joint means changing each segment that
    // ends there.
    c.fill(segment(62, 150, 106, 150, 9), frame);
    c.fill(segment(106, 150, 150, 96, 9), frame);
    c.fill(segment(62, 150, 90, 96, 9), frame);
    c.fill(segment(90, 96, 150, 96, 9), frame);
    c.fill(segment(150, 96, 174, 150, 9), frame);
    c.fill(segment(90, 96, 84, 78, 8), frame);
    c.inked(box(68, 70, 104, 80, 5), rgb(60, 50, 60), 2);
    c.fill(segment(150, 96, 144, 64, 8), frame);
    c.fill(segment(134, 62, 162, 62, 8), kInk);
}

// --- toys ----------------------------------------------------------------------------------------

void ball(Canvas& c) {
    c.fill(ellipse(118, 200, 56, 9), rgb(0, 0, 0, 0.15f));
    c.inked(circle(118, 118, 72), [](float x, float y) {
        const float a = std::atan2(y - 118, x - 118);
        // The angle is shifted from -pi..pi to 0..2 pi and divided into six sectors of 60 degrees.
        // Straight down gives 4.5, sector 4, and 4 % 3 picks yellow. The limit angle pi gives 6,
        // which the remainder brings back to 0, so the index stays within the three colours.
        const int sector = static_cast<int>(std::floor((a + kPi) / (kPi / 3)));
        const Px colours[] = {rgb(240, 70, 70), rgb(255, 210, 60), rgb(70, 150, 240)};
        return colours[sector % 3];
    });
    // The white cap hides the point where the six sectors meet.
    c.fill(circle(118, 118, 18), rgb(255, 255, 255));
    c.fill(ellipse(90, 84, 16, 10, -30), rgb(255, 255, 255, 0.6f));
}
void teddy(Canvas& c) {
    const Px fur = rgb(190, 130, 80), light = rgb(235, 195, 150);
    c.inked(circle(74, 58, 22), fur);
    c.inked(circle(162, 58, 22), fur);
    c.inked(ellipse(118, 168, 52, 46), fur);
    // The head follows the ears and the body so that it overlaps them; the light patches and the
    // face come after it because they lie on top.
    c.inked(circle(118, 96, 52), fur);
    c.fill(ellipse(118, 172, 30, 26), light);
    c.fill(circle(74, 58, 10), light);
    c.fill(circle(162, 58, 10), light);
    c.inked(ellipse(118, 112, 22, 16), light, 3);
    c.fill(ellipse(118, 104, 8, 6), kInk);
    c.fill(circle(98, 86, 6), kInk);
    c.fill(circle(138, 86, 6), kInk);
    c.fill(arc(118, 112, 10, 3, 20, 160), kInk);
}
void drum(Canvas& c) {
    // This stick is painted before the drum and so lies behind it, while the other is painted
    // after the skin and rests on it.
    c.fill(segment(150, 40, 196, 92, 8), rgb(200, 160, 100));
    c.fill(circle(150, 40, 10), rgb(240, 220, 190));
    c.inked(unite(box(46, 92, 190, 180), ellipse(118, 180, 72, 20)), rgb(220, 60, 60));
    for (int k = 0; k < 6; ++k) {
        const float x = 58 + 24.f * static_cast<float>(k);
        c.fill(segment(x, 100, x + 24, 178, 4), rgb(255, 230, 150));
    }
    c.inked(ellipse(118, 92, 72, 20), rgb(250, 245, 230));
    c.fill(segment(82, 30, 118, 88, 8), rgb(200, 160, 100));
    c.fill(circle(82, 30, 10), rgb(240, 220, 190));
}
void kite(Canvas& c) {
    std::vector<std::pair<float, float>> tail = {{118, 196}, {96, 212}, {130, 220}};
    c.fill(segment(118, 176, 104, 204, 3), kInk);
    c.fill(segment(104, 204, 128, 218, 3), kInk);
    // The corners are listed crosswise on purpose: both diagonals become edges, so the outline
    // crosses itself at (x, y) and makes two triangles, a bow. Listed in order round the box they
    // would give a plain rectangle.
    for (auto [x, y] : tail) c.inked(polygon({{x - 8, y - 6}, {x + 8, y + 6}, {x + 8, y - 6}, {x - 8, y + 6}}), rgb(255, 200, 60), 2);
    const std::vector<std::pair<float, float>> kiteShape = {{118, 26}, {182, 96}, {118, 176}, {54, 96}};
    c.inked(polygon(kiteShape), [](float x, float y) {
        const bool left = x < 118, top = y < 96;
        // The test is true for the upper left and the lower right quarter, so opposite quarters
        // share a colour. The borders x = 118 and y = 96 are the lines drawn afterwards as the
        // kite's sticks.
        return left == top ? rgb(70, 170, 240) : rgb(250, 100, 120);
    });
    c.fill(segment(118, 26, 118, 176, 3), kInk);
    c.fill(segment(54, 96, 182, 96, 3), kInk);
}

// --- vegetables ----------------------------------------------------------------------------------

void carrot(Canvas& c) {
    // One number sets both the tilt and the place of a leaf: -30 gives a leaf at x = 78 leaning by
    // -30. The root, painted next, covers their lower ends.
    for (float a : {-30.f, 0.f, 30.f})
        c.inked(ellipse(96 + a * 0.6f, 56, 10, 30, a), rgb(90, 180, 70), 3);
    c.inked(polygon({{70, 76}, {130, 70}, {188, 206}}), shaded(rgb(255, 170, 60), rgb(230, 110, 20), 100, 90, 120));
    for (float t : {0.3f, 0.5f, 0.7f})
        c.fill(segment(74 + 100 * t, 80 + 110 * t, 92 + 100 * t, 76 + 110 * t, 3), rgb(200, 90, 20));
}
void tomato(Canvas& c) {
    c.inked(ellipse(118, 128, 76, 64), shaded(rgb(255, 110, 90), rgb(200, 30, 30), 94, 104, 100));
    c.inked(star(118, 70, 34, 12, 5, 0), rgb(80, 170, 60), 3);
    c.inked(box(113, 44, 123, 70, 4), rgb(80, 150, 50), 3);
    c.fill(ellipse(88, 108, 14, 22, 20), rgb(255, 255, 255, 0.45f));
}
void pepper(Canvas& c) {
    c.inked(box(110, 30, 124, 64, 5), rgb(70, 140, 50), 3);
    // The stem goes in first and reaches down to y = 64; the middle lobe starts at 44 and covers
    // its end. Joining the lobes keeps inner outlines away.
    c.inked(unite(unite(ellipse(92, 130, 34, 72), ellipse(144, 130, 34, 72)), ellipse(118, 122, 40, 78)),
            shaded(rgb(255, 230, 90), rgb(240, 170, 20), 100, 100, 100));
    c.fill(arc(118, 80, 30, 4, 200, 340), rgb(200, 140, 20));
    c.fill(ellipse(88, 112, 9, 30), rgb(255, 255, 255, 0.45f));
}
void eggplant(Canvas& c) {
    c.inked(unite(ellipse(130, 140, 56, 62, -30), circle(92, 82, 34)), shaded(rgb(170, 90, 200), rgb(80, 30, 110), 100, 100, 110));
    c.inked(polygon({{64, 60}, {92, 48}, {120, 62}, {102, 80}, {80, 80}}), rgb(90, 170, 70), 3);
    c.inked(box(52, 36, 66, 64, 4), rgb(90, 150, 60), 3);
    c.fill(ellipse(116, 118, 12, 30, -30), rgb(255, 255, 255, 0.35f));
}

// --- the listen button ---------------------------------------------------------------------------

void speaker(Canvas& c, bool playing) {
    c.fill(circle(60, 62, 58), rgb(0, 0, 0, 0.18f));
    c.fill(circle(56, 56, 56), rgb(255, 255, 255));
    c.fill(circle(56, 56, 50), playing ? rgb(245, 150, 50) : rgb(70, 140, 220));
    c.fill(polygon({{26, 44}, {42, 44}, {62, 26}, {62, 86}, {42, 68}, {26, 68}}), rgb(255, 255, 255));
    const int waves = playing ? 3 : 1;
    // The arcs have radii 14, 24 and 34, of which the silent look keeps the first. The largest
    // ends near x = 96, inside the coloured disc, whose edge is at 106.
    for (int k = 0; k < waves; ++k) c.fill(arc(62, 56, 14 + 10.f * static_cast<float>(k), 5, -50, 50), rgb(255, 255, 255));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_games_twofind OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // Makes missing parent folders too and accepts a folder that exists. This form throws on
    // failure, and nothing here catches it.
    std::filesystem::create_directories(dir);
    struct Picture {
        const char* name;
        Px ground;
        // A plain function pointer is enough because these drawing functions take just the canvas.
        // The speaker needs a flag as well, so it is drawn outside the table.
        void (*draw)(Canvas&);
    };
    // Both halves of a two-choice game share its ground, so the card gives nothing away.
    const Px space = rgb(226, 228, 255), party = rgb(255, 236, 246), sky = rgb(214, 236, 255), toy = rgb(255, 246, 214),
             garden = rgb(236, 248, 222);
    const Picture pictures[] = {
        {"racheta", space, rocket},   {"planeta", space, planet},      {"luna", space, moon},
        {"masina", space, car},       {"casa", space, house},          {"copac", space, tree},
        {"masca", party, mask},       {"coroana", party, crown},       {"nas_clovn", party, clownNose},
        {"cana", party, mug},         {"cheie", party, key},           {"ceas", party, clock},
        {"avion", sky, airplane},     {"balon", sky, balloon},         {"fluture", sky, butterfly},
        {"barca", sky, boat},         {"melc", sky, snail},            {"bicicleta", sky, bicycle},
        {"minge", toy, ball},         {"ursulet", toy, teddy},         {"toba", toy, drum},
        {"zmeu", toy, kite},          {"morcov", garden, carrot},      {"rosie", garden, tomato},
        {"ardei", garden, pepper},    {"vanata", garden, eggplant},
    };
    bool ok = true;
    for (const Picture& p : pictures) {
        Canvas c(240, 240);
        card(c, p.ground);
        p.draw(c);
        // The &= operator does not stop early as && would: save is called even after a failure, so
        // one bad file does not keep the others from being written, and the exit code still tells
        // of it.
        ok &= c.save(dir / (std::string(p.name) + ".png"));
    }
    for (bool playing : {false, true}) {
        Canvas c(120, 120);
        speaker(c, playing);
        ok &= c.save(dir / (playing ? "asculta_activ.png" : "asculta.png"));
    }
    return ok ? 0 : 1;
}
