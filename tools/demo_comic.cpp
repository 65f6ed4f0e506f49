// Draws the pictures of the demo's comic books as small PNGs in one folder. Chapter 1's "Roxi și
// mărul roșu": the four panel backgrounds and the empty panel, the fox Roxi (plain and happy, with
// her apple), the owl, the apple tree, the four fruits of the question and their card, a speech
// bubble, a caption box and the closing burst. Chapter 2's "Roxi numără stelele" shares the owl,
// the card and the lettering and adds its four night panels, Roxi pointing at the sky, a smiling
// star, the moon, a shooting star and the number cards 1 to 5. Every part is inked like a printed
// comic.
//
//   cmake --build build --target demo_comic && build/demo_comic content/demo/resources/comic

#include <cstdio>
#include <initializer_list>
#include <filesystem>
#include <string>
#include <tuple>

#include "ComicCanvas.h"

namespace {

using namespace comic;
namespace fs = std::filesystem;

// A smooth union: shapes that meet melt into one outline.
Shape blendShapes(Shape a, Shape b, float k) {
    // Blends the two distances over a band of k pixels. Where they differ by k or more, h is 0 or
    // 1 and the nearer shape's distance comes back unchanged. Where they are equal, h is 0.5 and k
    // / 4 is taken off: with k = 12, a point exactly on both edges gives -3, so the joint bulges
    // outwards and fills the crease. k must be above zero because it is a divisor.
    return [=](float x, float y) {
        float da = a(x, y), db = b(x, y);
        float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.f, 1.f);
        return db + (da - db) * h - k * h * (1 - h);
    };
}

// --- the panels -----------------------------------------------------------------------------------

constexpr int kPanelW = 930, kPanelH = 500;

// Every panel: its picture inside a rounded ink frame.
Shape panelInside() { return box(6, 6, kPanelW - 6, kPanelH - 6, 10); }
// Must be the last paint on a panel. Parts cut to panelInside() still get an ink rim a few pixels
// beyond it, and the fence rails are not cut at all; this 6-pixel band covers both. Outside the
// rounded outer corners nothing is painted, so they stay transparent.
void frame(Canvas& c) {
    Shape outer = box(0, 0, kPanelW, kPanelH, 14);
    c.fill(cut(outer, panelInside()), kInk);
}

// (x, y) is the centre of the left puff, and the cloud reaches from x - 30s to x + 108s. The low
// box gives it a flat underside. The pieces are joined before inking, so one outline runs round
// the whole cloud. The ink stays 3 pixels wide at any scale.
void cloud(Canvas& c, float x, float y, float s) {
    Shape puff = blendShapes(blendShapes(circle(x, y, 30 * s), circle(x + 38 * s, y - 14 * s, 38 * s), 12 * s),
                             blendShapes(circle(x + 80 * s, y, 28 * s), box(x - 20 * s, y, x + 100 * s, y + 24 * s, 12 * s), 12 * s),
                             10 * s);
    c.inked(puff, rgb(255, 255, 255), 3);
}

// Neighbouring petals overlap: their centres are about 10.6 pixels apart and their radius is 7.
// The yellow heart comes last to hide the place where the petal rims cross.
void flower(Canvas& c, float x, float y, Px petal) {
    for (int i = 0; i < 5; ++i) {
        float a = static_cast<float>(i) * 2 * static_cast<float>(M_PI) / 5;
        c.inked(circle(x + 9 * std::cos(a), y + 9 * std::sin(a), 7), petal, 2);
    }
    c.inked(circle(x, y, 6), rgb(255, 214, 60), 2);
}

// The rays stand 30 degrees apart and start at r + 10. Taking off the round end (4.5) and the ink
// (2.5), a ray begins at r + 3, exactly where the rim of the disc ends. A change to the ray width
// or to either ink width opens a gap or makes them overlap.
void sunDisc(Canvas& c, float x, float y, float r, Px colour) {
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * static_cast<float>(M_PI) / 6;
        c.inked(segment(x + (r + 10) * std::cos(a), y + (r + 10) * std::sin(a), x + (r + 30) * std::cos(a),
                        y + (r + 30) * std::sin(a), 9),
                rgb(255, 200, 60), 2.5f);
    }
    c.inked(circle(x, y, r), colour, 3);
}

// Sky from `top` to `bottom`, the whole panel.
void sky(Canvas& c, Px top, Px bottom) {
    // mix() does not clamp its weight; y / kPanelH stays between 0 and 1 here because the fill is
    // limited to the panel.
    c.fill(panelInside(), [=](float, float y) { return mix(top, bottom, y / kPanelH); });
}

// The far hills are the tops of two huge circles, peaking at baseY - 50 and baseY - 40; the near
// ground starts at baseY + 70 and is painted over their lower part. The shapes run past the panel
// and are cut to it, so their side and bottom rims fall under the frame.
void hills(Canvas& c, float baseY, Px far, Px near) {
    c.inked(intersect(panelInside(), unite(circle(180, baseY + 330, 380), circle(760, baseY + 380, 420))), far, 3);
    c.inked(intersect(panelInside(), box(-20, baseY + 70, kPanelW + 20, kPanelH + 40)), near, 3);
}

// Like the other panels, this one is painted from back to front, since a later shape simply covers
// an earlier one. Moving a call changes what stands in front of what.
void meadow(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(110, 190, 245), rgb(215, 240, 255));
    sunDisc(c, 820, 90, 46, rgb(255, 226, 90));
    cloud(c, 120, 90, 1.0f);
    cloud(c, 460, 60, 0.7f);
    // With baseY = 250 the near ground begins at y = 320. The tip of the path (325) and the foot
    // of the house (310) are placed by that line, so they have to move along with it.
    hills(c, 250, rgb(140, 205, 105), rgb(105, 185, 85));
    // A winding path from the front to the hills.
    c.fill(intersect(panelInside(), polygon({{380, 500}, {560, 500}, {520, 420}, {470, 360}, {450, 325}, {430, 360}, {420, 420}})),
           rgb(235, 205, 150));
    // A little house far away.
    c.inked(box(690, 250, 770, 310, 2), rgb(250, 240, 220), 3);
    c.inked(polygon({{680, 255}, {730, 210}, {780, 255}}), rgb(220, 80, 70), 3);
    c.inked(box(720, 275, 742, 310, 2), rgb(150, 90, 50), 2);
    const Px petals[] = {rgb(255, 120, 150), rgb(255, 255, 255), rgb(180, 130, 255), rgb(255, 160, 60)};
    int i = 0;
    // The first entry fixes the element type as a pair of floats, and the bare braces after it
    // convert to that. The index wraps at 4, so the eight flowers use each petal colour twice.
    for (auto [x, y] : {std::pair{70.f, 430.f}, {150, 470}, {250, 420}, {640, 440}, {720, 470}, {860, 420}, {300, 465}, {800, 455}})
        flower(c, x, y, petals[i++ % 4]);
    frame(c);
    c.save(dir / "panel_meadow.png");
}

void orchard(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(130, 200, 250), rgb(230, 245, 255));
    cloud(c, 620, 70, 0.9f);
    cloud(c, 90, 120, 0.6f);
    hills(c, 240, rgb(150, 210, 120), rgb(120, 195, 95));
    // A wooden fence across the back.
    for (int x = 20; x < kPanelW; x += 70) c.inked(box(static_cast<float>(x), 300, static_cast<float>(x) + 18, 372, 4), rgb(210, 160, 100), 2.5f);
    // The two rails come after the posts so that they pass in front of them.
    c.inked(box(6, 316, kPanelW - 6, 330), rgb(200, 150, 90), 2.5f);
    c.inked(box(6, 346, kPanelW - 6, 360), rgb(200, 150, 90), 2.5f);
    for (auto [x, y] : {std::pair{640.f, 440.f}, {740, 470}, {860, 430}}) flower(c, x, y, rgb(255, 255, 255));
    frame(c);
    c.save(dir / "panel_orchard.png");
}

void picnic(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(255, 236, 180), rgb(255, 248, 225));
    // Leaves hang over the top, as under the tree.
    for (int i = 0; i < 9; ++i) {
        // Nine leaf clumps centred from x = 40 to 920. The radius cycles through 60, 70 and 80, so
        // their lower edges hang at y = 70, 80 and 90 and the fringe looks uneven.
        float x = 40 + static_cast<float>(i) * 110;
        c.inked(intersect(panelInside(), circle(x, 10, 60 + static_cast<float>(i % 3) * 10)), rgb(95, 170, 75), 3);
    }
    c.inked(intersect(panelInside(), box(-20, 300, kPanelW + 20, kPanelH + 40)), rgb(125, 195, 95), 3);
    // A chequered blanket that the three cards lie on.
    Shape blanket = polygon({{200, 330}, {880, 330}, {920, 495}, {150, 495}});
    c.inked(intersect(panelInside(), blanket), [](float x, float y) {
        // Dividing and truncating gives the column and row of a 48 by 34 pixel cell, and the
        // parity of their sum picks the colour. At (200, 340) that is 4 + 10 = 14, cream; at (250,
        // 340) it is 5 + 10 = 15, red. The cells stay upright although the blanket's sides slant.
        bool odd = (static_cast<int>(x / 48) + static_cast<int>(y / 34)) % 2;
        return odd ? rgb(235, 90, 90) : rgb(255, 250, 245);
    }, 3);
    frame(c);
    c.save(dir / "panel_picnic.png");
}

void sunset(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(255, 150, 110), rgb(255, 225, 150));
    // The remainder scatters the heights without random numbers: the first four stars sit at y =
    // 30, 67, 54 and 41, the same on each run.
    for (int i = 0; i < 12; ++i) c.inked(star(60 + static_cast<float>(i) * 75, 30 + static_cast<float>((i * 37) % 50), 7, 3), rgb(255, 250, 200), 1.5f);
    // The disc reaches down to y = 380, but the hills painted later start their near ground at 330
    // and hide its lower part. That is what makes the sun look half set, so it has to come before
    // hills().
    sunDisc(c, 470, 300, 80, rgb(255, 200, 80));
    cloud(c, 110, 80, 0.8f);
    cloud(c, 700, 110, 0.7f);
    hills(c, 260, rgb(180, 140, 190), rgb(120, 170, 90));
    frame(c);
    c.save(dir / "panel_sunset.png");
}

void emptyPanel(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    c.fill(panelInside(), rgb(252, 248, 238));
    // Light pencil marks: the panel still to be drawn.
    for (int i = 0; i < 3; ++i) {
        // With the 15 added below, the dots lie at x = 395, 465 and 535, centred on the middle of
        // the 930-pixel panel.
        float x = 380 + static_cast<float>(i) * 70;
        c.fill(circle(x + 15, 250, 12), rgb(220, 212, 196));
    }
    frame(c);
    c.save(dir / "panel_empty.png");
}

// --- the characters -------------------------------------------------------------------------------

const Px kFoxOrange = rgb(245, 130, 40), kFoxDark = rgb(200, 90, 30), kCream = rgb(255, 246, 228);

// (cx, cy) is the middle of the body, and s scales everything, the ink included, so small apples
// on the tree keep the look of the big one. The stem comes before the body, which hides its lower
// end; the leaf and the highlight go on top.
void appleShape(Canvas& c, float cx, float cy, float s) {
    Shape body = blendShapes(circle(cx - 14 * s, cy, 34 * s), circle(cx + 14 * s, cy, 34 * s), 10 * s);
    c.inked(segment(cx, cy - 30 * s, cx + 6 * s, cy - 52 * s, 7 * s), rgb(120, 75, 40), 3 * s);
    // The shading is measured from a point up and to the left of the middle, so the light seems to
    // come from there and the far side turns dark red.
    c.inked(body, [=](float x, float y) { return mix(rgb(255, 80, 70), rgb(190, 30, 40), std::hypot(x - cx + 16 * s, y - cy + 14 * s) / (60 * s)); }, 3.5f * s);
    c.inked(ellipse(cx + 22 * s, cy - 44 * s, 18 * s, 9 * s, -25), rgb(110, 190, 70), 3 * s);
    c.fill(ellipse(cx - 20 * s, cy - 12 * s, 9 * s, 14 * s, 30), rgb(255, 255, 255, 0.8f));
}

// Roxi's poses: plain, happy with her apple, and looking up at the sky with a raised paw.
enum class FoxPose { Plain, Happy, Pointing };

// All poses share one canvas size, body and head; the pose selects the arms, the eyes, the mouth
// and the file name. The pictures therefore line up when one replaces another. Parts overlap from
// back to front: tail, feet, body, arms, ears, head, face.
void fox(const fs::path& dir, FoxPose pose) {
    const bool happy = pose == FoxPose::Happy;
    Canvas c(280, 330);
    // The bushy tail behind her, with its white tip.
    Shape tail = ellipse(70, 230, 40, 85, -40);
    c.inked(tail, kFoxOrange);
    // Turned by -40 degrees, the tail has its upper end near (15, 165), where this circle lies.
    // Intersecting with the tail keeps the cream off the ink rim.
    c.fill(intersect(tail, circle(22, 170, 46)), kCream);
    // Feet, body, belly, arms.
    c.inked(ellipse(108, 310, 26, 14), kFoxDark);
    c.inked(ellipse(172, 310, 26, 14), kFoxDark);
    c.inked(ellipse(140, 235, 64, 78), kFoxOrange);
    c.fill(ellipse(140, 250, 40, 54), kCream);
    if (happy) {
        // Arms round the apple she holds.
        appleShape(c, 140, 238, 0.9f);
        // Painted after the apple, whose sides lie at about x = 97 and 183, so that the arms
        // overlap it and she seems to hold it.
        c.inked(ellipse(98, 242, 18, 30, -50), kFoxOrange, 3.5f);
        c.inked(ellipse(182, 242, 18, 30, 50), kFoxOrange, 3.5f);
    } else if (pose == FoxPose::Pointing) {
        // One arm down, the other up and out towards the sky.
        c.inked(ellipse(84, 232, 16, 34, 20), kFoxOrange, 3.5f);
        // At 50 degrees the upper end of this arm lies near (253, 152). The paw is placed there by
        // hand, so the two have to be moved together.
        c.inked(ellipse(224, 176, 15, 38, 50), kFoxOrange, 3.5f);
        c.inked(circle(250, 154, 13), kFoxOrange, 3.5f);
    } else {
        c.inked(ellipse(84, 232, 16, 34, 20), kFoxOrange, 3.5f);
        c.inked(ellipse(196, 232, 16, 34, -20), kFoxOrange, 3.5f);
    }
    // Ears with their dark insides.
    c.inked(polygon({{62, 40}, {80, 120}, {120, 80}}), kFoxOrange);
    // Mirrors the first ear about x = 140: the paired x values add up to 280, the canvas width.
    // The lower corners of both ears disappear under the head, which is painted later.
    c.inked(polygon({{218, 40}, {200, 120}, {160, 80}}), kFoxOrange);
    c.fill(polygon({{72, 60}, {86, 110}, {110, 86}}), rgb(120, 60, 40));
    c.fill(polygon({{208, 60}, {194, 110}, {170, 86}}), rgb(120, 60, 40));
    // Head, white cheeks, nose.
    Shape head = blendShapes(ellipse(140, 115, 80, 62), polygon({{60, 125}, {140, 185}, {220, 125}}), 18);
    c.inked(head, kFoxOrange);
    // The cheeks are wider than the chin, so they are cut to the head to keep its outline whole.
    c.fill(intersect(head, unite(ellipse(108, 150, 44, 30, 20), ellipse(172, 150, 44, 30, -20))), kCream);
    c.fill(ellipse(140, 148, 13, 9), kInk);
    c.fill(circle(136, 145, 3), rgb(255, 255, 255, 0.8f));
    if (happy) {
        // With y down, angles from 200 to 340 run over the top of the circle, which gives eyes
        // closed in a smile. The plain fox's mouth uses 30 to 150, the lower side, and so curves
        // the other way.
        c.fill(arc(108, 116, 14, 6, 200, 340), kInk);
        c.fill(arc(172, 116, 14, 6, 200, 340), kInk);
        c.inked(intersect(circle(140, 160, 20), box(110, 160, 170, 190)), rgb(200, 60, 70), 3);
    } else if (pose == FoxPose::Pointing) {
        // Eyes up at the stars and a mouth open in wonder.
        for (float x : {108.f, 172.f}) {
            // The pupil sits 7 pixels above the middle of the white and 2 to the right, which
            // turns the gaze up towards the raised paw.
            c.fill(ellipse(x, 110, 11, 15), rgb(255, 255, 255));
            c.fill(ellipse(x + 2, 103, 8, 10), kInk);
            c.fill(circle(x, 100, 3), rgb(255, 255, 255));
        }
        c.inked(ellipse(140, 168, 9, 11), rgb(200, 60, 70), 3);
    } else {
        for (float x : {108.f, 172.f}) {
            c.fill(ellipse(x, 112, 10, 14), kInk);
            c.fill(circle(x - 3, 106, 4), rgb(255, 255, 255));
        }
        c.fill(arc(140, 152, 16, 4, 30, 150), kInk);
    }
    c.fill(circle(92, 140, 9), rgb(255, 140, 150, 0.6f));
    c.fill(circle(188, 140, 9), rgb(255, 140, 150, 0.6f));
    c.save(dir / (pose == FoxPose::Happy ? "fox_happy.png" : pose == FoxPose::Pointing ? "fox_point.png" : "fox.png"));
}

// Paired parts mirror about x = 115, so their x values add up to 230, the canvas width: 70 and 160
// for the feet, 82 and 148 for the eyes. The feet come before the body, which covers their upper
// part, and the beak comes last, over the eye rims.
void owl(const fs::path& dir) {
    Canvas c(230, 260);
    const Px brown = rgb(150, 100, 60), dark = rgb(110, 70, 45), belly = rgb(235, 205, 155);
    c.inked(ellipse(70, 248, 18, 9), rgb(250, 160, 40), 3);
    c.inked(ellipse(160, 248, 18, 9), rgb(250, 160, 40), 3);
    c.inked(polygon({{40, 30}, {60, 90}, {95, 60}}), brown);
    c.inked(polygon({{190, 30}, {170, 90}, {135, 60}}), brown);
    c.inked(ellipse(115, 145, 85, 100), brown);
    c.inked(ellipse(34, 160, 22, 58, 15), dark, 3.5f);
    c.inked(ellipse(196, 160, 22, 58, -15), dark, 3.5f);
    c.fill(ellipse(115, 180, 54, 62), belly);
    for (int row = 0; row < 3; ++row)
        for (int k = -1; k <= 1; ++k) {
            // The middle row is shifted by 13 pixels, half a step, so the feathers overlap like
            // scales: x = 89, 115, 141 in the outer rows and 102, 128, 154 between them.
            float x = 115 + static_cast<float>(k) * 26 + (row % 2 ? 13.f : 0.f), y = 160 + static_cast<float>(row) * 24;
            if (std::abs(x - 115) < 45) c.fill(arc(x, y, 9, 3.5f, 20, 160), rgb(180, 140, 95));
        }
    for (float x : {82.f, 148.f}) {
        c.inked(circle(x, 105, 32), rgb(255, 250, 235), 3.5f);
        c.fill(circle(x + 3, 108, 16), kInk);
        c.fill(circle(x - 2, 102, 5), rgb(255, 255, 255));
    }
    c.inked(polygon({{103, 130}, {127, 130}, {115, 156}}), rgb(250, 170, 40), 3);
    c.save(dir / "owl.png");
}

void tree(const fs::path& dir) {
    Canvas c(420, 500);
    // The highest crown circle has its centre at y = 60 and radius 70, so its top would be at -10,
    // off the canvas. Shifted by 26 it lies at 16, with room for the ink. Trunk, crown, shading
    // and apples all need the same shift.
    const float oy = 26;  // room above the crown
    std::vector<std::pair<float, float>> trunk = {{180, 470}, {240, 470}, {232, 300}, {270, 240}, {250, 232}, {214, 280},
                                                  {200, 220}, {186, 228}, {196, 300}, {168, 250}, {150, 262}, {188, 330}};
    for (auto& p : trunk) p.second += oy;
    c.inked(polygon(trunk), rgb(150, 95, 55));
    Shape crown = circle(210, 150 + oy, 110);
    // Each round wraps the crown so far in a new shape that holds a copy of it, so a single
    // distance query ends up visiting all seven circles. The finished crown is inked once and
    // hides the tips of the branches.
    for (auto [x, y, r] : {std::tuple{110.f, 190.f, 80.f}, {310, 190, 80}, {150, 90, 80}, {270, 90, 80}, {210, 60, 70}, {210, 230, 80}})
        crown = blendShapes(crown, circle(x, y + oy, r), 20);
    c.inked(crown, [=](float x, float y) { return mix(rgb(120, 200, 90), rgb(70, 150, 60), std::hypot(x - 170, y - 80 - oy) / 250); });
    for (auto [x, y] : {std::pair{100.f, 170.f}, {160, 110}, {250, 150}, {320, 200}, {200, 240}, {290, 80}, {130, 240}})
        appleShape(c, x, y + oy, 0.42f);
    c.save(dir / "tree.png");
}

// --- the question ---------------------------------------------------------------------------------

// A banana: a band bent round (cx, cy) at radius r from one angle to another (degrees, y down),
// widest in its middle.
Shape bananaShape(float cx, float cy, float r, float width, float fromDegrees, float toDegrees) {
    // Needs fromDegrees below toDegrees: the span is a divisor in widthAt, and the clamp relies on
    // that order.
    const float a0 = fromDegrees * static_cast<float>(M_PI) / 180, a1 = toDegrees * static_cast<float>(M_PI) / 180;
    // The sine is 0 at both ends and 1 half way, so the width goes from 35 % to 100 % and back:
    // for a width of 38, from 13.3 to 38 pixels.
    auto widthAt = [=](float a) { return width * (0.35f + 0.65f * std::sin((a - a0) / (a1 - a0) * static_cast<float>(M_PI))); };
    return [=](float x, float y) {
        float a = std::atan2(y - cy, x - cx);
        // atan2 stops at 180 degrees, so smaller angles are lifted by a full turn and then clamp
        // to the far end. The 0.2 radians (about 11.5 degrees) spare the round cap before the
        // first end: in fruits() that cap with its ink spans under 9 degrees. Without the
        // allowance the cap would be measured from the wrong end and cut off.
        if (a < a0 - 0.2f) a += 2 * static_cast<float>(M_PI);
        float clamped = std::clamp(a, a0, a1);
        float px = cx + r * std::cos(clamped), py = cy + r * std::sin(clamped);
        return std::hypot(x - px, y - py) - widthAt(clamped) / 2;
    };
}

void fruits(const fs::path& dir) {
    {
        Canvas c(150, 150);
        appleShape(c, 75, 88, 1.3f);
        c.save(dir / "apple_red.png");
    }
    {
        Canvas c(150, 150);
        Shape pear = blendShapes(circle(75, 100, 42), circle(75, 55, 26), 30);
        c.inked(segment(75, 32, 82, 12, 7), rgb(120, 75, 40), 3);
        c.inked(pear, [](float x, float y) { return mix(rgb(210, 235, 90), rgb(130, 180, 50), std::hypot(x - 60, y - 70) / 90); }, 4);
        c.inked(ellipse(100, 22, 16, 8, -25), rgb(110, 190, 70), 3);
        c.fill(ellipse(58, 92, 8, 14, 20), rgb(255, 255, 255, 0.7f));
        c.save(dir / "pear.png");
    }
    {
        Canvas c(150, 150);
        Shape banana = bananaShape(75, 18, 70, 38, 32, 148);
        c.inked(banana, [](float x, float y) { return mix(rgb(255, 232, 80), rgb(235, 180, 30), (y - 40) / 80 + std::abs(x - 75) / 300); }, 4);
        // The ends of the banana's centre line lie at 75 ± 70 cos 32° and 18 + 70 sin 32°, about
        // (134, 55) and (16, 55). These circles colour the tips there and must follow any change
        // to the banana's angles or radius.
        c.fill(intersect(banana, circle(134, 58, 8)), rgb(110, 80, 40));
        c.fill(intersect(banana, circle(16, 58, 8)), rgb(110, 80, 40));
        c.fill(arc(75, 18, 62, 4, 60, 120), rgb(255, 250, 190, 0.8f));
        c.save(dir / "banana.png");
    }
    {
        Canvas c(150, 150);
        c.inked(segment(75, 36, 80, 16, 6), rgb(120, 75, 40), 3);
        c.inked(ellipse(75, 88, 50, 56), [](float x, float y) { return mix(rgb(170, 90, 200), rgb(90, 40, 130), std::hypot(x - 55, y - 70) / 100); }, 4);
        // The seam crosses 180 degrees, where atan2 jumps to negative values; arc() lifts those by
        // a full turn, so the range 150 to 210 works as one piece.
        c.fill(arc(110, 88, 48, 4, 150, 210), rgb(80, 30, 110));
        c.inked(ellipse(100, 28, 18, 8, -20), rgb(110, 190, 70), 3);
        c.fill(ellipse(55, 72, 8, 14, 20), rgb(255, 255, 255, 0.7f));
        c.save(dir / "plum.png");
    }
    Canvas card(200, 200);
    // The shadow goes first. The card with its ink ends at y = 195 and the shadow at 198, so a
    // thin strip shows below.
    card.fill(box(8, 12, 196, 198, 26), rgb(0, 0, 0, 0.25f));
    card.inked(box(6, 4, 192, 190, 24), [](float, float y) { return mix(rgb(255, 255, 255), rgb(240, 236, 228), y / 200); }, 5);
    card.save(dir / "card.png");
}

// --- lettering ------------------------------------------------------------------------------------

void bubble(const fs::path& dir) {
    Canvas c(460, 250);
    // Both base corners of the tail lie inside the ellipse, and the two shapes are united before
    // inking, so no line separates tail and balloon. The plain union keeps the joint sharp.
    Shape b = unite(ellipse(240, 100, 205, 88), polygon({{110, 160}, {60, 244}, {180, 176}}));
    c.inked(b, rgb(255, 255, 255), 5);
    c.save(dir / "bubble.png");
}

void caption(const fs::path& dir) {
    Canvas c(640, 96);
    c.fill(box(8, 10, 636, 94, 8), rgb(0, 0, 0, 0.2f));
    c.inked(box(4, 4, 630, 86, 6), rgb(255, 226, 110), 4);
    c.save(dir / "caption.png");
}

void burst(const fs::path& dir) {
    Canvas c(420, 240);
    // Dividing the x offset by 1.7 before asking the star stretches it sideways: a 118-pixel point
    // can reach 200.6 pixels from the middle. The result is still the star's own distance, so a
    // 5-pixel rim becomes up to 8.5 pixels wide sideways, just within the half width of 210.
    auto squashed = [](Shape s) { return [s](float x, float y) { return s(210 + (x - 210) / 1.7f, y) * 1.0f; }; };
    c.inked(squashed(star(210, 120, 118, 80, 14)), rgb(235, 70, 60), 5);
    // Turned by 6 degrees against the red star, so that the points of the two do not line up.
    c.fill(squashed(star(210, 120, 96, 68, 14, 6)), rgb(255, 205, 60));
    c.save(dir / "burst.png");
}


// --- chapter 2: "Roxi numără stelele" ------------------------------------------------------------

// A sky sprinkled with small far stars, the same every run.
void farStars(Canvas& c, int count, float maxY, Px colour) {
    // Remainders of multiples of i stand in for random numbers. With maxY = 130, star 1 lands at x
    // = 45 + 137 = 182 and y = 28 + 84 = 112. maxY must be at least 29, or the remainder would be
    // taken by zero. Every third star, beginning with the first, is a small inked one; the others
    // are dots.
    for (int i = 0; i < count; ++i) {
        float x = 45 + static_cast<float>((i * 137) % (kPanelW - 90));
        float y = 28 + static_cast<float>((i * 71 + (i * i * 13) % 37) % static_cast<int>(maxY - 28));
        if (i % 3)
            c.fill(circle(x, y, 2.2f), colour);
        else
            c.inked(star(x, y, 7, 3), colour, 1.5f);
    }
}

// A house with a lit window, its roof of `roof`.
void house(Canvas& c, float x, float y, float w, Px roof) {
    // (x, y) is the top left corner of the walls. The roof comes after them and starts 4 pixels
    // lower, which covers their upper rim.
    c.inked(box(x, y, x + w, y + w * 0.75f, 2), rgb(90, 90, 130), 3);
    c.inked(polygon({{x - 10, y + 4}, {x + w / 2, y - w * 0.55f}, {x + w + 10, y + 4}}), roof, 3);
    c.inked(box(x + w * 0.3f, y + w * 0.2f, x + w * 0.7f, y + w * 0.5f, 2), rgb(255, 220, 110), 2);
}

// A pine tree as a dark shape against the night.
void pine(Canvas& c, float x, float baseY, float h, Px colour) {
    c.inked(box(x - 8, baseY - h * 0.2f, x + 8, baseY, 2), rgb(90, 60, 50), 2.5f);
    for (int k = 0; k < 3; ++k) {
        // The tiers go from top to bottom, each wider than the last and overlapping it. For h =
        // 120 and baseY = 330 the tips are at 210, 236.4 and 262.8, the lower edges at 264, 288
        // and 312. The trunk starts at 306, so the lowest tier hides its top.
        float top = baseY - h + static_cast<float>(k) * h * 0.22f, bottom = baseY - h * 0.55f + static_cast<float>(k) * h * 0.2f;
        float half = h * (0.2f + 0.08f * static_cast<float>(k));
        c.inked(polygon({{x, top}, {x + half, bottom}, {x - half, bottom}}), colour, 2.5f);
    }
}

void fireflies(Canvas& c, std::initializer_list<std::pair<float, float>> at) {
    for (auto [x, y] : at) {
        // The faint halo comes first and the bright core on top; neither is inked, since a rim
        // would spoil the glow.
        c.fill(circle(x, y, 9), rgb(255, 250, 150, 0.25f));
        c.fill(circle(x, y, 3.5f), rgb(255, 250, 170));
    }
}

// Has the same outline as cloud() in a darker colour, so a change to the shape belongs in both.
void nightCloud(Canvas& c, float x, float y, float s) {
    Shape puff = blendShapes(blendShapes(circle(x, y, 30 * s), circle(x + 38 * s, y - 14 * s, 38 * s), 12 * s),
                             blendShapes(circle(x + 80 * s, y, 28 * s), box(x - 20 * s, y, x + 100 * s, y + 24 * s, 12 * s), 12 * s),
                             10 * s);
    c.inked(puff, rgb(110, 120, 175), 3);
}

void dusk(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(95, 80, 165), rgb(255, 175, 125));
    farStars(c, 10, 130, rgb(255, 245, 210));
    cloud(c, 90, 150, 0.55f);
    hills(c, 260, rgb(110, 110, 165), rgb(70, 130, 95));
    house(c, 700, 265, 60, rgb(200, 80, 80));
    pine(c, 820, 330, 120, rgb(45, 100, 80));
    pine(c, 870, 340, 90, rgb(45, 100, 80));
    fireflies(c, {{120, 380}, {260, 430}, {560, 400}, {640, 455}});
    frame(c);
    c.save(dir / "panel_dusk.png");
}

void night(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(18, 28, 78), rgb(62, 72, 150));
    // Stars may fall as low as y = 299, while the far hills peak at 230. The hills have to come
    // afterwards to cover the stars that would otherwise shine in front of them.
    farStars(c, 34, 300, rgb(230, 235, 255));
    hills(c, 280, rgb(45, 60, 110), rgb(40, 90, 75));
    pine(c, 90, 400, 150, rgb(30, 75, 65));
    pine(c, 160, 410, 110, rgb(30, 75, 65));
    fireflies(c, {{300, 430}, {480, 455}, {700, 420}, {860, 470}});
    frame(c);
    c.save(dir / "panel_night.png");
}

void counting(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    // No far stars here: the child counts the big ones.
    sky(c, rgb(22, 32, 90), rgb(80, 88, 165));
    nightCloud(c, 50, 160, 0.6f);
    nightCloud(c, 360, 150, 0.6f);
    c.inked(intersect(panelInside(), box(-20, 300, kPanelW + 20, kPanelH + 40)), rgb(55, 110, 80), 3);
    // A blue blanket on the grass that the cards lie on.
    Shape blanket = polygon({{200, 330}, {880, 330}, {920, 495}, {150, 495}});
    // The corners and cell size match the blanket in picnic(), so cards laid out for one panel fit
    // the other.
    c.inked(intersect(panelInside(), blanket), [](float x, float y) {
        bool odd = (static_cast<int>(x / 48) + static_cast<int>(y / 34)) % 2;
        return odd ? rgb(80, 130, 220) : rgb(235, 240, 255);
    }, 3);
    frame(c);
    c.save(dir / "panel_count.png");
}

void goodnight(const fs::path& dir) {
    Canvas c(kPanelW, kPanelH);
    sky(c, rgb(14, 22, 66), rgb(70, 60, 140));
    farStars(c, 28, 260, rgb(235, 235, 255));
    hills(c, 250, rgb(50, 60, 115), rgb(45, 95, 80));
    house(c, 540, 285, 70, rgb(190, 70, 80));
    house(c, 650, 300, 56, rgb(80, 120, 200));
    house(c, 740, 280, 76, rgb(210, 140, 60));
    pine(c, 860, 360, 130, rgb(30, 75, 65));
    fireflies(c, {{140, 420}, {330, 460}, {460, 410}});
    frame(c);
    c.save(dir / "panel_goodnight.png");
}

// A smiling star with a face: the stars the child counts.
Shape plumpStar(float cx, float cy, float outer, float inner, float round) {
    // Taking `round` off the distance grows the star by that much and rounds its points. The star
    // is made smaller beforehand to make up for it: with outer 78 and round 9 the points start at
    // 69 and end at 78 again. `outer` must therefore be larger than `round`.
    Shape s = star(cx, cy, outer - round, inner - round * 0.4f);
    return [=](float x, float y) { return s(x, y) - round; };
}

void starFace(Canvas& c, float cx, float cy, float s) {
    c.fill(ellipse(cx - 14 * s, cy - 4 * s, 5 * s, 7 * s), kInk);
    c.fill(ellipse(cx + 14 * s, cy - 4 * s, 5 * s, 7 * s), kInk);
    // Both glints sit 1.5 units left of their eye's centre (-15.5 against -14, 12.5 against 14)
    // rather than mirrored, as light from one side would fall.
    c.fill(circle(cx - 15.5f * s, cy - 6.5f * s, 2 * s), rgb(255, 255, 255));
    c.fill(circle(cx + 12.5f * s, cy - 6.5f * s, 2 * s), rgb(255, 255, 255));
    c.fill(arc(cx, cy + 2 * s, 11 * s, 3.5f * s, 30, 150), kInk);
    c.fill(circle(cx - 24 * s, cy + 8 * s, 6 * s), rgb(255, 130, 120, 0.55f));
    c.fill(circle(cx + 24 * s, cy + 8 * s, 6 * s), rgb(255, 130, 120, 0.55f));
}

void starSprite(const fs::path& dir) {
    Canvas c(180, 180);
    // The opacity falls with the square of the distance: 0.35 in the middle, about 0.09 half way
    // and 0 at the rim, so the glow has no visible edge.
    c.fill(circle(90, 96, 86), [](float x, float y) {
        float d = std::hypot(x - 90, y - 96) / 86;
        return rgb(255, 245, 160, 0.35f * (1 - d) * (1 - d));
    });
    Shape s = plumpStar(90, 96, 78, 38, 9);
    c.inked(s, [](float x, float y) { return mix(rgb(255, 240, 120), rgb(255, 180, 40), std::hypot(x - 70, y - 60) / 110); }, 4.5f);
    c.fill(ellipse(66, 62, 8, 14, 35), rgb(255, 255, 255, 0.7f));
    starFace(c, 90, 100, 1);
    c.save(dir / "star.png");
}

void moon(const fs::path& dir) {
    Canvas c(200, 200);
    // This glow fades evenly, and the disc with its ink covers the inner 76 pixels. What shows
    // starts at an opacity of about 0.09 and drops to 0.
    c.fill(circle(100, 100, 98), [](float x, float y) {
        float d = std::hypot(x - 100, y - 100) / 98;
        return rgb(255, 250, 210, 0.4f * (1 - d));
    });
    c.inked(circle(100, 100, 72), [](float x, float y) { return mix(rgb(255, 252, 225), rgb(240, 220, 150), std::hypot(x - 80, y - 80) / 110); }, 4);
    for (auto [x, y, r] : {std::tuple{62.f, 70.f, 11.f}, {132, 64, 8}, {140, 128, 13}, {74, 138, 7}})
        c.fill(circle(x, y, r), rgb(225, 205, 140));
    // A sleepy, friendly face.
    c.fill(arc(80, 96, 11, 4.5f, 20, 160), kInk);
    c.fill(arc(120, 96, 11, 4.5f, 20, 160), kInk);
    c.fill(arc(100, 116, 16, 4.5f, 30, 150), kInk);
    c.fill(circle(66, 114, 8), rgb(255, 150, 140, 0.5f));
    c.fill(circle(134, 114, 8), rgb(255, 150, 140, 0.5f));
    c.save(dir / "moon.png");
}

void shootingStar(const fs::path& dir) {
    Canvas c(380, 160);
    // The tail fades out behind the star.
    Shape tail = polygon({{20, 30}, {300, 68}, {300, 112}, {40, 48}});
    // The opacity rises from 0 at x = 20 through 0.4 at x = 165 towards the star, which is painted
    // later and hides the blunt right end.
    c.fill(tail, [](float x, float) { return rgb(255, 240, 170, std::clamp((x - 20) / 290, 0.f, 1.f) * 0.8f); });
    c.fill(segment(60, 62, 290, 96, 6), rgb(255, 255, 255, 0.6f));
    Shape s = plumpStar(310, 90, 54, 27, 6);
    c.inked(s, [](float x, float y) { return mix(rgb(255, 245, 140), rgb(255, 185, 50), std::hypot(x - 300, y - 70) / 70); }, 4);
    starFace(c, 310, 93, 0.68f);
    c.save(dir / "shooting_star.png");
}

// The number cards: a big inked digit and as many little stars under it.
Shape digitShape(int n, float w) {
    switch (n) {
    case 1:
        return unite(segment(80, 22, 80, 94, w), segment(80, 22, 60, 40, w));
    // The arc passes 360 degrees to continue over the top: 400 means 40 degrees, which is the
    // point (91, 56.5) where the slanted stroke takes over.
    case 2:
        return unite(unite(arc(75, 43, 21, w, 180, 400), segment(91, 56.5f, 55, 94, w)), segment(55, 94, 98, 94, w));
    // The upper arc ends straight below its centre (450 is 90 degrees) and the lower one starts
    // straight above its own, so they meet near (74, 56).
    case 3:
        return unite(arc(74, 39, 18, w, 200, 450), arc(74, 75, 20, w, 270, 520));
    case 4:
        return unite(unite(segment(87, 22, 87, 96, w), segment(87, 22, 52, 72, w)), segment(52, 72, 102, 72, w));
    // Draws the 5, and would do so for any other number too; numberCards() asks for 1 to 5.
    default:
        return unite(unite(segment(96, 22, 60, 22, w), segment(60, 22, 57, 54, w)), arc(75, 71, 23, w, 215, 505));
    }
}

void numberCards(const fs::path& dir) {
    // Indexed by n - 1, so a card beyond 5 needs a further colour here as well as its own case in
    // digitShape().
    const Px colours[] = {rgb(235, 75, 70), rgb(60, 130, 230), rgb(70, 175, 80), rgb(160, 90, 210), rgb(250, 150, 40)};
    for (int n = 1; n <= 5; ++n) {
        Canvas c(150, 150);
        c.inked(digitShape(n, 15), colours[n - 1], 4);
        // Centres the row on x = 75: three stars stand at 50, 75 and 100, five run from 25 to 125.
        const float step = 25, x0 = 75 - step * static_cast<float>(n - 1) / 2;
        for (int k = 0; k < n; ++k)
            c.inked(star(x0 + step * static_cast<float>(k), 126, 11, 5), rgb(255, 210, 50), 2.5f);
        c.save(dir / ("number" + std::to_string(n) + ".png"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demo_comic OUTPUT_FOLDER\n");
        return 2;
    }
    fs::path dir = argv[1];
    std::error_code ec;
    // With the error code this does not throw, and a folder that already exists is no error, so
    // the tool can run again into the same one.
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_comic: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    // Each call builds its own canvas and writes its own files, so the order of these calls does
    // not matter.
    meadow(dir);
    orchard(dir);
    picnic(dir);
    sunset(dir);
    emptyPanel(dir);
    fox(dir, FoxPose::Plain);
    fox(dir, FoxPose::Happy);
    owl(dir);
    tree(dir);
    fruits(dir);
    bubble(dir);
    caption(dir);
    burst(dir);
    // Chapter 2: its four panels, Roxi looking up, the stars, the moon and the number cards.
    dusk(dir);
    night(dir);
    counting(dir);
    goodnight(dir);
    fox(dir, FoxPose::Pointing);
    starSprite(dir);
    moon(dir);
    shootingStar(dir);
    numberCards(dir);
    return 0;
}
