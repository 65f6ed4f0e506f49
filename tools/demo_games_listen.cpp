// Draws the pictures of the demo's listen-and-choose games: the farm animals, the eras and the
// time machine, the family's portraits, the castle's rooms, the fruit, the vehicles and the
// listen-again button's two looks, as small PNGs in the comic drawing style (inked shapes).
//
//   cmake --build build --target demo_games_listen && build/demo_games_listen
//   content/demo/resources/games/listen

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ComicCanvas.h"

namespace fs = std::filesystem;
using namespace comic;

namespace {

// Each picture is painted by one function that stacks filled and inked shapes on a blank canvas,
// where a later shape covers an earlier one, so the order of the calls decides what lies in front.
// main gives every painter a fresh canvas, runs it and saves the result as a PNG in the folder
// named on the command line. The answer pictures share a square card as their ground, while the
// time machine, the portraits and the button have canvases of their own size and no card.
// Coordinates are plain pixels with y growing downwards, so a canvas size in main and the numbers
// in its painter have to change together.
constexpr int kCard = 240;

// A rounded card with a soft ground colour and a white rim: every answer picture stands on one.
void card(Canvas& c, Px ground) {
    // The white box reaches 8 pixels further out than the ground on each side, and that strip is
    // the rim. Painters that add a sky or a floor reuse the ground's bounds, 16 to 224 with corner
    // radius 22, so as not to paint over the rim.
    c.inked(box(8, 8, kCard - 8.f, kCard - 8.f, 28), rgb(255, 255, 255), 3);
    c.fill(box(16, 16, kCard - 16.f, kCard - 16.f, 22), ground);
}

// A vertical gradient between two colours over y0..y1.
std::function<Px(float, float)> vertical(Px top, Px bottom, float y0, float y1) {
    // The colours and bounds are captured by value, so the returned function stays valid after
    // this call ends. Rows outside y0..y1 are clamped to the nearer end colour. With 16 and 150,
    // row 83 gives 67 / 134 = 0.5, an even mix. y0 and y1 must differ, since their difference is
    // the divisor.
    return [=](float, float y) { return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f)); };
}

// Light at (cx, cy) darkening outwards over `reach` pixels: a round fruit lit from the top left.
std::function<Px(float, float)> radial(Px light, Px dark, float cx, float cy, float reach) {
    return [=](float x, float y) {
        // Subtracting 10 keeps a spot of 10 pixels radius at the full light colour, because the
        // negative values there clamp to 0. The dark colour is therefore reached at reach + 10
        // pixels: 110 for a reach of 100. reach must not be 0.
        return mix(light, dark, std::clamp((std::hypot(x - cx, y - cy) - 10) / reach, 0.f, 1.f));
    };
}

// --- the farm ------------------------------------------------------------------------------------

void cow(Canvas& c) {
    card(c, rgb(214, 240, 200));
    c.inked(box(44, 110, 196, 180, 30), rgb(255, 255, 255));
    // The legs start at y = 170, 10 pixels above the body's lower edge at 180, so no gap opens
    // between them.
    for (float x : {70.f, 100.f, 160.f, 180.f}) c.inked(box(x - 9, 170, x + 9, 214, 6), rgb(255, 255, 255));
    c.fill(ellipse(92, 132, 22, 16), kInk);
    c.fill(ellipse(150, 150, 18, 14), kInk);
    c.inked(polygon({{54, 58}, {40, 36}, {66, 52}}), rgb(240, 230, 200), 3);
    c.inked(polygon({{106, 58}, {120, 36}, {94, 52}}), rgb(240, 230, 200), 3);
    // The head comes after the horns and hides their lower ends. The patch, muzzle and eyes
    // follow, since they lie on the head.
    c.inked(ellipse(80, 86, 36, 34), rgb(255, 255, 255));
    c.fill(ellipse(96, 74, 14, 12), kInk);
    c.inked(ellipse(80, 112, 28, 18), rgb(250, 180, 190), 3);
    c.fill(circle(70, 112, 4), kInk);
    c.fill(circle(90, 112, 4), kInk);
    c.fill(circle(68, 80, 5), kInk);
    c.fill(circle(94, 80, 5), rgb(255, 255, 255));
    c.fill(circle(94, 80, 5), kInk);
    c.inked(segment(196, 120, 214, 160, 5), rgb(255, 255, 255), 2);
}

void pig(Canvas& c) {
    card(c, rgb(255, 232, 236));
    const Px pink = rgb(250, 170, 185);
    for (float x : {78.f, 104.f, 140.f, 166.f}) c.inked(box(x - 10, 160, x + 10, 206, 6), pink);
    // Unlike the cow's, these legs are drawn before the body, whose ellipse reaches down to y =
    // 196 and covers their tops.
    c.inked(ellipse(124, 140, 84, 56), pink);
    c.inked(polygon({{50, 76}, {58, 40}, {84, 70}}), pink, 3);
    c.inked(polygon({{118, 70}, {134, 40}, {140, 80}}), pink, 3);
    c.inked(circle(92, 110, 44), pink);
    c.inked(ellipse(70, 122, 22, 17), rgb(240, 130, 150), 3);
    c.fill(ellipse(63, 122, 4, 7), kInk);
    c.fill(ellipse(77, 122, 4, 7), kInk);
    c.fill(circle(86, 92, 6), kInk);
    c.fill(circle(112, 96, 6), kInk);
    // The tail's angles run from 180 to 450 degrees, a sweep of 270, which leaves a quarter of the
    // ring open and makes it read as a curl.
    c.inked(arc(212, 128, 10, 4, 180, 450), pink, 2);
}

void sheep(Canvas& c) {
    card(c, rgb(210, 236, 250));
    for (float x : {86.f, 110.f, 146.f, 170.f}) c.fill(box(x - 7, 160, x + 7, 208, 5), kInk);
    Shape wool = circle(128, 130, 50);
    // Ten circles are set round an ellipse of radii 62 and 40, one every 0.628 radians, about a
    // tenth of a full turn. For i = 0 the centre is (190, 130), for i = 5 it is about (66, 130).
    // They are united into one shape before inking, so the outline follows only the outer bumps;
    // inking them one by one would draw lines through the fleece.
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 0.628f;
        wool = unite(wool, circle(128 + 62 * std::cos(a), 130 + 40 * std::sin(a), 24));
    }
    c.inked(wool, rgb(255, 255, 255));
    c.inked(ellipse(64, 112, 28, 36), rgb(70, 60, 70));
    c.inked(ellipse(40, 96, 16, 8, -25), rgb(70, 60, 70), 3);
    c.fill(circle(56, 104, 6), rgb(255, 255, 255));
    c.fill(circle(56, 104, 3), kInk);
    c.fill(circle(78, 104, 6), rgb(255, 255, 255));
    c.fill(circle(78, 104, 3), kInk);
    // The tuft is drawn last because it has to lie over the top of the head.
    c.inked(circle(66, 78, 18), rgb(255, 255, 255), 3);
}

void hen(Canvas& c) {
    card(c, rgb(255, 244, 206));
    for (float x : {104.f, 140.f}) {
        c.inked(segment(x, 170, x, 206, 8), rgb(245, 170, 40), 3);
        c.inked(segment(x, 206, x + 16, 210, 7), rgb(245, 170, 40), 3);
    }
    c.inked(polygon({{176, 110}, {214, 70}, {206, 130}}), rgb(200, 120, 60));
    c.inked(ellipse(128, 136, 68, 50), rgb(230, 150, 80));
    c.inked(ellipse(134, 140, 36, 24, -15), rgb(200, 120, 60), 3);
    c.inked(circle(76, 84, 32), rgb(230, 150, 80));
    // The three bumps of the comb are united first, so they get one common outline instead of
    // three crossing ones.
    c.inked(unite(circle(64, 50, 10), unite(circle(78, 46, 11), circle(92, 52, 9))), rgb(230, 40, 40), 3);
    c.inked(polygon({{44, 82}, {22, 92}, {46, 98}}), rgb(250, 200, 40), 3);
    c.inked(ellipse(52, 110, 7, 12), rgb(230, 40, 40), 2);
    c.fill(circle(68, 78, 6), kInk);
}

// --- the eras and the time machine -------------------------------------------------------------

void dinosaurs(Canvas& c) {
    card(c, rgb(200, 236, 190));
    c.fill(box(16, 16, 224, 150, 22), vertical(rgb(255, 200, 150), rgb(255, 235, 190), 16, 150));
    // The volcano stands between two layers: it is drawn over the sky, and the grass box, which
    // starts at its foot at y = 150, follows it.
    c.inked(polygon({{150, 150}, {186, 60}, {200, 60}, {226, 150}}), rgb(150, 110, 90));
    c.inked(ellipse(192, 58, 14, 8), rgb(250, 120, 40), 3);
    c.fill(box(16, 150, 224, 224, 22), rgb(130, 190, 90));
    const Px green = rgb(90, 180, 90);
    // Neck and head are one united shape, so no ink line separates them. The body ellipse is drawn
    // after the neck and the tail and hides where they join it.
    c.inked(unite(segment(120, 150, 72, 62, 22), circle(66, 56, 18)), green);
    c.inked(polygon({{150, 150}, {210, 176}, {156, 168}}), green);
    c.inked(ellipse(124, 154, 44, 30), green);
    for (float x : {100.f, 120.f, 140.f, 150.f}) c.inked(box(x - 8, 166, x + 8, 200, 5), green);
    c.fill(circle(60, 50, 5), kInk);
    c.fill(segment(52, 62, 62, 64, 3), kInk);
    // The back plates are 14 pixels wide and set 14 apart, so each begins where the last one ends:
    // the first spans x = 104 to 118, the fourth 146 to 160.
    for (int i = 0; i < 4; ++i)
        c.inked(polygon({{104.f + i * 14, 126}, {111.f + i * 14, 112}, {118.f + i * 14, 126}}),
                rgb(240, 200, 60), 2);
}

void pyramids(Canvas& c) {
    card(c, rgb(255, 226, 160));
    c.fill(box(16, 16, 224, 160, 22), vertical(rgb(120, 190, 250), rgb(200, 230, 255), 16, 160));
    c.inked(circle(186, 56, 22), rgb(255, 210, 60), 3);
    // The sand begins at y = 150 while the sky runs on to 160. It is drawn second and covers the
    // overlap, so the horizon lies at 150.
    c.fill(box(16, 150, 224, 224, 22), rgb(240, 200, 120));
    // The fill is chosen per pixel: left of x = 96, the x of the peak, it is the lit side, and
    // from there on the shaded one. The split has to move with the peak; the second pyramid does
    // the same at 172.
    c.inked(polygon({{30, 176}, {96, 70}, {162, 176}}),
            [](float x, float) { return x < 96 ? rgb(245, 205, 110) : rgb(215, 165, 80); });
    c.inked(polygon({{124, 184}, {172, 110}, {220, 184}}),
            [](float x, float) { return x < 172 ? rgb(245, 205, 110) : rgb(215, 165, 80); });
    for (int i = 0; i < 4; ++i)
        c.fill(segment(60.f + i * 8, 120.f + i * 14, 132.f - i * 8, 120.f + i * 14, 2), rgb(190, 140, 70));
    c.inked(box(84, 150, 104, 176, 4), rgb(120, 80, 40), 2);
}

void future(Canvas& c) {
    card(c, rgb(40, 40, 90));
    // Only the first pair names its type. That fixes the element type of the list, so the rest can
    // be bare braces.
    for (auto [x, y] :
         {std::pair{40.f, 44.f}, {80.f, 30.f}, {200.f, 40.f}, {60.f, 190.f}, {196.f, 200.f}, {170.f, 110.f}})
        c.fill(star(x, y, 7, 3), rgb(255, 250, 200));
    c.inked(circle(172, 168, 34), rgb(120, 200, 140));
    // The fill has alpha 0, so this call adds just the ring's outline and leaves the planet
    // visible inside it.
    c.inked(ellipse(172, 168, 58, 12, -15), rgb(255, 255, 255, 0), 3);
    // The ring's colour is a large flat ellipse less a smaller one with the same centre and tilt.
    // The band left over is 10 pixels wide at its ends (56 - 46) and 4 across the middle (10 - 6),
    // which makes it look seen from the side.
    c.fill(cut(ellipse(172, 168, 56, 10, -15), ellipse(172, 168, 46, 6, -15)), rgb(250, 220, 120));
    // The rocket, flying up to the right.
    c.inked(polygon({{64, 160}, {40, 196}, {78, 180}}), rgb(220, 60, 60));
    c.inked(polygon({{104, 130}, {132, 150}, {110, 168}}), rgb(220, 60, 60));
    c.fill(polygon({{60, 168}, {44, 212}, {84, 184}}), rgb(255, 170, 40));
    // The hull follows the fins and the flame so that it covers their inner ends, and the porthole
    // goes on top of it.
    c.inked(ellipse(96, 124, 26, 62, 40), rgb(245, 245, 255));
    c.inked(circle(104, 114, 13), rgb(140, 200, 250), 3);
}

// Drawn for a canvas of 200 by 160. The mast and its ball come first, so the body's top edge
// closes over the mast's foot, and the wheels come last, in front of the body.
void timeMachine(Canvas& c) {
    c.inked(segment(100, 30, 100, 8, 5), rgb(150, 150, 170), 2);
    c.inked(circle(100, 8, 7), rgb(250, 80, 80), 2);
    c.inked(box(24, 30, 176, 132, 26), vertical(rgb(120, 200, 230), rgb(60, 130, 190), 30, 132));
    c.inked(circle(66, 80, 30), rgb(255, 250, 235), 3);
    // Twelve hour dots lie on a circle of radius 23 inside the dial of radius 30. The step of
    // 0.5236 radians is a twelfth of a turn, so h = 0 gives (89, 80), the three o'clock place, and
    // h = 3 gives (66, 103), at the bottom.
    for (int h = 0; h < 12; ++h) {
        const float a = static_cast<float>(h) * 0.5236f;
        c.fill(circle(66 + 23 * std::cos(a), 80 + 23 * std::sin(a), 2.5f), kInk);
    }
    // The long hand is 20 pixels and points straight up; the short one is about 15 and points
    // right and a little down, so the clock shows roughly four.
    c.fill(segment(66, 80, 66, 60, 4), kInk);
    c.fill(segment(66, 80, 80, 86, 4), kInk);
    c.inked(box(112, 56, 160, 76, 6), rgb(60, 240, 160), 3);
    c.inked(circle(120, 102, 9), rgb(255, 210, 60), 3);
    c.inked(circle(150, 102, 9), rgb(255, 100, 120), 3);
    for (float x : {54.f, 146.f}) c.inked(circle(x, 140, 14), rgb(90, 90, 110));
}

// --- the family's portraits --------------------------------------------------------------------

enum class Hair { GreyBun, Bald, Long, Short };

// Builds a portrait from back to front on a canvas of 220 by 260: gilt frame, pale backing, hair
// behind the head, shirt, neck, head, front hair and then the face. All of it is centred on x =
// 110, and the frame's centre (110, 130) is the middle of the canvas.
void portrait(Canvas& c, Hair hair, Px shirt, bool glasses, bool moustache) {
    c.inked(ellipse(110, 130, 98, 120), [](float x, float y) {
        // The gold darkens along the diagonal, from x + y = 100 at the upper left to 400 at the
        // lower right. At the centre the sum is 240, which gives 140 / 300, or about 0.47.
        return mix(rgb(250, 215, 100), rgb(200, 150, 40), std::clamp((x + y - 100) / 300, 0.f, 1.f));
    });
    c.fill(ellipse(110, 130, 80, 102), rgb(255, 244, 222));
    const Px skin = rgb(250, 205, 170), grey = rgb(215, 215, 225);
    // Long hair needs two layers. This one falls behind the shoulders and has to precede the
    // shirt, neck and head; the part over the forehead is drawn in the switch, after the head.
    if (hair == Hair::Long) c.inked(box(48, 70, 172, 190, 50), rgb(140, 80, 40));
    // The shoulders are an ellipse that would reach down to y = 316, past the canvas. Intersecting
    // it with the backing's oval ends the shirt at the inside of the frame, at y = 232 at the
    // lowest.
    c.inked(intersect(ellipse(110, 246, 76, 70), ellipse(110, 130, 80, 102)), shirt, 3);
    c.inked(box(98, 150, 122, 182, 6), skin, 3);
    // The head ends at y = 172 and the neck at 182, so 10 pixels of neck stay visible below the
    // chin. The neck follows the shirt and therefore lies over the collar.
    c.inked(ellipse(110, 118, 46, 54), skin);
    switch (hair) {
        case Hair::GreyBun:
            c.inked(circle(110, 50, 20), grey, 3);
            // A cap of hair is one ellipse less a lower one that leaves the face free. On the
            // middle line the hair here runs from y = 60 to 88, covering the top of the head at
            // 64. The other cut shapes in this switch work the same way.
            c.inked(cut(ellipse(110, 96, 50, 36), ellipse(110, 118, 40, 30)), grey, 3);
            break;
        case Hair::Bald:
            // Without a cap, what remains is a tuft at each side. Their centres, x = 64 and 156,
            // are exactly the left and right edges of the head.
            c.inked(ellipse(64, 112, 10, 22), grey, 3);
            c.inked(ellipse(156, 112, 10, 22), grey, 3);
            break;
        case Hair::Long:
            // The ellipse taken away is centred 8 pixels to the right of the hair's own centre, so
            // the hair is thicker on the left and falls to one side.
            c.inked(cut(ellipse(110, 94, 52, 40), ellipse(118, 122, 44, 34)), rgb(140, 80, 40), 3);
            break;
        case Hair::Short:
            c.inked(cut(ellipse(110, 90, 50, 34), ellipse(110, 116, 46, 32)), rgb(50, 40, 40), 3);
            break;
    }
    c.fill(circle(92, 116, 5), kInk);
    c.fill(circle(128, 116, 5), kInk);
    if (glasses) {
        // A sweep from 0 to 360 degrees makes a closed ring round each eye. The bridge runs from
        // 92 + 12 = 104 to 128 - 12 = 116, so it must change with the ring's radius or the eyes'
        // places.
        c.fill(arc(92, 116, 12, 3, 0, 360), kInk);
        c.fill(arc(128, 116, 12, 3, 0, 360), kInk);
        c.fill(segment(104, 116, 116, 116, 3), kInk);
    }
    // The cheeks are partly transparent, so the skin colour shows through and they read as a
    // blush.
    c.fill(ellipse(80, 134, 8, 5), rgb(250, 150, 150, 0.7f));
    c.fill(ellipse(140, 134, 8, 5), rgb(250, 150, 150, 0.7f));
    // The two halves tilt in opposite directions and are united, so no line divides them in the
    // middle. The colour follows the hair: grey for Bald, dark for the other values.
    if (moustache)
        c.inked(unite(ellipse(100, 142, 12, 6, 10), ellipse(120, 142, 12, 6, -10)),
                hair == Hair::Bald ? grey : rgb(50, 40, 40), 2);
    c.fill(arc(110, 138, 14, 4, 30, 150), rgb(190, 60, 70));
}

// --- the castle's rooms --------------------------------------------------------------------------

// A stone room: the wall with its blocks, a floor, an arched window.
void room(Canvas& c, Px floor) {
    card(c, rgb(170, 165, 175));
    for (int row = 0; row < 6; ++row)
        for (int k = 0; k < 5; ++k) {
            // Blocks sit on a grid of 44 by 26 pixels, and odd rows shift by half a block, 22.
            // Insetting each block by 2 leaves joints 4 pixels wide in which the card's ground
            // shows. In row 1 the last block starts at x = 214 and would end at 256; the
            // intersection cuts it off at the wall's edge, 224.
            const float x = 16 + k * 44.f + (row % 2) * 22.f, y = 16 + row * 26.f;
            c.fill(intersect(box(x + 2, y + 2, x + 42, y + 24, 4), box(16, 16, 224, 170, 22)),
                   rgb(190, 186, 196));
        }
    c.fill(box(16, 168, 224, 224, 22), floor);
}

void throneRoom(Canvas& c) {
    room(c, rgb(150, 110, 80));
    // The carpet widens from 48 pixels at the back to 140 at the front, which gives the floor its
    // depth. The throne comes later and stands on its far end.
    c.fill(polygon({{96, 170}, {144, 170}, {190, 224}, {50, 224}}), rgb(200, 40, 50));
    c.inked(box(82, 40, 158, 176, 10), rgb(240, 190, 50));
    c.inked(polygon({{82, 44}, {94, 20}, {106, 40}, {120, 14}, {134, 40}, {146, 20}, {158, 44}}),
            rgb(240, 190, 50), 3);
    c.inked(box(94, 60, 146, 130, 8), rgb(180, 30, 60), 3);
    c.inked(box(72, 128, 168, 150, 6), rgb(220, 160, 40), 3);
    c.inked(box(88, 146, 152, 166, 4), rgb(180, 30, 60), 3);
    c.fill(circle(120, 28, 6), rgb(80, 170, 250));
}

void kitchen(Canvas& c) {
    room(c, rgb(120, 100, 90));
    c.inked(box(40, 50, 200, 178, 8), rgb(130, 120, 130));
    // The fireplace is layered by depth: dark opening, orange flames, smaller yellow ones within
    // them, then the bar and chain, and the pot in front of the fire.
    c.fill(box(62, 84, 178, 178, 30), rgb(40, 30, 30));
    c.fill(unite(ellipse(104, 160, 16, 26), ellipse(136, 160, 16, 26)), rgb(250, 130, 30));
    c.fill(unite(ellipse(106, 166, 8, 14), ellipse(134, 166, 8, 14)), rgb(255, 220, 80));
    c.inked(segment(72, 96, 168, 96, 5), rgb(90, 90, 100), 2);
    c.inked(segment(120, 96, 120, 112, 4), rgb(90, 90, 100), 2);
    // The pot is a circle cut off level at y = 114 by the box. The flat green ellipse drawn next,
    // centred at y = 116, covers that straight edge and reads as the soup's surface.
    c.inked(intersect(circle(120, 124, 34), box(80, 114, 160, 170)), rgb(60, 60, 70));
    c.fill(ellipse(120, 116, 30, 6), rgb(140, 220, 120));
    for (auto [x, y] : {std::pair{110.f, 100.f}, {126.f, 92.f}, {136.f, 104.f}})
        c.fill(circle(x, y, 5), rgb(255, 255, 255, 0.7f));
}

void bedroom(Canvas& c) {
    room(c, rgb(160, 120, 90));
    c.inked(box(150, 36, 200, 96, 24), rgb(40, 50, 110), 3);
    c.fill(circle(172, 60, 10), rgb(255, 245, 180));
    c.inked(box(36, 70, 48, 200, 4), rgb(150, 90, 50), 3);
    c.inked(box(184, 120, 196, 200, 4), rgb(150, 90, 50), 3);
    // The bed goes from back to front: posts, mattress, pillow, blanket. The blanket begins at x =
    // 96 and the pillow ends at 102, so its edge is tucked under.
    c.inked(box(40, 136, 192, 184, 8), rgb(110, 60, 140));
    c.inked(ellipse(74, 130, 28, 14), rgb(255, 255, 255), 3);
    c.inked(box(96, 120, 194, 168, 12), rgb(80, 140, 230));
    for (int k = 0; k < 3; ++k) c.fill(star(122 + k * 26.f, 144, 7, 3), rgb(255, 230, 120));
}

// --- the fruit -------------------------------------------------------------------------------------

void apple(Canvas& c) {
    card(c, rgb(255, 236, 214));
    c.inked(segment(122, 70, 130, 44, 6), rgb(120, 80, 40), 3);
    c.inked(ellipse(150, 50, 22, 11, -25), rgb(90, 180, 70), 3);
    // Two overlapping circles make the apple's broad shape with a dip at the top. The light's
    // centre (96, 104) lies close to the white gloss at (92, 104); the two should move together.
    c.inked(unite(circle(98, 128, 56), circle(146, 128, 56)),
            radial(rgb(250, 90, 80), rgb(190, 20, 40), 96, 104, 100));
    c.fill(ellipse(92, 104, 14, 22, 20), rgb(255, 255, 255, 0.45f));
}

void pear(Canvas& c) {
    card(c, rgb(232, 246, 214));
    c.inked(segment(120, 64, 126, 38, 6), rgb(120, 80, 40), 3);
    c.inked(unite(circle(120, 90, 30), circle(120, 150, 52)),
            radial(rgb(220, 235, 100), rgb(150, 190, 40), 104, 110, 90));
    c.fill(ellipse(102, 140, 10, 20, 10), rgb(255, 255, 255, 0.4f));
}

// Without the ellipse the crescent's tips would lie near y = 8 at about x = -6 and 246, outside
// the canvas. The ellipse limits the fruit to x = 28..212. In the middle it is 38 pixels thick,
// from y = 132 to 170.
void banana(Canvas& c) {
    card(c, rgb(214, 236, 255));
    // A crescent (a big circle less one shifted up), its tips rounded off by an ellipse.
    const Shape crescent =
        intersect(cut(circle(120, 40, 130), circle(120, 6, 126)), ellipse(120, 136, 92, 70));
    c.inked(crescent, rgb(255, 225, 60));
    c.inked(box(198, 106, 214, 122, 4), rgb(120, 90, 40), 3);
    c.fill(circle(36, 112, 5), rgb(120, 90, 40));
}

void grapes(Canvas& c) {
    card(c, rgb(236, 226, 250));
    c.inked(segment(120, 70, 128, 36, 6), rgb(120, 80, 40), 3);
    c.inked(ellipse(152, 52, 26, 14, -20), rgb(90, 180, 70), 3);
    // Each entry holds the number of grapes in a row and the row's y. Rows are at most 30 pixels
    // apart and a grape is 32 across, so each row overlaps the one above it.
    const float rows[][2] = {{4, 88}, {3, 118}, {3, 146}, {2, 172}, {1, 198}};
    for (const auto& r : rows) {
        const int n = static_cast<int>(r[0]);
        for (int k = 0; k < n; ++k) {
            // Centres the row on x = 120. Four grapes stand at 75, 105, 135 and 165, three at 90,
            // 120 and 150. The division is done in floats because half of an odd number is needed:
            // whole numbers would turn 1.5 into 1 and shift the row by 15 pixels.
            const float x = 120 + (static_cast<float>(k) - static_cast<float>(n - 1) / 2) * 30;
            c.inked(circle(x, r[1], 16), rgb(140, 70, 170), 3);
            c.fill(circle(x - 5, r[1] - 5, 4), rgb(255, 255, 255, 0.5f));
        }
    }
}

void strawberry(Canvas& c) {
    card(c, rgb(255, 230, 230));
    c.inked(
        unite(polygon({{50, 90}, {190, 90}, {120, 214}}), unite(circle(84, 100, 36), circle(156, 100, 36))),
        rgb(235, 40, 60));
    // Each row has one seed less than the row above and is centred on x = 120, following the fruit
    // as it narrows. Row 0 has seeds at 78, 106, 134 and 162; row 3 has a single one at (120,
    // 182).
    for (int r = 0; r < 4; ++r)
        for (int k = 0; k <= 3 - r; ++k) {
            const float x = 120 + (static_cast<float>(k) - static_cast<float>(3 - r) / 2) * 28,
                        y = 104 + r * 26.f;
            c.fill(ellipse(x, y, 3, 5), rgb(255, 230, 120));
        }
    c.inked(polygon({{80, 74}, {104, 80}, {120, 56}, {136, 80}, {160, 74}, {146, 92}, {120, 86}, {94, 92}}),
            rgb(60, 170, 70), 3);
}

// --- the vehicles ----------------------------------------------------------------------------------

void car(Canvas& c) {
    card(c, rgb(220, 236, 250));
    c.fill(box(16, 180, 224, 224, 22), rgb(150, 150, 160));
    c.inked(box(30, 110, 210, 166, 20), rgb(230, 50, 50));
    c.inked(polygon({{66, 112}, {90, 70}, {160, 70}, {186, 112}}), rgb(230, 50, 50));
    c.fill(polygon({{80, 110}, {98, 80}, {120, 80}, {120, 110}}), rgb(170, 220, 250));
    c.fill(polygon({{128, 110}, {128, 80}, {154, 80}, {172, 110}}), rgb(170, 220, 250));
    c.fill(box(196, 124, 208, 136, 3), rgb(255, 230, 120));
    // The wheels come last, over the body's lower edge, and reach y = 190, which is 10 pixels
    // below the top of the road.
    for (float x : {72.f, 170.f}) {
        c.inked(circle(x, 168, 22), rgb(50, 50, 60));
        c.fill(circle(x, 168, 9), rgb(200, 200, 210));
    }
}

void train(Canvas& c) {
    card(c, rgb(230, 246, 220));
    c.fill(box(16, 196, 224, 206), rgb(120, 90, 70));
    for (int k = 0; k < 6; ++k) c.fill(box(24 + k * 34.f, 204, 40 + k * 34.f, 212), rgb(150, 110, 80));
    // The puffs grow from radius 12 to 18 as they rise. The lowest ends at y = 62, exactly the top
    // of the chimney drawn next.
    for (auto [x, y, r] : {std::tuple{64.f, 50.f, 12.f}, {84.f, 34.f, 16.f}, {112.f, 26.f, 18.f}})
        c.inked(circle(x, y, r), rgb(240, 240, 245), 2);
    c.inked(box(50, 62, 74, 110, 4), rgb(60, 60, 70));
    c.inked(box(36, 104, 150, 172, 10), rgb(40, 120, 200));
    c.inked(box(130, 70, 206, 172, 8), rgb(230, 60, 60));
    c.fill(box(146, 86, 190, 118, 6), rgb(200, 235, 255));
    c.inked(polygon({{36, 172}, {18, 188}, {50, 188}}), rgb(250, 200, 40), 2);
    for (float x : {64.f, 110.f, 168.f}) {
        // A wheel's lower edge is at y = 197, just on the rail that begins at 196.
        c.inked(circle(x, 180, 17), rgb(50, 50, 60));
        c.fill(circle(x, 180, 6), rgb(250, 200, 40));
    }
}

void ship(Canvas& c) {
    card(c, rgb(200, 232, 255));
    c.inked(box(112, 60, 138, 116, 4), rgb(255, 200, 40));
    c.fill(box(112, 60, 138, 72), rgb(40, 40, 50));
    c.inked(box(70, 96, 176, 132, 6), rgb(255, 255, 255));
    for (float x : {88.f, 112.f, 136.f, 160.f}) c.inked(circle(x, 114, 7), rgb(120, 190, 240), 2);
    c.inked(polygon({{28, 130}, {212, 130}, {186, 176}, {52, 176}}), rgb(30, 70, 150));
    c.fill(box(40, 132, 200, 140), rgb(230, 50, 50));
    // The sea has to follow the hull: it starts at y = 170 and hides the hull's lowest 6 pixels,
    // so the ship lies in the water and not on it.
    c.fill(box(16, 170, 224, 224, 22), rgb(60, 140, 220));
    for (int k = 0; k < 5; ++k) c.fill(arc(40 + k * 40.f, 182, 16, 5, 200, 340), rgb(255, 255, 255, 0.85f));
}

void airplane(Canvas& c) {
    card(c, rgb(210, 236, 255));
    for (auto [x, y] : {std::pair{60.f, 60.f}, {176.f, 188.f}})
        c.inked(unite(circle(x, y, 18), circle(x + 24, y + 4, 14)), rgb(255, 255, 255), 2);
    c.inked(polygon({{112, 116}, {74, 190}, {96, 190}, {150, 120}}), rgb(200, 210, 230));
    c.inked(polygon({{36, 96}, {24, 64}, {44, 64}, {66, 100}}), rgb(230, 60, 60));
    // The fuselage is drawn between the two wings. It hides the root of the lower one, while the
    // upper one, drawn next, lies across it. The windows come after both, because some of them
    // fall on the upper wing's root.
    c.inked(unite(ellipse(118, 114, 86, 22), circle(200, 112, 16)), rgb(245, 245, 255));
    c.inked(polygon({{112, 110}, {86, 50}, {106, 50}, {150, 108}}), rgb(200, 210, 230));
    for (int k = 0; k < 5; ++k) c.fill(circle(90 + k * 20.f, 110, 6), rgb(90, 160, 230));
    c.fill(ellipse(206, 106, 8, 6), rgb(90, 160, 230));
}

// --- the listen-again button ---------------------------------------------------------------------

void listenButton(Canvas& c, bool pressed) {
    const float s = pressed ? 0.9f : 1.f, cx = 80, cy = 80;
    // Scales a coordinate about the centre o. Pressed, at(40, 80) is 80 - 40 * 0.9 = 44; idle,
    // values come back unchanged.
    auto at = [&](float v, float o) { return o + (v - o) * s; };
    // Pressed, the disc shrinks from radius 66 to 59.4 and sinks by 4 pixels: its top drops from y
    // = 14 to 24.6 while its bottom hardly moves, from 146 to 143.4. The 4 here and the one in dy
    // are the same shift and must stay equal, or the symbol slides off the middle of the button.
    c.inked(circle(cx, cy + (pressed ? 4 : 0), 66 * s), pressed ? rgb(40, 110, 190) : rgb(70, 160, 240), 5);
    if (!pressed) c.fill(ellipse(cx - 18, cy - 30, 30, 14, -20), rgb(255, 255, 255, 0.35f));
    const float dy = pressed ? 4.f : 0.f;
    c.fill(polygon({{at(40, cx), at(66, cy) + dy},
                    {at(60, cx), at(66, cy) + dy},
                    {at(84, cx), at(44, cy) + dy},
                    {at(84, cx), at(116, cy) + dy},
                    {at(60, cx), at(94, cy) + dy},
                    {at(40, cx), at(94, cy) + dy}}),
           rgb(255, 255, 255));
    const Px wave = pressed ? rgb(255, 230, 90) : rgb(255, 255, 255);
    c.fill(arc(at(84, cx), at(80, cy) + dy, 18 * s, 7 * s, -50, 50), wave);
    c.fill(arc(at(84, cx), at(80, cy) + dy, 34 * s, 7 * s, -50, 50), wave);
}

bool save(const Canvas& c, const fs::path& dir, const char* name) {
    // The name is given without an extension. The result is passed on for main to collect.
    return c.save(dir / (std::string(name) + ".png"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_games_listen OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code ec;
    // This overload reports failure through ec instead of throwing. ec is tested and not the
    // return value, which is also false when the folder already exists.
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_games_listen: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Plain function pointers are enough here because these painters need only the canvas. The
    // portraits and the button take further arguments and so have loops of their own. The name
    // becomes the file name.
    struct Picture {
        const char* name;
        void (*draw)(Canvas&);
    };
    const Picture cards[] = {
        {"cow", cow},
        {"pig", pig},
        {"sheep", sheep},
        {"hen", hen},
        {"dinosaurs", dinosaurs},
        {"pyramids", pyramids},
        {"future", future},
        {"throne_room", throneRoom},
        {"kitchen", kitchen},
        {"bedroom", bedroom},
        {"apple", apple},
        {"pear", pear},
        {"banana", banana},
        {"grapes", grapes},
        {"strawberry", strawberry},
        {"car", car},
        {"train", train},
        {"ship", ship},
        {"airplane", airplane},
    };
    bool ok = true;
    for (const Picture& p : cards) {
        Canvas c(kCard, kCard);
        p.draw(c);
        // The save runs whatever ok holds, so one failed file does not stop the others; it only
        // makes the exit code 1.
        ok &= save(c, dir, p.name);
    }
    Canvas machine(200, 160);
    timeMachine(machine);
    ok &= save(machine, dir, "time_machine");

    struct Person {
        const char* name;
        Hair hair;
        Px shirt;
        bool glasses, moustache;
    };
    const Person family[] = {{"grandma", Hair::GreyBun, rgb(170, 90, 160), true, false},
                             {"grandpa", Hair::Bald, rgb(90, 130, 90), true, true},
                             {"mom", Hair::Long, rgb(230, 90, 110), false, false},
                             {"dad", Hair::Short, rgb(70, 110, 200), false, true}};
    for (const Person& p : family) {
        Canvas c(220, 260);
        portrait(c, p.hair, p.shirt, p.glasses, p.moustache);
        ok &= save(c, dir, p.name);
    }
    // Both looks are drawn on canvases of the same size, so one can replace the other on screen
    // without a jump.
    for (bool pressed : {false, true}) {
        Canvas c(160, 160);
        listenButton(c, pressed);
        ok &= save(c, dir, pressed ? "listen_pressed" : "listen");
    }
    return ok ? 0 : 1;
}
