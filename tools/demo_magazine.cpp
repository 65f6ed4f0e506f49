// Draws the demo magazine "Micii Curioși": the cover (page 1) and twelve pages of articles (2 to
// 13) as spreads of two pages, each page with a headline, a lead, two pictures, their labels, a
// body text and its page number. The two pictures of a page are the parts of one illustration
// that lie under the reader's detail areas; each is drawn again at twice the resolution as the
// page's detail image ("page_1", "page_2"). Each spread's clickable areas (the two picture labels
// and the headline) are written as its areas file "PageN.json"; "speaking.png" is the badge shown
// beside an area while it speaks.
//
//   cmake --build build --target demo_magazine
//   build/demo_magazine content/demo/resources/magazine    the pictures and the areas files
//   build/demo_magazine --pages                            the reader's page list with captions (JSON)
//   build/demo_magazine --voice-lines                      "name<TAB>text" of every spoken area
//   build/demo_magazine --contents                         "page<TAB>section<TAB>headline" of every article
//
// Geometry: a spread is 1600 x 800 pixels at 100 pixels a world unit, centred on the world's
// origin; a page is 800 x 800. The picture band of a page lies at (110, 267) and is 580 x 250;
// its first detail is the band's left 250 x 250, its second the right 250 x 250, which is where
// the reader's detail areas lie (world x -5.65, -2.35, 2.35, 5.65; y 0.08; 2.5 units square).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ComicCanvas.h"

namespace {

using comic::Canvas;
using comic::mix;
using comic::Px;
using comic::rgb;
using comic::Shape;

// Canvas, spread, cover and page-number positions are all derived from this size, but the text and
// frame positions in drawPage and drawCover are literal pixels that assume 800.
constexpr int kPage = 800;                        // a page is kPage x kPage pixels
constexpr float kBandX = 110, kBandY = 267;       // the picture band of a page
// The height equals kDetail, so a detail square covers the band from top to bottom. Across, 250 +
// 80 + 250 = 580: an 80 pixel strip in the middle belongs to neither detail and is seen on the
// page alone.
constexpr float kBandW = 580, kBandH = 250;
constexpr float kDetail = 250;                    // a detail's side on the page
// Gives 0 and 330. Both the labels on the page and the detail images take their position from
// here, so a label stays under the part of the picture it opens.
constexpr float kDetailX[2] = {0, kBandW - kDetail};  // the details' left edges in the band
constexpr int kDetailScale = 2;                   // details are drawn at twice the page's resolution
// The band ends at y 517 and its frame reaches 523, so the labels start 4 pixels below the frame
// and end at 567, above the body text at 585.
constexpr float kLabelY = 527, kLabelH = 40;      // the pictures' labels (clickable areas)
// The area ends at y 260, one pixel above the picture's frame, which starts at 267 - 6 = 261. A
// taller headline area would run into the picture.
constexpr float kHeadY = 70, kHeadH = 190;        // headline and lead (a clickable area)
const Px kPaper = rgb(252, 248, 238);
const Px kText = rgb(40, 38, 52);

// Draws shapes given in picture coordinates (the band's 580 x 250) onto a canvas, scaled and
// moved, only inside a clip rectangle of the canvas.
struct Painter {
    // Held by reference, so a Painter must not outlive its canvas. Several painters may share one
    // canvas, as the two halves of the cover do.
    Canvas& c;
    // Keeping the scale out of the pictures lets one drawing function serve the page (s = 1), the
    // cover (1.3) and the details (2) without knowing which it is drawing.
    float ox, oy, s;       // canvas pixel = picture point * s + (ox, oy)
    // x1 and y1 are exclusive. The clip is separate from the origin because a picture may reach
    // past its band, or only a part of it may be wanted.
    int x0, y0, x1, y1;    // the clip, canvas pixels

    // Asks the shape for its signed distance at each pixel of the clip, negative inside, and
    // blends the colour by how far the pixel lies within the edge. The colour function gets
    // picture coordinates too, so a gradient looks the same at any scale. The cost follows the
    // clip's size and not the shape's, so a tiny circle still visits the whole clip.
    void fill(const Shape& shape, const std::function<Px(float, float)>& colour) const {
        // The clip is cut to the canvas as well, so a clip that reaches outside never leads to a
        // pixel beyond the canvas; an empty overlap draws nothing.
        for (int y = std::max(0, y0); y < std::min(c.h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(c.w, x1); ++x) {
                // The 0.5 samples the pixel's centre. In a detail with s = 2 and ox = -660, pixel
                // 0 gives (0 + 0.5 + 660) / 2 = 330.25, just inside the second detail's left edge.
                const float px = (static_cast<float>(x) + 0.5f - ox) / s, py = (static_cast<float>(y) + 0.5f - oy) / s;
                // The shape answers in picture units; times s it becomes canvas pixels, which
                // keeps the soft edge one pixel wide at every scale.
                const float d = shape(px, py) * s;
                // Coverage is 0.5 - d held to 0..1: a pixel centre on the edge (d = 0) gets half
                // the colour, one half a pixel inside gets all of it, and one half a pixel outside
                // is skipped.
                if (d < 0.5f) c.blend(x, y, colour(px, py), std::clamp(0.5f - d, 0.f, 1.f));
            }
    }
    // Wraps the flat colour as a constant function, so there is one pixel loop to maintain.
    void fill(const Shape& shape, Px colour) const {
        fill(shape, [colour](float, float) { return colour; });
    }
    // The shape with an ink rim (picture units, so it grows with the detail).
    void inked(const Shape& shape, Px colour, float ink = 2.5f) const {
        // Taking `ink` from the distance moves the edge outward by that much. The rim is therefore
        // a larger solid shape lying beneath, not a ring, and the colour must be filled after it.
        // The shape keeps its own size while the inked whole grows by `ink` on all sides.
        fill([&](float x, float y) { return shape(x, y) - ink; }, comic::kInk);
        fill(shape, colour);
    }
    // A vertical gradient over the whole picture.
    void sky(Px top, Px bottom) const {
        // The box reaches 100 units past the band so that its own soft edge stays out of sight.
        // The cover relies on this as well: its right half shows the picture up to x 632, beyond
        // the band's 580. The clamp holds the end colours above and below the band.
        fill(comic::box(-100, -100, kBandW + 100, kBandH + 100), [=](float, float y) { return mix(top, bottom, std::clamp(y / kBandH, 0.f, 1.f)); });
    }
};

using Picture = std::function<void(const Painter&)>;

// --- the pictures (580 x 250; the first detail is x 0..250, the second x 330..580) -------------

using namespace comic;

void puff(const Painter& p, float cx, float cy, float r, Px colour) {
    p.fill(unite(unite(circle(cx - r, cy, r * 0.8f), circle(cx + r, cy, r * 0.8f)), unite(circle(cx, cy - r * 0.5f, r), ellipse(cx, cy + r * 0.2f, r * 1.8f, r * 0.6f))), colour);
}
// The inner radius follows the outer one, so big and small stars have the same form.
void twinkle(const Painter& p, float cx, float cy, float r, Px colour) { p.fill(star(cx, cy, r, r * 0.42f), colour); }

// Like the other pictures, this is run once for the page and again for each detail, so it must
// draw the same thing on each call and keep no state. Later shapes cover earlier ones, which makes
// the order of the calls part of the drawing.
void colours(const Painter& p) {
    p.sky(rgb(170, 215, 250), rgb(225, 242, 255));
    const Px bands[] = {rgb(230, 60, 60), rgb(245, 150, 40), rgb(250, 215, 50), rgb(80, 185, 80), rgb(60, 130, 220), rgb(80, 70, 170), rgb(150, 80, 190)};
    // Seven radii from 112 down to 40 in steps of 12. The bands are slightly thicker than the
    // step, so neighbours overlap and no sky shows between them. With y pointing down, the angles
    // 180 to 360 are the upper half of the circle.
    for (int i = 0; i < 7; ++i) p.fill(arc(125, 215, 112 - 12.f * static_cast<float>(i), 12.5f, 180, 360), bands[i]);
    // The clouds come after the bands because they stand in front of the rainbow's feet.
    puff(p, 28, 212, 22, rgb(255, 255, 255));
    puff(p, 222, 212, 22, rgb(255, 255, 255));
    // The painter's palette with its paints and a brush.
    p.inked(cut(ellipse(455, 128, 112, 82, -12), circle(400, 170, 16)), rgb(222, 184, 135));
    const Px paints[] = {rgb(230, 60, 60), rgb(250, 215, 50), rgb(60, 130, 220), rgb(80, 185, 80), rgb(150, 80, 190), rgb(255, 255, 255)};
    const float spots[][2] = {{395, 100}, {440, 78}, {492, 82}, {530, 112}, {525, 158}, {470, 180}};
    // spots and paints are read in step, so both need six entries; a new paint needs its place in
    // the other table and a larger count here.
    for (int i = 0; i < 6; ++i) p.inked(circle(spots[i][0], spots[i][1], 15), paints[i], 1.5f);
    p.inked(segment(560, 30, 470, 135, 9), rgb(160, 100, 50), 1.5f);
    p.fill(ellipse(466, 141, 9, 14, 40), rgb(230, 60, 60));
}

// Both halves stand on the table that starts at y 200 and runs past the band on both sides, so its
// edges never show.
void fruit(const Painter& p) {
    p.sky(rgb(255, 240, 214), rgb(255, 226, 190));
    p.fill(box(-10, 200, 600, 260), rgb(200, 160, 110));
    // An apple and a pear.
    p.inked(unite(circle(95, 150, 58), circle(135, 150, 52)), rgb(220, 50, 50));
    p.fill(ellipse(90, 125, 14, 24, -30), rgb(255, 140, 130));
    p.inked(segment(115, 95, 122, 70, 6), rgb(110, 70, 40), 1.5f);
    p.inked(ellipse(145, 72, 24, 10, -20), rgb(80, 170, 70), 1.5f);
    p.inked(unite(circle(205, 170, 36), circle(205, 122, 22)), rgb(190, 210, 70));
    p.inked(segment(205, 100, 212, 82, 5), rgb(110, 70, 40), 1.5f);
    // A basket with grapes and a banana.
    p.inked(arc(455, 190, 58, 8, 180, 360), rgb(170, 120, 60), 2);
    p.inked(arc(455, 140, 70, 20, 200, 330), rgb(250, 215, 60), 2);  // the banana
    // Rows of 3, 2 and 1 grapes, each row 18 lower and shifted by half a grape's spacing (10),
    // give a bunch that narrows downward. The basket is drawn afterwards and hides the tip.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k <= 2 - row; ++k)
            p.inked(circle(400 + 20.f * static_cast<float>(k) + 10.f * static_cast<float>(row), 150 + 18.f * static_cast<float>(row), 11), rgb(130, 60, 160), 1.5f);
    p.inked(polygon({{370, 175}, {540, 175}, {520, 240}, {390, 240}}), rgb(190, 140, 80));
    // The weave lies on top of the basket and so must follow it; the orange comes after both and
    // therefore rests over the rim.
    for (int i = 0; i < 4; ++i) p.fill(segment(385, 190 + 14.f * static_cast<float>(i), 527, 190 + 14.f * static_cast<float>(i), 3), rgb(150, 100, 55));
    p.inked(circle(500, 160, 20), rgb(250, 150, 40), 1.5f);
}

// Works on a dark sky, so most shapes here are filled without a rim, which would hardly show; the
// moon is the exception.
void nightSky(const Painter& p) {
    p.sky(rgb(15, 25, 70), rgb(40, 60, 120));
    for (int i = 0; i < 26; ++i) {
        // Scatters the stars by plain arithmetic instead of a random generator, so that the page
        // and its details show the same sky. For i = 5, x = 37 * 5 + 11 = 196 and y = (53 * 5 + 7)
        // mod 240 = 272 - 240 = 32.
        const float x = std::fmod(37.f * static_cast<float>(i) + 11, 580.f), y = std::fmod(53.f * static_cast<float>(i) + 7, 240.f);
        p.fill(circle(x, y, 1.6f), rgb(220, 225, 255));
    }
    // The crescent moon and two bright stars.
    p.fill(circle(120, 120, 92), rgb(60, 80, 150, 0.5f));
    // The second circle, shifted right and up, is cut out of the first, which leaves a crescent
    // open to the upper right. The rim is taken from the cut shape, so it follows the inner curve
    // too.
    p.inked(cut(circle(120, 120, 72), circle(158, 98, 64)), rgb(250, 235, 150));
    p.fill(circle(78, 150, 7), rgb(230, 210, 120));
    twinkle(p, 200, 60, 16, rgb(255, 245, 190));
    twinkle(p, 185, 190, 10, rgb(255, 245, 190));
    // The Big Dipper: seven stars and the lines between them.
    const float dipper[][2] = {{350, 70}, {395, 92}, {435, 118}, {478, 132}, {490, 190}, {555, 196}, {548, 138}};
    // Joins each star to the next: points 0 to 3 are the handle and its joint with the bowl, 3 to
    // 6 run round the bowl.
    for (int i = 0; i < 6; ++i) p.fill(segment(dipper[i][0], dipper[i][1], dipper[i + 1][0], dipper[i + 1][1], 2.5f), rgb(140, 170, 240));
    // Closes the bowl from its last star back to point 3, the one line that the loop over
    // neighbours can't give.
    p.fill(segment(dipper[3][0], dipper[3][1], dipper[6][0], dipper[6][1], 2.5f), rgb(140, 170, 240));
    // The stars are drawn after the lines so that the line ends disappear beneath them.
    for (auto& s : dipper) twinkle(p, s[0], s[1], 12, rgb(255, 250, 210));
}

// The two halves share only the green background: the bear stays left of x 250, and the pond
// begins at 330, exactly where the second detail starts.
void animals(const Painter& p) {
    p.sky(rgb(200, 235, 190), rgb(150, 205, 130));
    // The brown bear's face.
    const Px fur = rgb(150, 95, 55);
    // The ears come before the head, whose outline then cuts across their lower parts and makes
    // them look attached behind it.
    p.inked(circle(65, 60, 26), fur);
    p.inked(circle(185, 60, 26), fur);
    p.fill(circle(65, 60, 13), rgb(220, 170, 130));
    p.fill(circle(185, 60, 13), rgb(220, 170, 130));
    p.inked(ellipse(125, 135, 92, 82), fur);
    p.inked(ellipse(125, 165, 42, 32), rgb(225, 185, 140));
    p.fill(ellipse(125, 150, 15, 10), comic::kInk);
    p.fill(arc(125, 165, 14, 3, 20, 160), comic::kInk);
    p.fill(circle(92, 115, 9), comic::kInk);
    p.fill(circle(158, 115, 9), comic::kInk);
    p.fill(circle(95, 112, 3), rgb(255, 255, 255));
    p.fill(circle(161, 112, 3), rgb(255, 255, 255));
    // A fish in the pond.
    p.fill(box(330, 40, 600, 260, 30), rgb(90, 170, 225));
    for (int i = 0; i < 3; ++i) p.fill(arc(360 + 80.f * static_cast<float>(i), 230, 30, 3, 200, 340), rgb(200, 235, 255));
    // The tail goes first so that the body covers its tip; the fish looks to the left, where the
    // eye and the bubbles are.
    p.inked(polygon({{520, 125}, {570, 85}, {565, 165}}), rgb(250, 140, 40));
    p.inked(ellipse(450, 125, 80, 48), rgb(250, 170, 50));
    p.fill(arc(470, 125, 40, 4, 120, 240), rgb(230, 120, 30));
    p.fill(circle(405, 112, 10), rgb(255, 255, 255));
    p.fill(circle(402, 112, 5), comic::kInk);
    // The bubbles shrink as they rise: (370, 75) with radius 6, (362, 55) with 5, (354, 35) with
    // 4. The radius is 6 - i, so a seventh bubble would have none left.
    for (int i = 0; i < 3; ++i) p.inked(circle(370 - 8.f * static_cast<float>(i), 75 - 20.f * static_cast<float>(i), 6 - 1.f * static_cast<float>(i)), rgb(220, 240, 255), 1);
}

void farm(const Painter& p) {
    p.sky(rgb(175, 220, 250), rgb(220, 240, 255));
    p.fill(box(-10, 195, 600, 260), rgb(120, 190, 90));
    // The red barn.
    p.inked(polygon({{30, 225}, {30, 95}, {125, 35}, {220, 95}, {220, 225}}), rgb(200, 50, 45));
    p.inked(box(85, 140, 165, 225), rgb(250, 245, 235));
    p.fill(segment(88, 143, 162, 222, 6), rgb(200, 50, 45));
    p.fill(segment(162, 143, 88, 222, 6), rgb(200, 50, 45));
    p.inked(box(105, 75, 145, 110), rgb(250, 245, 235));
    // A sheep on the grass.
    p.inked(segment(410, 175, 410, 222, 9), comic::kInk, 0);
    p.inked(segment(500, 175, 500, 222, 9), comic::kInk, 0);
    Shape wool = circle(455, 140, 48);
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about an eighth of a turn in radians (45 degrees), so eight tufts go once round
        // the body.
        const float a = static_cast<float>(i) * 0.785f;
        // The tufts sit on an ellipse 55 wide and 35 high around the body's centre. They are
        // joined into one shape before it is inked, because inking them one by one would draw rims
        // across the fleece.
        wool = unite(wool, circle(455 + 55 * std::cos(a), 140 + 35 * std::sin(a), 24));
    }
    p.inked(wool, rgb(250, 250, 250));
    p.inked(ellipse(375, 120, 26, 34, 20), rgb(60, 55, 60));
    p.fill(circle(368, 112, 5), rgb(255, 255, 255));
    p.fill(ellipse(392, 95, 14, 7, -30), rgb(60, 55, 60));
    puff(p, 540, 40, 16, rgb(255, 255, 255));
}

void castles(const Painter& p) {
    p.sky(rgb(200, 225, 250), rgb(235, 245, 255));
    p.fill(box(-10, 215, 600, 260), rgb(120, 180, 90));
    // The castle: two towers, a wall with battlements, a gate and a flag.
    const Px stone = rgb(175, 175, 190);
    // The whole building is gathered into one shape first and inked once below, so the rim runs
    // round the outline alone and not along the seams between towers, wall and battlements.
    Shape castle = unite(box(20, 70, 75, 230), box(175, 70, 230, 230));
    castle = unite(castle, box(60, 120, 190, 230));
    for (int i = 0; i < 3; ++i) {
        // The battlements reach down to y 72 while the tower starts at 70; the overlap makes the
        // union solid. They stand at x 20, 40 and 60 on a tower that spans 20 to 75, and the next
        // line repeats this for the right tower.
        castle = unite(castle, box(20 + 20.f * static_cast<float>(i), 55, 32 + 20.f * static_cast<float>(i), 72));
        castle = unite(castle, box(175 + 20.f * static_cast<float>(i), 55, 187 + 20.f * static_cast<float>(i), 72));
    }
    // Five battlements from x 80 to 180 on the wall between the towers, again dipping 2 units into
    // the wall, whose top is at y 120.
    for (int i = 0; i < 5; ++i) castle = unite(castle, box(80 + 22.f * static_cast<float>(i), 105, 92 + 22.f * static_cast<float>(i), 122));
    p.inked(castle, stone);
    p.inked(unite(box(105, 175, 145, 230), circle(125, 175, 20)), rgb(110, 70, 40));
    p.inked(box(40, 110, 55, 135, 6), rgb(60, 60, 90));
    p.inked(box(195, 110, 210, 135, 6), rgb(60, 60, 90));
    p.fill(segment(202, 55, 202, 15, 3), comic::kInk);
    p.inked(polygon({{204, 15}, {238, 25}, {204, 36}}), rgb(230, 60, 60), 1.5f);
    // The knight's shield with a crown.
    p.inked(polygon({{370, 40}, {540, 40}, {540, 120}, {455, 230}, {370, 120}}), rgb(40, 80, 170), 3);
    // Repaints the right half up to the middle line x = 455. It has no rim of its own, and as the
    // shield's rim lies outside the shield's edge, this fill leaves it standing.
    p.fill(polygon({{455, 40}, {540, 40}, {540, 120}, {455, 230}}), rgb(230, 190, 50));
    p.inked(polygon({{415, 150}, {415, 95}, {435, 120}, {455, 85}, {475, 120}, {495, 95}, {495, 150}}), rgb(250, 215, 60), 2);
    p.fill(circle(455, 130, 6), rgb(220, 50, 50));
}

// The cover shows this picture's left part too, about x 0 to 292, so what is drawn there appears
// in the page, the detail and the cover alike.
void space(const Painter& p) {
    p.sky(rgb(10, 10, 40), rgb(30, 20, 70));
    for (int i = 0; i < 30; ++i)
        p.fill(circle(std::fmod(41.f * static_cast<float>(i) + 5, 580.f), std::fmod(67.f * static_cast<float>(i) + 13, 250.f), 1.5f), rgb(230, 230, 255));
    // Saturn and its rings.
    p.fill(cut(ellipse(125, 130, 112, 30, -15), ellipse(125, 130, 84, 18, -15)), rgb(220, 190, 130));
    p.inked(circle(125, 130, 58), rgb(230, 180, 90));
    // Intersecting with the planet's circle trims a straight stripe to the round outline, so the
    // stripe's box may be wider than the planet.
    p.fill(intersect(circle(125, 130, 58), box(60, 112, 190, 124)), rgb(200, 150, 70));
    p.fill(intersect(circle(125, 130, 58), box(60, 140, 190, 150)), rgb(245, 210, 140));
    // The same ring, limited to y 128 and below, now passes in front of the planet. Its numbers
    // must match the first ring's, or the two halves won't meet at the sides.
    p.fill(intersect(cut(ellipse(125, 130, 112, 30, -15), ellipse(125, 130, 84, 18, -15)), box(0, 128, 250, 250)), rgb(220, 190, 130));
    // The rocket and its flame.
    p.fill(polygon({{440, 200}, {470, 200}, {455, 248}}), rgb(250, 170, 40));
    p.fill(polygon({{446, 200}, {464, 200}, {455, 232}}), rgb(255, 240, 140));
    p.inked(polygon({{420, 200}, {420, 160}, {395, 205}}), rgb(220, 50, 50));
    p.inked(polygon({{490, 200}, {490, 160}, {515, 205}}), rgb(220, 50, 50));
    p.inked(unite(ellipse(455, 125, 36, 80), box(430, 125, 480, 200)), rgb(240, 240, 245));
    p.inked(circle(455, 110, 16), rgb(100, 180, 240));
    p.fill(circle(450, 105, 5), rgb(220, 245, 255));
    // The nose is the hull's ellipse above y 68, so it follows the hull's curve exactly; a change
    // to the ellipse must be made in both places.
    p.fill(intersect(ellipse(455, 125, 36, 80), box(400, 40, 510, 68)), rgb(220, 50, 50));
}

// The cover's right half shows this picture from x 340 on, so the balloon and the cloud, which end
// left of that, don't appear there, while the aeroplane does.
void flying(const Painter& p) {
    p.sky(rgb(120, 190, 245), rgb(210, 235, 255));
    puff(p, 285, 215, 28, rgb(255, 255, 255));
    // The hot-air balloon.
    Shape envelope = unite(circle(125, 90, 72), polygon({{62, 120}, {188, 120}, {140, 175}, {110, 175}}));
    p.inked(envelope, rgb(240, 90, 70));
    // Stripe and belt are boxes trimmed by the envelope, so they end at its outline. The belt is
    // drawn second and crosses over the stripe.
    p.fill(intersect(envelope, box(100, 0, 150, 200)), rgb(250, 210, 60));
    p.fill(intersect(envelope, box(60, 85, 190, 100)), rgb(80, 150, 220));
    p.fill(segment(112, 175, 112, 200, 2.5f), comic::kInk);
    p.fill(segment(138, 175, 138, 200, 2.5f), comic::kInk);
    p.inked(box(105, 198, 145, 228, 4), rgb(170, 120, 60), 2);
    // The aeroplane.
    p.inked(polygon({{450, 120}, {420, 60}, {445, 60}, {490, 120}}), rgb(60, 120, 200));
    p.inked(polygon({{450, 140}, {420, 200}, {445, 200}, {490, 140}}), rgb(60, 120, 200));
    p.inked(polygon({{360, 128}, {345, 92}, {362, 92}, {385, 125}}), rgb(60, 120, 200));
    // The fuselage follows wings and tail so that it hides their roots; the windows and the nose
    // then lie on top of it.
    p.inked(ellipse(450, 130, 105, 20), rgb(245, 245, 250));
    // Five windows at x 430, 444, 458, 472 and 486.
    for (int i = 0; i < 5; ++i) p.inked(circle(470 + 14.f * static_cast<float>(i) - 40, 126, 4.5f), rgb(100, 180, 240), 1);
    p.fill(ellipse(548, 128, 8, 8), rgb(60, 120, 200));
}

// The hands must agree with the article's caption, which explains them as three o'clock.
void timeHistory(const Painter& p) {
    p.sky(rgb(245, 230, 205), rgb(230, 210, 175));
    // The clock.
    p.inked(circle(125, 125, 100), rgb(190, 130, 70), 3);
    p.inked(circle(125, 125, 84), rgb(255, 252, 240), 2);
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is a twelfth of a turn (30 degrees). With y down, i = 0 points right to three
        // o'clock and i = 3 points down to six.
        const float a = static_cast<float>(i) * 0.5236f;
        // The quarter hours get longer and thicker marks. Measured from the centre, they run from
        // 64 to 76, the others from 71 to 76.
        const float len = i % 3 == 0 ? 14.f : 7.f;
        p.fill(segment(125 + (78 - len) * std::cos(a), 125 + (78 - len) * std::sin(a), 125 + 76 * std::cos(a), 125 + 76 * std::sin(a), i % 3 == 0 ? 5.f : 3.f), comic::kInk);
    }
    p.fill(segment(125, 125, 125, 65, 6), comic::kInk);   // twelve o'clock: the minute hand
    p.fill(segment(125, 125, 170, 125, 8), comic::kInk);  // three o'clock: the hour hand
    p.fill(circle(125, 125, 7), rgb(200, 50, 50));
    // The hourglass.
    p.inked(box(385, 20, 525, 38, 5), rgb(150, 95, 50));
    p.inked(box(385, 212, 525, 230, 5), rgb(150, 95, 50));
    p.inked(segment(395, 38, 395, 212, 6), rgb(150, 95, 50), 1.5f);
    p.inked(segment(515, 38, 515, 212, 6), rgb(150, 95, 50), 1.5f);
    p.inked(polygon({{408, 40}, {502, 40}, {462, 125}, {502, 210}, {408, 210}, {448, 125}}), rgb(215, 235, 245, 0.9f), 2);
    // The sand has no rim, and it keeps inside the glass at the top, where the level has sunk to y
    // 75; the heap below is narrower at its top than at its foot.
    p.fill(polygon({{425, 75}, {485, 75}, {457, 122}, {453, 122}}), rgb(235, 190, 90));
    p.fill(segment(455, 122, 455, 185, 2.5f), rgb(235, 190, 90));
    p.fill(polygon({{415, 208}, {495, 208}, {470, 178}, {440, 178}}), rgb(235, 190, 90));
}

void person(const Painter& p, float x, float footY, float height, Px shirt, Px hair) {
    const float head = height * 0.16f;
    p.inked(box(x - height * 0.18f, footY - height * 0.62f, x + height * 0.18f, footY, height * 0.1f), shirt);
    p.inked(circle(x, footY - height * 0.62f - head, head), rgb(250, 215, 180));
    // The hair is the top slice of the head's circle, one unit larger so that it covers the skin's
    // edge. The slice begins at 0.828 of the height. The box reaches a fixed 40 to each side,
    // which is enough for heads up to radius 39, that is for heights up to about 240.
    p.fill(intersect(circle(x, footY - height * 0.62f - head, head + 1), box(x - 40, footY - height, x + 40, footY - height * 0.62f - head * 1.3f)), hair);
    p.fill(circle(x - head * 0.35f, footY - height * 0.62f - head, head * 0.12f), comic::kInk);
    p.fill(circle(x + head * 0.35f, footY - height * 0.62f - head, head * 0.12f), comic::kInk);
    p.fill(arc(x, footY - height * 0.62f - head * 0.8f, head * 0.45f, head * 0.12f, 30, 150), comic::kInk);
}

void family(const Painter& p) {
    p.sky(rgb(190, 225, 250), rgb(230, 245, 255));
    p.fill(box(-10, 215, 600, 260), rgb(130, 195, 100));
    // The house.
    p.inked(box(35, 110, 215, 225), rgb(250, 220, 150));
    // The roof covers the walls' upper edge. The chimney comes later still and so stands in front
    // of the roof.
    p.inked(polygon({{20, 115}, {125, 35}, {230, 115}}), rgb(190, 70, 50));
    p.inked(box(105, 160, 145, 225, 4), rgb(130, 80, 45));
    p.inked(box(50, 135, 90, 175), rgb(150, 210, 250));
    p.inked(box(160, 135, 200, 175), rgb(150, 210, 250));
    p.inked(box(170, 45, 190, 80), rgb(160, 80, 60));
    // The family: mother, father, a child and the baby.
    person(p, 370, 232, 170, rgb(220, 80, 120), rgb(150, 80, 40));
    person(p, 440, 232, 195, rgb(60, 120, 200), rgb(60, 40, 30));
    person(p, 505, 232, 115, rgb(250, 190, 50), rgb(200, 140, 60));
    person(p, 553, 232, 80, rgb(110, 190, 110), rgb(230, 190, 120));
}

void weather(const Painter& p) {
    p.sky(rgb(160, 205, 240), rgb(220, 238, 250));
    // Sun with a rain cloud.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        // Twelve rays, 30 degrees apart, between 52 and 70 from the centre, which leaves a gap
        // round the sun's radius of 42. The cloud is drawn later and covers some of them.
        p.fill(segment(90 + 52 * std::cos(a), 80 + 52 * std::sin(a), 90 + 70 * std::cos(a), 80 + 70 * std::sin(a), 6), rgb(250, 190, 40));
    }
    p.inked(circle(90, 80, 42), rgb(255, 215, 60));
    puff(p, 150, 125, 34, rgb(150, 160, 180));
    // Each drop is a circle joined with a triangle whose tip lies 19 above the circle's centre.
    // The term i % 2 puts every second drop 12 lower.
    for (int i = 0; i < 5; ++i)
        p.fill(unite(circle(105 + 22.f * static_cast<float>(i), 195 + 12.f * static_cast<float>(i % 2), 6), polygon({{99.f + 22.f * static_cast<float>(i), 194.f + 12.f * static_cast<float>(i % 2)}, {105.f + 22.f * static_cast<float>(i), 176.f + 12.f * static_cast<float>(i % 2)}, {111.f + 22.f * static_cast<float>(i), 194.f + 12.f * static_cast<float>(i % 2)}})), rgb(60, 130, 220));
    // The snowman.
    p.fill(box(330, 210, 600, 260), rgb(245, 250, 255));
    // Bottom ball, head, hat, face and scarf are laid over one another in this order; the scarf
    // comes late to hide where the two balls meet.
    p.inked(circle(455, 180, 48), rgb(255, 255, 255));
    p.inked(circle(455, 105, 36), rgb(255, 255, 255));
    p.inked(box(425, 40, 485, 74, 3), rgb(50, 50, 60));
    p.inked(box(412, 68, 498, 78, 3), rgb(50, 50, 60));
    p.fill(circle(443, 98, 4.5f), comic::kInk);
    p.fill(circle(467, 98, 4.5f), comic::kInk);
    p.inked(polygon({{455, 106}, {490, 114}, {455, 118}}), rgb(250, 140, 40), 1.5f);
    for (int i = 0; i < 3; ++i) p.fill(circle(455, 160 + 18.f * static_cast<float>(i), 5), comic::kInk);
    p.inked(segment(410, 160, 365, 125, 5), rgb(130, 80, 45), 1);
    p.inked(segment(500, 160, 545, 125, 5), rgb(130, 80, 45), 1);
    p.inked(box(420, 132, 490, 146, 6), rgb(220, 50, 50), 1.5f);
    // The flakes go on last and so fall in front of the snowman. Steps of 30 across and 29 down,
    // wrapped at 200, spread them: the eighth is at x 555, y 223 - 200 = 23.
    for (int i = 0; i < 8; ++i) p.fill(circle(345 + 30.f * static_cast<float>(i), std::fmod(29.f * static_cast<float>(i) + 20, 200.f), 3.5f), rgb(255, 255, 255));
}

void sea(const Painter& p) {
    p.sky(rgb(250, 215, 170), rgb(200, 225, 245));
    // The gradient has no clamp: it runs from 0 at the waterline, y 175, to 1 at the picture's
    // bottom, y 250. Moving the waterline means changing the box, the 175 and the 75 together.
    p.fill(box(-10, 175, 600, 260), [](float, float y) { return mix(rgb(60, 140, 210), rgb(30, 90, 170), (y - 175) / 75); });
    for (int i = 0; i < 8; ++i) p.fill(arc(20 + 75.f * static_cast<float>(i), 190, 22, 3.5f, 200, 340), rgb(220, 240, 255));
    // The sailing boat.
    p.inked(polygon({{35, 165}, {215, 165}, {185, 205}, {65, 205}}), rgb(170, 90, 50));
    p.inked(segment(125, 165, 125, 30, 5), rgb(120, 70, 40), 1.5f);
    p.inked(polygon({{130, 35}, {205, 150}, {130, 150}}), rgb(255, 255, 250));
    p.inked(polygon({{120, 55}, {120, 150}, {60, 150}}), rgb(240, 90, 70));
    // The lighthouse on its rock, and its beam.
    p.fill(polygon({{480, 62}, {580, 30}, {580, 95}}), rgb(255, 240, 150, 0.7f));
    p.inked(ellipse(455, 205, 95, 28), rgb(130, 120, 110));
    Shape tower = polygon({{425, 190}, {485, 190}, {472, 75}, {438, 75}});
    p.inked(tower, rgb(250, 250, 250));
    // Cutting the red bands out of the tower's own shape makes them narrow upward with its sloping
    // walls.
    p.fill(intersect(tower, box(400, 160, 510, 185)), rgb(220, 50, 50));
    p.fill(intersect(tower, box(400, 110, 510, 135)), rgb(220, 50, 50));
    p.inked(box(432, 45, 478, 75, 4), rgb(255, 220, 80));
    p.inked(polygon({{426, 47}, {455, 22}, {484, 47}}), rgb(220, 50, 50));
    p.inked(box(446, 155, 464, 190, 3), rgb(90, 60, 40), 1.5f);
}

// --- the articles ---------------------------------------------------------------------------------

struct Article {
    // Even pages are left pages and odd ones right pages; drawPage works out the corner and the
    // fold from this parity.
    int page;
    std::string section;
    // Tints the section band, the lead, the labels and the page number, and the dot beside the
    // article's teaser on the cover. White text is set on it, so it has to be fairly dark.
    Px colour;
    std::string headline, lead, body;
    // Index 0 belongs to the left detail and 1 to the right, in step with kDetailX, the areas
    // named "page_1" and "page_2" and the captions.
    std::string labels[2];    // the pictures' short labels on the page
    std::string captions[2];  // the details' captions in the reader
    // The drawing function itself, kept so that make can run it again for the details.
    Picture picture;
};

// The order matters. Spreads take the entries two at a time, so they must stay sorted by page and
// begin with an even one; an odd entry at the end would get no spread. The cover's teasers and
// their voice line pick entries by position, so inserting or moving an article changes what they
// announce. The list is built anew on each call.
std::vector<Article> articles() {
    return {
        {2, "Culori", rgb(220, 70, 90), "Culorile curcubeului",
         "După ploaie, când iese soarele, pe cer apare un arc colorat. Știi câte culori are?",
         "Lumina soarelui pare albă, dar ascunde multe culori. Picăturile de ploaie o desfac, iar noi vedem curcubeul. "
         "Pictorii amestecă trei culori de bază, roșu, galben și albastru, și obțin toate celelalte.",
         {"Curcubeul", "Paleta pictorului"},
         {"Curcubeul are șapte culori: roșu, portocaliu, galben, verde, albastru, indigo și violet.",
          "Galben cu albastru face verde, iar roșu cu galben face portocaliu. Încearcă și tu!"},
         colours},
        {3, "Fructe", rgb(230, 120, 40), "Fructe pentru sănătate",
         "Merele, perele și strugurii cresc în livezi și vii. Fiecare are gustul lui.",
         "Fructele au vitamine care ne ajută să creștem mari și sănătoși. Mărul poate fi roșu, galben sau verde. "
         "Strugurii cresc în ciorchini, iar bananele vin din țările calde. Spală fructele înainte să le mănânci!",
         {"Mărul și para", "Coșul cu fructe"},
         {"Mărul are o codiță și o frunză. Para e mai lată jos și mai subțire sus.",
          "În coș sunt struguri, o banană și o portocală: un desert gustos și sănătos."},
         fruit},
        {4, "Cerul nopții", rgb(60, 80, 170), "Luna și stelele",
         "Noaptea, pe cerul senin, se aprind mii de stele. Luna își schimbă forma în fiecare seară.",
         "Luna nu are lumină proprie: ea strălucește în lumina soarelui. Stelele sunt sori foarte îndepărtați. "
         "Oamenii au unit stelele în desene pe cer, numite constelații. Una dintre ele seamănă cu un car.",
         {"Luna", "Carul Mare"},
         {"Luna în formă de seceră se numește lună nouă. Peste două săptămâni va fi lună plină.",
          "Carul Mare are șapte stele: patru fac carul, iar trei fac oiștea."},
         nightSky},
        {5, "Animale", rgb(70, 150, 70), "Prietenii din natură",
         "Ursul trăiește în pădure, iar peștișorul în apă. Fiecare animal are casa lui.",
         "Ursul brun iubește mierea și fructele de pădure. Iarna doarme într-un bârlog, până vine primăvara. "
         "Peștii respiră prin branhii și înoată cu ajutorul înotătoarelor. Ei nu ies niciodată din apă.",
         {"Ursul brun", "Peștișorul"},
         {"Ursul are blana groasă și nasul foarte bun: simte mierea de departe.",
          "Peștișorul auriu mișcă din coadă ca să înoate înainte."},
         animals},
        {6, "La fermă", rgb(190, 60, 50), "O zi la fermă",
         "La fermă, ziua începe devreme. Animalele așteaptă să fie hrănite.",
         "Hambarul păstrează fânul pentru iarnă și adăpostește animalele când plouă. Oile ne dau lână, "
         "din care se fac pulovere călduroase. Vacile ne dau lapte, iar găinile ouă.",
         {"Hambarul", "Oaia"},
         {"Hambarul roșu are o ușă mare, ca să poată intra căruța cu fân.",
          "Lâna oii crește la loc după ce fermierul o tunde, primăvara."},
         farm},
        {7, "Castele", rgb(110, 100, 160), "Povestea castelelor",
         "Acum multe sute de ani, regii și cavalerii locuiau în castele de piatră.",
         "Castelele aveau ziduri groase și turnuri înalte, de unde străjerii vedeau departe. În jurul lor era "
         "adesea un șanț cu apă. Cavalerii purtau scuturi pictate, după care erau recunoscuți.",
         {"Turnurile", "Scutul cavalerului"},
         {"Din vârful turnului, străjerul vedea cine se apropie de castel.",
          "Pe scut, cavalerul își picta semnul familiei: aici, o coroană de aur."},
         castles},
        {8, "Spațiul", rgb(40, 40, 110), "Călătorie în spațiu",
         "Dincolo de cer începe spațiul. Acolo se rotesc planetele în jurul soarelui.",
         "Pământul nostru este una dintre cele opt planete. Saturn este o planetă uriașă, înconjurată de inele "
         "de gheață și piatră. Astronauții zboară în spațiu cu rachete foarte puternice.",
         {"Planeta Saturn", "Racheta"},
         {"Inelele lui Saturn sunt făcute din bucăți de gheață, mari cât o casă sau mici cât un bob.",
          "Racheta are nevoie de foc puternic ca să scape de Pământ și să ajungă în spațiu."},
         space},
        {9, "Zborul", rgb(50, 130, 200), "Cum zburăm?",
         "Oamenii au visat mereu să zboare ca păsările. Azi zburăm cu baloane și avioane.",
         "Balonul se ridică pentru că aerul cald din el este mai ușor decât aerul din jur. Avionul zboară "
         "datorită aripilor: aerul care trece pe lângă ele îl ține sus. Pilotul îl conduce din carlingă.",
         {"Balonul cu aer cald", "Avionul"},
         {"Sub balon arde o flacără care încălzește aerul. Pasagerii stau în coșul de nuiele.",
          "Avionul are două aripi mari și o coadă care îl ajută să țină direcția."},
         flying},
        {10, "Timp și istorie", rgb(150, 100, 50), "Cât e ceasul?",
         "Ceasul ne spune când mergem la școală și când e vremea de culcare.",
         "Demult, oamenii măsurau timpul după soare sau cu clepsidra, un vas de sticlă plin cu nisip. "
         "Azi avem ceasuri cu limbi: cea mare arată minutele, cea mică arată orele.",
         {"Ceasul", "Clepsidra"},
         {"Limba mică arată spre trei, limba mare spre doisprezece: este ora trei.",
          "Nisipul curge încet din partea de sus în cea de jos. Apoi întorci clepsidra."},
         timeHistory},
        {11, "Familia", rgb(210, 90, 140), "Familia mea",
         "Mama, tata, frații și bunicii formează familia. Împreună suntem mai puternici.",
         "În familie ne ajutăm unii pe alții: gătim, facem curat și ne jucăm împreună. Bunicii ne spun "
         "povești de demult. Casa este locul unde ne simțim bine și în siguranță.",
         {"Casa noastră", "Toată familia"},
         {"Casa are un acoperiș roșu, un horn și două ferestre luminoase.",
          "Mama, tata, sora cea mare și bebelușul: o familie fericită."},
         family},
        {12, "Vremea", rgb(70, 160, 200), "Ce vreme e azi?",
         "Uneori e soare, alteori plouă sau ninge. Vremea se schimbă de la o zi la alta.",
         "Norii sunt făcuți din picături mici de apă. Când picăturile se adună, cade ploaia. Iarna, când e "
         "frig, apa îngheață și cade zăpada. Din zăpadă poți face un om de zăpadă!",
         {"Soare cu ploaie", "Omul de zăpadă"},
         {"Când plouă și e soare în același timp, caută pe cer curcubeul!",
          "Omul de zăpadă are nas de morcov, nasturi de cărbune și un fular roșu."},
         weather},
        {13, "Marea", rgb(30, 110, 170), "La malul mării",
         "Marea este mare și albastră. Pe valuri plutesc bărci, iar pe mal stă farul.",
         "Apa mării este sărată. Barca cu pânze merge împinsă de vânt. Noaptea, farul aprinde o lumină "
         "puternică, pentru ca marinarii să vadă țărmul și să nu se lovească de stânci.",
         {"Barca cu pânze", "Farul"},
         {"Vântul umflă pânzele bărcii și o duce pe valuri.",
          "Farul are dungi roșii și albe, ca să fie văzut și ziua de departe."},
         sea},
    };
}

// --- text -----------------------------------------------------------------------------------------

struct Fonts {
    TTF_Font* title = nullptr;     // the cover's title
    TTF_Font* headline = nullptr;
    TTF_Font* lead = nullptr;      // oblique
    TTF_Font* body = nullptr;
    TTF_Font* label = nullptr;     // bold, small
    TTF_Font* band = nullptr;      // the page's top band
    // TTF_OpenFont returns null when it fails, so this tells whether all six fonts were opened;
    // the drawing code relies on it and does not check again.
    bool ok() const { return title && headline && lead && body && label && band; }
};

// Text with its left edge at x and its middle at cy.
void textLeft(Canvas& c, TTF_Font* font, const std::string& s, float x, float cy, Px colour) {
    int w = 0, h = 0;
    // Canvas::text is given the text's middle, so the width is measured first and half of it added
    // to x.
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    c.text(font, s, x + static_cast<float>(w) / 2, cy, colour);
}
float textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return static_cast<float>(w);
}

// Words laid out in lines no wider than `width`.
std::vector<std::string> wrap(TTF_Font* font, const std::string& text, float width) {
    std::vector<std::string> lines;
    std::string line, word;
    // Ends the current word: it joins the line if the result still fits, otherwise the line is
    // finished and the word starts the next one. A word wider than `width` gets a line of its own,
    // since an empty line takes any word. No word is lost or split.
    auto flush = [&] {
        // Two spaces in a row, or a space at the end, bring an empty word here; returning keeps
        // them from adding blanks to the line.
        if (word.empty()) return;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && textWidth(font, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    // Going byte by byte is fine for UTF-8, because the bytes of a multi-byte letter are never
    // equal to a space.
    for (char ch : text) {
        if (ch == ' ') flush();
        else word += ch;
    }
    // The last word has no space after it and must be flushed by hand; the line it leaves behind
    // is then added. Empty text gives no lines.
    flush();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A paragraph from (x, top); returns the y below its last line.
float paragraph(Canvas& c, TTF_Font* font, const std::string& text, float x, float top, float width, float lineHeight, Px colour) {
    // Lines are centred in slots of lineHeight, so n lines end at top + n * lineHeight, and empty
    // text returns `top` unchanged. Nothing here limits the height; the caller has to leave room.
    float y = top;
    for (auto& line : wrap(font, text, width)) {
        textLeft(c, font, line, x, y + lineHeight / 2, colour);
        y += lineHeight;
    }
    return y;
}

// --- pages ----------------------------------------------------------------------------------------

struct AreaOut {
    // Kept in canvas pixels while drawing; writeAreas turns them into world units.
    float x0, y0, x1, y1;  // canvas pixels of the spread, y down
    // Written between quotes into the JSON as it stands, so it must hold no quotes or backslashes.
    // The names made here are digits and an underscore.
    std::string metadata;
};

// One article page at (x, 0) of a spread canvas; its clickable areas are added to `areas`.
void drawPage(Canvas& c, const Fonts& f, const Article& a, int x, std::vector<AreaOut>& areas) {
    const float fx = static_cast<float>(x);
    // Decides the side by the page number, while the position comes from `x`; the caller must pass
    // 0 for an even page and kPage for an odd one.
    const bool right = a.page % 2 == 1;
    c.fill(comic::box(fx, 0, fx + kPage, kPage), kPaper);
    // The section band.
    c.fill(comic::box(fx, 0, fx + kPage, 52), a.colour);
    textLeft(c, f.band, a.section.c_str(), fx + 40, 26, rgb(255, 255, 255));
    const std::string masthead = "Micii Curioși · nr. 1";
    // Set from the right: subtracting the text's own width leaves 40 pixels between its end and
    // the page's edge.
    textLeft(c, f.band, masthead, fx + kPage - 40 - textWidth(f.band, masthead), 26, rgb(255, 255, 255, 0.85f));
    // Headline and lead.
    float y = paragraph(c, f.headline, a.headline, fx + 60, kHeadY + 4, 680, 54, kText);
    paragraph(c, f.lead, a.lead, fx + 60, y + 4, 680, 32, mix(kText, a.colour, 0.45f));
    areas.push_back({fx + 50, kHeadY, fx + kPage - 50, kHeadY + kHeadH, std::to_string(a.page) + "_3"});
    // The picture, framed, and the labels under its two details.
    c.fill(comic::box(fx + kBandX - 6, kBandY - 6, fx + kBandX + kBandW + 6, kBandY + kBandH + 6, 8), comic::kInk);
    // Scale 1 with the band's corner as origin. The clip is what keeps the picture in its frame,
    // as skies and grounds are drawn well past the band.
    Painter painter{c, fx + kBandX, kBandY, 1, x + static_cast<int>(kBandX), static_cast<int>(kBandY),
                    x + static_cast<int>(kBandX + kBandW), static_cast<int>(kBandY + kBandH)};
    a.picture(painter);
    for (int k = 0; k < 2; ++k) {
        const float lx = fx + kBandX + kDetailX[k];
        c.fill(comic::box(lx, kLabelY, lx + kDetail, kLabelY + kLabelH, 12), mix(a.colour, rgb(255, 255, 255), 0.78f));
        c.fill(comic::circle(lx + 22, kLabelY + kLabelH / 2, 11), a.colour);
        c.text(f.label, "+", lx + 22, kLabelY + kLabelH / 2 - 1, rgb(255, 255, 255));
        textLeft(c, f.label, a.labels[k], lx + 42, kLabelY + kLabelH / 2, kText);
        // The same page_number form names the detail's image file, so label, area and detail
        // belong together by name. For page 2 these are 2_1 and 2_2.
        areas.push_back({lx, kLabelY, lx + kDetail, kLabelY + kLabelH, std::to_string(a.page) + "_" + std::to_string(k + 1)});
    }
    // The article.
    paragraph(c, f.body, a.body, fx + 60, 585, 680, 31, kText);
    // The page number in the outer corner, the fold's shadow on the inner edge.
    const float nx = right ? fx + kPage - 52 : fx + 52;
    c.fill(comic::circle(nx, 760, 24), a.colour);
    c.text(f.label, std::to_string(a.page), nx, 759, rgb(255, 255, 255));
    // For both pages of a spread this is the same line in the middle of the canvas, x = 800: the
    // right page's left edge and the left page's right edge.
    const float inner = right ? fx : fx + kPage;
    // The shadow's alpha falls evenly from 0.22 at the fold to 0 at 14 pixels away; 7 pixels away
    // it is 0.11.
    c.fill(comic::box(inner - 14, 0, inner + 14, kPage), [inner](float px, float) {
        return rgb(120, 100, 80, 0.22f * (1 - std::abs(px - inner) / 14));
    });
}

void drawCover(Canvas& c, const Fonts& f, const std::vector<Article>& list) {
    c.fill(comic::box(0, 0, kPage, kPage), [](float, float y) { return mix(rgb(255, 214, 102), rgb(255, 160, 90), y / kPage); });
    c.fill(comic::box(0, 0, kPage, 150), rgb(40, 80, 170));
    c.text(f.title, "Micii Curioși", kPage / 2.f, 70, rgb(255, 255, 255));
    c.text(f.band, "Revista copiilor care vor să afle totul · nr. 1 · ianuarie 2027", kPage / 2.f, 126, rgb(255, 230, 150));
    // The cover picture: Saturn and the aeroplane, side by side.
    Painter left{c, 20, 175, 1.3f, 20, 175, 400, 500};
    space(left);
    // The origin is moved left by 340 * 1.3 = 442, so that picture x 340 falls on canvas x 400.
    // The half ends at (780 + 42) / 1.3, about 632, where only the wide sky is left to fill it.
    Painter right{c, 400 - 340 * 1.3f, 175, 1.3f, 400, 175, 780, 500};
    flying(right);
    // A box with the picture's box cut out gives an 8 pixel frame that can be drawn after the
    // pictures without covering them.
    c.fill(comic::cut(comic::box(12, 167, 788, 508, 12), comic::box(20, 175, 780, 500)), comic::kInk);
    // The teasers.
    c.fill(comic::box(40, 530, 760, 770, 18), rgb(255, 250, 240, 0.92f));
    c.text(f.headline, "În acest număr:", kPage / 2.f, 565, rgb(40, 80, 170));
    // Positions in the article list, not page numbers: they stand for pages 2, 4, 7, 8, 9 and 11.
    // printVoiceLines reads out the same selection from its own list, so the two must be changed
    // together.
    const int shown[] = {0, 2, 5, 6, 7, 9};
    for (int i = 0; i < 6; ++i) {
        const Article& a = list[static_cast<std::size_t>(shown[i])];
        // Two columns, filled row by row: i / 2 is whole-number division, so i = 2 and 3 share the
        // row at y 662.
        const float tx = i % 2 ? 420.f : 70.f, ty = 612 + 50.f * static_cast<float>(i / 2);
        c.fill(comic::circle(tx + 12, ty, 10), a.colour);
        textLeft(c, f.lead, a.headline + " · " + std::to_string(a.page), tx + 32, ty, kText);
    }
}

// Areas as the areas file's JSON, in world units (the canvas of width w centred on the origin).
void writeAreas(const std::filesystem::path& file, const std::vector<AreaOut>& areas, int w, int h) {
    std::ofstream out(file);
    out << "{\"Areas\": [\n";
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AreaOut& a = areas[i];
        char line[256];
        // World y points up and the canvas's down, so the rectangle's y comes from the lower edge
        // y1. The headline area of page 2 (50, 70 to 750, 260) on a 1600 x 800 spread becomes x
        // -7.50, y (400 - 260) / 100 = 1.40, width 7.00, height 1.90. Two decimals lose nothing,
        // since whole pixels are hundredths of a unit. The comma is left out after the last entry,
        // as JSON demands.
        std::snprintf(line, sizeof line, "  {\"Rect\": {\"x\": %.2f, \"y\": %.2f, \"width\": %.2f, \"height\": %.2f}, \"Metadata\": \"%s\"}%s\n",
                      (a.x0 - static_cast<float>(w) / 2) / 100, (static_cast<float>(h) / 2 - a.y1) / 100, (a.x1 - a.x0) / 100, (a.y1 - a.y0) / 100,
                      a.metadata.c_str(), i + 1 < areas.size() ? "," : "");
        out << line;
    }
    out << "]}\n";
    std::printf("wrote %s (%zu areas)\n", file.c_str(), areas.size());
}

// Details are written without alpha: they are opaque, and the files stay smaller.
bool saveOpaque(const Canvas& c, const std::filesystem::path& file) {
    // Used for the cover and the spreads as well as the details. SDL's surface is a temporary copy
    // in three bytes a pixel, owned here and freed below whether or not the PNG could be written.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    auto* out = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Px& p = c.px[static_cast<std::size_t>(y * c.w + x)];
            // Rows are addressed through the pitch, because SDL may pad a row beyond its 3 * w
            // bytes.
            std::uint8_t* o = out + y * s->pitch + x * 3;
            // Quantised to 64 levels a channel: flat drawings keep their look and compress far better.
            auto q = [](float v) { return static_cast<std::uint8_t>(std::min(255, static_cast<int>(std::clamp(v, 0.f, 1.f) * 63 + 0.5f) * 4 + 2)); };
            // q rounds to a level from 0 to 63 and sets it in the middle of its step of four: 0
            // becomes 2, 0.5 becomes 130 and 1 becomes 254. Pure black and white are therefore
            // shifted by a hair, which keeps the error even over the range.
            o[0] = q(p.r);
            o[1] = q(p.g);
            o[2] = q(p.b);
        }
    const bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), IMG_GetError());
    else std::printf("wrote %s (%dx%d)\n", file.c_str(), c.w, c.h);
    SDL_FreeSurface(s);
    return ok;
}

// Writes the complete magazine under `dir`. Missing fonts end it before anything is written; later
// a failed image only clears `ok`, so the remaining images are still tried and the caller learns
// of the failure at the end. SDL_ttf must already be initialised.
bool make(const std::filesystem::path& dir) {
    const std::string fonts = "/usr/share/fonts/truetype/dejavu/";
    Fonts f{TTF_OpenFont((fonts + "DejaVuSans-Bold.ttf").c_str(), 72), TTF_OpenFont((fonts + "DejaVuSans-Bold.ttf").c_str(), 42),
            TTF_OpenFont((fonts + "DejaVuSans-Oblique.ttf").c_str(), 24), TTF_OpenFont((fonts + "DejaVuSans.ttf").c_str(), 24),
            TTF_OpenFont((fonts + "DejaVuSans-Bold.ttf").c_str(), 22), TTF_OpenFont((fonts + "DejaVuSans-Bold.ttf").c_str(), 20)};
    if (!f.ok()) {
        std::fprintf(stderr, "demo_magazine: no DejaVu fonts in %s: %s\n", fonts.c_str(), TTF_GetError());
        return false;
    }
    namespace fs = std::filesystem;
    // Folders that exist already are left alone, so a second run writes over the earlier files.
    for (const char* sub : {"spreads", "details", "areas"}) fs::create_directories(dir / sub);
    bool ok = true;
    // One list serves the cover and the spreads, so the page numbers in the teasers match the
    // pages drawn.
    const auto list = articles();
    {
        Canvas cover(kPage, kPage);
        drawCover(cover, f, list);
        ok &= saveOpaque(cover, dir / "spreads" / "1.png");
        // The cover's title and its teasers are spoken.
        writeAreas(dir / "areas" / "Page0.json", {{40, 0, 760, 150, "1_1"}, {40, 530, 760, 770, "1_2"}}, kPage, kPage);
    }
    // Twelve articles give six spreads, named from 2-3 to 12-13. The test on i + 1 keeps list[i +
    // 1] in range.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        Canvas spread(2 * kPage, kPage);
        std::vector<AreaOut> areas;
        // Both pages add to one vector, so the areas file of a spread holds six entries, three for
        // each page.
        drawPage(spread, f, list[i], 0, areas);
        drawPage(spread, f, list[i + 1], kPage, areas);
        const int left = list[i].page;
        ok &= saveOpaque(spread, dir / "spreads" / (std::to_string(left) + "-" + std::to_string(left + 1) + ".png"));
        // The file is named after the left page alone, while the image carries both numbers:
        // Page2.json goes with 2-3.png.
        writeAreas(dir / "areas" / ("Page" + std::to_string(left) + ".json"), areas, 2 * kPage, kPage);
        // Each detail: its part of the page's picture again, at twice the resolution.
        for (std::size_t side = 0; side < 2; ++side) {
            const Article& a = list[i + side];
            for (int k = 0; k < 2; ++k) {
                // 250 * 2 = 500 pixels a side.
                const int size = static_cast<int>(kDetail) * kDetailScale;
                Canvas detail(size, size);
                const float s = static_cast<float>(kDetailScale);
                // Runs the drawing again at scale 2 instead of enlarging the page's pixels, so
                // edges stay sharp and rims grow in proportion. For the second detail the origin
                // is -330 * 2 = -660, which brings picture x 330 to pixel 0 and x 580 to pixel
                // 500; the canvas itself clips the rest away.
                a.picture(Painter{detail, -kDetailX[k] * s, 0, s, 0, 0, size, size});
                ok &= saveOpaque(detail, dir / "details" / (std::to_string(a.page) + "_" + std::to_string(k + 1) + ".png"));
            }
        }
    }
    // The badge shown beside a page area while it speaks.
    {
        Canvas badge(160, 160);
        badge.fill(comic::circle(80, 80, 76), rgb(255, 255, 255));
        badge.fill(comic::arc(80, 80, 72, 7, 0, 360), rgb(240, 140, 40));
        // Magnet and cone are joined first, so the speaker gets a single outline.
        badge.inked(comic::unite(comic::box(34, 62, 58, 98, 3), comic::polygon({{54, 64}, {84, 40}, {84, 120}, {54, 96}})), rgb(60, 90, 170), 3);
        // Two sound waves with radii 22 and 40, open towards the speaker, from -50 to 50 degrees
        // around the direction to the right.
        for (int k = 0; k < 2; ++k) badge.fill(comic::arc(88, 80, 22 + 18.f * static_cast<float>(k), 7, -50, 50), rgb(60, 90, 170));
        // Saved through Canvas::save because saveOpaque would drop the alpha channel, and the
        // corners round the disc need it.
        ok &= badge.save(dir / "speaking.png");
    }
    // The overlay of the page areas: a white texture the areas cut their sprites from.
    Canvas rect(1920, 1080);
    rect.fill(comic::box(0, 0, 1920, 1080), rgb(255, 255, 255));
    // Draw is made beside the output folder, not in it. This takes the argument without a slash at
    // its end: the parent of "a/b" is "a", but that of "a/b/" is "a/b".
    fs::create_directories(dir.parent_path() / "Draw");
    ok &= rect.save(dir.parent_path() / "Draw" / "rect.png");
    // The fonts are closed here, ahead of main's TTF_Quit, since SDL_ttf must still be running
    // when a font is closed.
    for (TTF_Font* font : {f.title, f.headline, f.lead, f.body, f.label, f.band}) TTF_CloseFont(font);
    return ok;
}

// Quotes the text and escapes quotes and backslashes. UTF-8 letters pass through unchanged, which
// JSON allows; control characters such as a line break are not escaped, so the captions must not
// contain them.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    for (char ch : s) {
        if (ch == '"' || ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}

// The reader's page list: the cover, then one definition per spread with its details' captions.
void printPages() {
    const auto list = articles();
    std::printf("[\n  {\"pageNumbers\": [1], \"captions\": [\"\", \"\"]}");
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        std::printf(",\n  {\"pageNumbers\": [%d, %d], \"captions\": [", list[i].page, list[i + 1].page);
        // Four captions a spread in reading order: left page 1 and 2, then right page 1 and 2.
        // side + k is 0 for the first alone, which is the one without a comma before it.
        for (std::size_t side = 0; side < 2; ++side)
            for (int k = 0; k < 2; ++k)
                std::printf("%s%s", side + static_cast<std::size_t>(k) ? ", " : "", jsonString(list[i + side].captions[k]).c_str());
        std::printf("]}");
    }
    std::printf("\n]\n");
}

// A headline and what follows it, as one sentence after another.
std::string sentence(const std::string& s) {
    // Empty text counts as finished and comes back empty. "Cum zburăm?" keeps its question mark,
    // while "Luna și stelele" gains a full stop, so that a voice pauses before the next sentence.
    const char last = s.empty() ? '.' : s.back();
    return last == '?' || last == '!' || last == '.' ? s : s + ".";
}

// What each spoken area says: the cover's title and teasers, and every page's headline and lead.
void printVoiceLines() {
    const auto list = articles();
    // The names before the tab are the areas' metadata: 1_1 and 1_2 are set in make for the cover,
    // and N_3 in drawPage for the headlines. Renaming one side alone would part an area from its
    // text.
    std::printf("1_1\tMicii Curioși. Revista copiilor care vor să afle totul.\n");
    std::string teasers = "În acest număr:";
    // The same positions as `shown` in drawCover, so that the voice reads the teasers in the order
    // they are printed.
    for (const int i : {0, 2, 5, 6, 7, 9}) teasers += " " + sentence(list[static_cast<std::size_t>(i)].headline);
    std::printf("1_2\t%s\n", teasers.c_str());
    // One line for each article, with a tab as separator, so headlines and leads must hold neither
    // tabs nor line breaks.
    for (auto& a : list) std::printf("%d_3\t%s %s\n", a.page, sentence(a.headline).c_str(), a.lead.c_str());
}

// The table of contents: "page<TAB>section<TAB>headline" of every article.
void printContents() {
    // The list returned here lives until the loop ends, because a range-for keeps the temporary it
    // runs over.
    for (auto& a : articles()) std::printf("%d\t%s\t%s\n", a.page, a.section.c_str(), a.headline.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // The three listings need nothing but the article table, so they are handled before SDL_ttf is
    // started and work without the fonts.
    if (argc == 2 && std::string(argv[1]) == "--pages") {
        printPages();
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--voice-lines") {
        printVoiceLines();
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--contents") {
        printContents();
        return 0;
    }
    // An argument that begins with a dash is taken for a mistyped option, so it gives the usage
    // text and exit code 2 rather than a folder of that name.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: demo_magazine OUTPUT_FOLDER | demo_magazine --pages | demo_magazine --voice-lines | demo_magazine --contents\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "demo_magazine: %s\n", TTF_GetError());
        return 1;
    }
    // Exit code 1 stands for a failed start or for at least one image that could not be written, 0
    // for success.
    const bool ok = make(argv[1]);
    TTF_Quit();
    return ok ? 0 : 1;
}
