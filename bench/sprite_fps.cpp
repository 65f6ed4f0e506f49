// Frames per second drawing N moving 32x32 sprites at 1280x720 with the software renderer (the
// offscreen display), beside testsprite2's loop on SDL alone drawing the same count of the same
// picture in the same texture format onto the same kind of surface (SdlSprites.h), measured in
// the same run; and, for reference, beside SDL's own testsprite2, whose ARGB texture takes a
// faster blitter than the engine's RGBA32 ones on x86-64. The ratios are ours over theirs.
//
// testsprite2 is run as Testsprite2.h says. Every side keeps its best rate, which is the fairest
// figure on a machine shared with other work.
//
// Fair: the same picture, count, size, blend mode, motion (a step per frame, bouncing at the
// edges) and software renderer; ours runs its whole frame (the per-frame calls that move the
// sprites, the draw order, drawing into an offscreen surface without a window), the SDL loop
// its SDL_RenderCopy calls into a surface of the same format, neither presenting to a window.

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "Ratios.h"
#include "SdlSprites.h"
#include "Testsprite2.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Clock.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSprite = 32;

// Moves its object a pixel-sized step every frame and bounces at the screen's edges, as
// testsprite2's sprites do.
class Bouncer : public platform::Component {
    PLATFORM_COMPONENT(Bouncer)
public:
    platform::Vec3 velocity;
    void update() override {
        platform::Vec3 p = transform().localPosition() + velocity;
        const float halfW = (kWidth - kSprite) / 200.0f, halfH = (kHeight - kSprite) / 200.0f;
        if (p.x < -halfW || p.x > halfW) velocity.x = -velocity.x, p.x = std::clamp(p.x, -halfW, halfW);
        if (p.y < -halfH || p.y > halfH) velocity.y = -velocity.y, p.y = std::clamp(p.y, -halfH, halfH);
        transform().setLocalPosition(p);
    }
};

double ourFps(int count) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    engine.addSystem(std::make_shared<platform::OffscreenDisplay>(kWidth, kHeight));
    auto& camera = platform::SceneObject::create("camera").addComponent<platform::Camera>();
    camera.orthographicSize = kHeight / 200.0f;  // 100 pixels to the unit: sprites stay 32x32
    camera.backgroundColor = platform::Color::bytes(0xA0, 0xA0, 0xA0);
    camera.transform().setPosition({0, 0, -10});
    auto sprite = bench::testspriteIcon(kSprite);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-6.2f, 6.2f), y(-3.4f, 3.4f), v(-0.01f, 0.01f);
    for (int i = 0; i < count; ++i) {
        auto& o = platform::SceneObject::create("sprite");
        o.transform().setPosition({x(random), y(random), 0});
        o.addComponent<platform::SpriteRenderer>().sprite = sprite;
        auto& b = o.addComponent<Bouncer>();
        b.velocity = {v(random), v(random), 0};
        if (b.velocity.x == 0 && b.velocity.y == 0) b.velocity.x = 0.01f;
    }
    for (int i = 0; i < 30; ++i) engine.runFrame();
    return bench::bestFrameRate(engine);
}

}  // namespace

// Two rounds, each side in turn, so that a spell of other work on the machine does not fall on
// one side only; each side keeps its best rate.
int main(int argc, char** argv) {
    int rounds = 2;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--rounds=", 0) == 0) rounds = std::max(1, std::stoi(a.substr(9)));
        // Our rate alone, for a quick look while working on the drawing.
        if (a.rfind("--ours=", 0) == 0) {
            std::printf("%.0f fps\n", ourFps(std::stoi(a.substr(7))));
            return 0;
        }
    }
    struct Case {
        int count;
        double target;
    };
    const platform::Image icon = bench::testspriteIconImage();
    for (Case c : {Case{1000, 0.98}, Case{10000, 0.95}}) {
        double ours = 0, same = 0, argb = 0, theirs = 0;
        for (int round = 0; round < rounds; ++round) {
            std::fprintf(stderr, "sprites: %d, round %d of %d\n", c.count, round + 1, rounds);
            ours = std::max(ours, ourFps(c.count));
            same = std::max(same, bench::sdlSpritesFps(icon, c.count, kWidth, kHeight, SDL_PIXELFORMAT_RGBA32));
            argb = std::max(argb, bench::sdlSpritesFps(icon, c.count, kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888));
            theirs = std::max(theirs, bench::testspriteFps(c.count, kWidth, kHeight));
        }
        const std::string what = "sprites, " + std::string(c.count == 1000 ? "1,000" : "10,000") + " 32×32 at 1280×720, software renderer";
        const std::string target = "≥ " + bench::number(c.target, "%g") + "×";
        if (same <= 0 || argb <= 0) {
            bench::printRow(what, bench::number(ours, "%.0f fps"), "SDL's software renderer could not be made", "—", target, false);
            continue;
        }
        bench::printRow(what + " / testsprite2's loop on SDL alone, same RGBA32 texture (frame rate)", bench::number(ours, "%.0f fps"),
                        bench::number(same, "%.0f fps"), bench::number(ours / same) + "×", target, ours >= c.target * same);
        // For reference: the same SDL loop with an ARGB texture, and testsprite2 itself (ARGB too).
        bench::printRow(what + " / the same SDL loop, ARGB8888 texture (frame rate)", bench::number(ours, "%.0f fps"),
                        bench::number(argb, "%.0f fps"), bench::number(ours / argb) + "×", "—", true);
        if (theirs <= 0) {
            bench::printRow(what + " / testsprite2 (frame rate)", bench::number(ours, "%.0f fps"),
                            "testsprite2 (libsdl2-tests) could not be run", "—", "—", true);
            continue;
        }
        bench::printRow(what + " / testsprite2 (frame rate)", bench::number(ours, "%.0f fps"), bench::number(theirs, "%.0f fps"),
                        bench::number(ours / theirs) + "×", "—", true);
    }
    return 0;
}
