// Frames per second with 10,000 live particles of testsprite2's 32×32 icon at 1280×720 with the
// software renderer (the offscreen display), beside SDL's own testsprite2 drawing 10,000 sprites
// of the same picture with SDL's software renderer at the same size, measured in the same run.
// The ratio is ours over testsprite2's.
//
// Fair: a particle is a moving sprite. The same picture, count, size, blend mode and software
// renderer; testsprite2 moves each sprite a step per frame and draws it with SDL_RenderCopy,
// ours runs its whole frame: one particle system ageing, moving and replacing its particles
// (each lives 2 s, 5,000 are born a second across the screen, so 10,000 are alive), the draw
// order, and drawing every particle into an offscreen surface.

#include <algorithm>
#include <cstdio>
#include <string>

#include "Ratios.h"
#include "Testsprite2.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenDisplay.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Clock.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720, kSprite = 32, kCount = 10000;

double ourFps(int count) {
    platform::EngineConfig config;
    config.fixedFrameDelta = 1.0 / 60.0;
    platform::Engine engine(config, std::make_shared<platform::FakeClock>());
    engine.addSystem(std::make_shared<platform::OffscreenDisplay>(kWidth, kHeight));
    auto& camera = platform::SceneObject::create("camera").addComponent<platform::Camera>();
    camera.orthographicSize = kHeight / 200.0f;  // 100 pixels to the unit: particles stay 32x32
    camera.backgroundColor = platform::Color::bytes(0xA0, 0xA0, 0xA0);
    camera.transform().setPosition({0, 0, -10});
    auto& o = platform::SceneObject::create("particles");
    o.setActive(false);
    auto& p = o.addComponent<platform::ParticleSystem>();
    p.sprite = bench::testspriteIcon(kSprite);
    p.startSize = kSprite / 100.0f;
    p.startLifetime = 2;
    p.startSpeed = platform::ParticleRange(0.3f, 0.6f);  // up to a pixel a frame, as testsprite2's
    p.rateOverTime = count / 2.0f;
    p.maxParticles = count;
    p.looping = true;
    p.duration = 5;
    p.randomSeed = 7;
    p.shape.type = platform::ParticleShape::Type::Box;
    p.shape.size = {(kWidth - kSprite) / 100.0f, (kHeight - kSprite) / 100.0f};
    o.setActive(true);
    // Two lifetimes: the count has reached its steady state.
    for (int i = 0; i < 240; ++i) engine.runFrame();
    if (p.particleCount() < count * 98 / 100) std::fprintf(stderr, "only %d particles alive\n", p.particleCount());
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
        if (a.rfind("--ours=", 0) == 0) {
            std::printf("%.0f fps\n", ourFps(std::stoi(a.substr(7))));
            return 0;
        }
    }
    constexpr double kTarget = 0.95;
    double ours = 0, theirs = 0;
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "particles: round %d of %d\n", round + 1, rounds);
        ours = std::max(ours, ourFps(kCount));
        theirs = std::max(theirs, bench::testspriteFps(kCount, kWidth, kHeight));
    }
    const std::string label = "particles, 10,000 live 32×32 at 1280×720, software renderer / testsprite2's 10,000 sprites (frame rate)";
    if (theirs <= 0) {
        bench::printRow(label, bench::number(ours, "%.0f fps"), "testsprite2 (libsdl2-tests) could not be run", "—",
                        "≥ " + bench::number(kTarget, "%g") + "×", false);
        return 0;
    }
    const double ratio = ours / theirs;
    bench::printRow(label, bench::number(ours, "%.0f fps"), bench::number(theirs, "%.0f fps"), bench::number(ratio) + "×",
                    "≥ " + bench::number(kTarget, "%g") + "×", ratio >= kTarget);
    return 0;
}
