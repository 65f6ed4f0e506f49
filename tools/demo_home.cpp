// Draws the pictures of the demo's home and chapter screens and of the difficulty screen as small
// PNGs in one folder: the song door (a note on a round badge), the arcade door (a rocket after a
// star), the intro's door (a clapperboard), the difficulty screen's two choices (a small hill for "Mediu", a tall mountain for
// "Mare", each with its flag on top), in the inked look of the comic books; with --lessons, the
// drawings of the lesson movies instead (a painter's palette and three paint pots, and a night
// sky of stars), which tools/make_demo_movies.sh animates.
//
//   cmake --build build --target demo_home && build/demo_home content/demo/resources/home
//   build/demo_home --lessons FOLDER

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ComicCanvas.h"

namespace {

using namespace comic;
namespace fs = std::filesystem;

Px vertical(Px top, Px bottom, float y0, float y1, float y) {
    return mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.f, 1.f));
}

bool songDoor(const fs::path& dir) {
    Canvas c(160, 160);
    c.inked(circle(80, 80, 70), [](float, float y) { return vertical(rgb(255, 214, 120), rgb(240, 150, 70), 10, 150, y); });
    // Two eighth notes joined by their beam.
    c.inked(ellipse(56, 112, 17, 12, -20), rgb(60, 50, 120), 3);
    c.inked(ellipse(108, 100, 17, 12, -20), rgb(60, 50, 120), 3);
    c.inked(box(67, 42, 75, 110), rgb(60, 50, 120), 3);
    c.inked(box(119, 30, 127, 98), rgb(60, 50, 120), 3);
    c.inked(polygon({{67, 42}, {127, 30}, {127, 48}, {67, 60}}), rgb(60, 50, 120), 3);
    c.fill(ellipse(50, 108, 5, 3, -20), rgb(255, 255, 255, 0.7f));
    return c.save(dir / "songs.png");
}

bool arcadeDoor(const fs::path& dir) {
    Canvas c(160, 160);
    c.inked(circle(80, 80, 70), [](float, float y) { return vertical(rgb(120, 180, 255), rgb(60, 90, 200), 10, 150, y); });
    c.inked(star(118, 44, 22, 10), rgb(255, 220, 70), 3);
    // The rocket, leaning towards the star, with its flame.
    const float a = 0.7f, ca = std::cos(a), sa = std::sin(a);
    auto turn = [&](float x, float y) {  // rocket space (nose up, centred at 0,0) to the picture
        return std::pair<float, float>{64 + x * ca - y * sa, 98 + x * sa + y * ca};
    };
    auto rocketShape = [&](std::initializer_list<std::pair<float, float>> pts) {
        std::vector<std::pair<float, float>> out;
        for (auto [x, y] : pts) out.push_back(turn(x, y));
        return polygon(out);
    };
    c.inked(rocketShape({{-10, 30}, {-22, 44}, {-10, 40}}), rgb(230, 70, 60), 3);
    c.inked(rocketShape({{10, 30}, {22, 44}, {10, 40}}), rgb(230, 70, 60), 3);
    c.inked(rocketShape({{-7, 38}, {0, 58}, {7, 38}}), rgb(255, 170, 40), 2);
    c.inked(rocketShape({{0, -42}, {12, -20}, {12, 36}, {-12, 36}, {-12, -20}}), rgb(245, 245, 250), 3);
    auto [wx, wy] = turn(0, -6);
    c.inked(circle(wx, wy, 7), rgb(120, 200, 255), 3);
    return c.save(dir / "arcade.png");
}

// The intro's door: a clapperboard on a round badge.
bool introDoor(const fs::path& dir) {
    Canvas c(160, 160);
    c.inked(circle(80, 80, 70), [](float, float y) { return vertical(rgb(250, 140, 150), rgb(210, 70, 100), 10, 150, y); });
    c.inked(box(38, 70, 122, 122, 6), rgb(50, 50, 60), 3);
    c.inked(polygon({{36, 52}, {118, 34}, {122, 52}, {40, 70}}), rgb(245, 245, 250), 3);
    for (int i = 0; i < 3; ++i) {
        const float x = 52 + 24.f * static_cast<float>(i);
        c.fill(polygon({{x, 49 - 5.f * i}, {x + 12, 46 - 5.f * i}, {x + 6, 64 - 5.f * i}, {x - 6, 67 - 5.f * i}}), rgb(50, 50, 60));
    }
    c.inked(polygon({{70, 82}, {70, 112}, {96, 97}}), rgb(255, 220, 70), 2);
    return c.save(dir / "intro.png");
}

// A hill or a mountain with a flag on its top: the difficulty screen's two choices.
bool difficulty(const fs::path& dir, const std::string& name, float peak, Px ground, Px flag) {
    Canvas c(360, 300);
    c.fill(box(0, 0, 360, 300, 40), [](float, float y) { return vertical(rgb(190, 230, 255), rgb(240, 250, 255), 0, 300, y); });
    c.inked(circle(300, 60, 26), rgb(255, 214, 90), 3);
    const float top = 280 - peak;
    c.inked(polygon({{20, 284}, {180, top}, {340, 284}}), [&](float, float y) { return vertical(mix(ground, rgb(255, 255, 255), 0.25f), ground, top, 284, y); });
    if (peak > 160)  // a tall mountain keeps snow on its top
        c.inked(polygon({{180, top}, {150, top + 50}, {166, top + 42}, {180, top + 56}, {196, top + 42}, {210, top + 50}}),
                rgb(255, 255, 255), 3);
    c.inked(box(177, top - 60, 183, top + 4), rgb(120, 80, 40), 2);
    c.inked(polygon({{183, top - 60}, {226, top - 46}, {183, top - 32}}), flag, 3);
    c.inked(box(0, 284, 360, 300), rgb(90, 170, 80), 3);
    return c.save(dir / (name + ".png"));
}

// The lesson of chapter 1: a palette and three pots of paint, red, yellow and blue.
bool colours(const fs::path& dir) {
    Canvas c(480, 270);
    c.fill(box(0, 0, 480, 270), [](float, float y) { return vertical(rgb(255, 246, 225), rgb(250, 225, 190), 0, 270, y); });
    Shape palette = cut(ellipse(150, 140, 110, 80, -10), circle(205, 185, 20));
    c.inked(palette, rgb(225, 180, 120), 4);
    const Px paints[] = {rgb(230, 50, 50), rgb(250, 210, 40), rgb(50, 110, 230), rgb(60, 180, 80)};
    const float spots[][2] = {{95, 110}, {150, 85}, {205, 105}, {110, 165}};
    for (int i = 0; i < 4; ++i) c.inked(circle(spots[i][0], spots[i][1], 18), paints[i], 3);
    for (int i = 0; i < 3; ++i) {
        const float x = 300 + 60.f * static_cast<float>(i);
        c.inked(box(x - 24, 150, x + 24, 215, 6), rgb(240, 240, 245), 3);
        c.inked(box(x - 24, 150, x + 24, 170, 6), paints[i], 3);
        c.inked(ellipse(x, 150, 26, 8), paints[i], 3);
    }
    return c.save(dir / "lesson-colours.png");
}

// The lesson of chapter 2: a night sky, and the star and the moon that the movie puts on it.
bool numbers(const fs::path& dir) {
    Canvas c(480, 270);
    c.fill(box(0, 0, 480, 270), [](float, float y) { return vertical(rgb(20, 30, 80), rgb(70, 60, 140), 0, 270, y); });
    c.inked(box(0, 236, 480, 270), rgb(40, 90, 60), 3);
    Canvas s(56, 56);
    s.inked(star(28, 28, 24, 11), rgb(255, 220, 70), 3);
    Canvas m(80, 80);
    m.inked(cut(circle(40, 40, 34), circle(55, 30, 30)), rgb(255, 240, 170), 3);
    return c.save(dir / "lesson-numbers.png") && s.save(dir / "lesson-star.png") && m.save(dir / "lesson-moon.png");
}

}  // namespace

int main(int argc, char** argv) {
    const bool lessons = argc == 3 && std::string(argv[1]) == "--lessons";
    if (argc != 2 && !lessons) {
        std::fprintf(stderr, "usage: demo_home [--lessons] OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path dir = argv[argc - 1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "demo_home: cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    if (lessons) return colours(dir) && numbers(dir) ? 0 : 1;
    bool ok = songDoor(dir) && arcadeDoor(dir) && introDoor(dir);
    ok = ok && difficulty(dir, "medie", 120, rgb(110, 190, 90), rgb(70, 160, 230));
    ok = ok && difficulty(dir, "mare", 200, rgb(140, 120, 110), rgb(230, 80, 60));
    return ok ? 0 : 1;
}
