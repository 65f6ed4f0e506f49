// Particle systems: runs that end and say so, emission by rate and bursts, the state queries
// (children included), pause and stop, and runs that repeat under a seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ContentChecker.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"

using namespace platform;

namespace {

// Makes an emitter that starts out silent: nothing is emitted by rate, the seed is fixed at 5 so
// runs repeat, and the closing stop with a clear wipes whatever the component may have begun when
// it was added. The caller sets its own rate or bursts on the returned system and then calls
// play().
ParticleSystem& makeSystem(const std::string& name, SceneObject* parent = nullptr, bool play = true) {
    auto& o = SceneObject::create(name);
    if (parent) o.transform().setParent(&parent->transform());
    auto& p = o.addComponent<ParticleSystem>();
    // addComponent ran the creation callback: settings are those of a system played by hand.
    p.playOnCreate = play;
    p.rateOverTime = 0;
    p.randomSeed = 5;
    p.stop(false, ParticleStopBehavior::StopEmittingAndClear);
    return p;
}

// Starts a system whose only emission is one burst at time 0. The settings are written before
// play(), so the run begins with them. A burst's four values are its time, count, cycles and the
// interval between cycles; with one cycle the 0.01 s interval plays no part.
ParticleSystem& burst(const std::string& name, int count, float life, float duration = 0.1f) {
    auto& p = makeSystem(name);
    p.bursts = {{0, count, 1, 0.01f}};
    p.startLifetime = life;
    p.duration = duration;
    p.play();
    return p;
}

}  // namespace

TEST(ParticleSystem, ABurstLivesItsLifetimeThenStopsAndSaysSoOnce) {
    platform::testing::Harness h;
    auto& p = burst("stars", 12, 0.5f);
    int stopped = 0;
    p.Stopped.add([&](ParticleSystem& s) {
        EXPECT_EQ(&s, &p);
        ++stopped;
    });
    // One step is enough for a burst at time 0 to come out.
    h.step();
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_TRUE(p.isAlive());
    EXPECT_TRUE(p.isPlaying());
    // A little over 0.3 s has now run: past the 0.1 s duration but short of the 0.5 s lifetime.
    // This is the window in which emission has ended while the system still counts as alive, so
    // Stopped must not have fired yet.
    h.advance(0.3);
    EXPECT_FALSE(p.isEmitting()) << "past its duration";
    EXPECT_TRUE(p.isAlive()) << "its particles still live";
    EXPECT_EQ(stopped, 0);
    // Past 0.6 s the 0.5 s lifetime is over for all twelve particles, and only then does the
    // system count as stopped.
    h.advance(0.3);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
    EXPECT_TRUE(p.isStopped());
    // The idle half second would expose a Stopped event that fires again on every frame after the
    // end.
    h.advance(0.5);
    EXPECT_EQ(stopped, 1);
    // Played again, it runs and ends again.
    p.play();
    h.advance(1.0);
    EXPECT_EQ(stopped, 2);
}

// Each row runs one emission setting for a fixed time and compares the number of living particles
// with a total worked out by hand.
TEST(ParticleSystem, RateBurstCyclesLoopsAndTheParticleCap) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float duration;
        int maxParticles;
        double seconds;
        int expected;
    };
    // The totals follow from the settings. A rate of 30 cut off at 0.5 s gives 15. Three cycles of
    // 4, at 0.1, 0.3 and 0.5 s, give 12. A 0.25 s loop begins passes at 0, 0.25, 0.5 and 0.75 s,
    // and 4 passes of 5 give 20. A rate of 100 would give 100 in the second, but the cap holds it
    // at 40.
    const Case cases[] = {
        {"30 a second for a second", 30, {}, false, 2, 1000, 1.0, 30},
        {"the rate stops at the duration", 30, {}, false, 0.5f, 1000, 1.0, 15},
        {"a burst of three cycles", 0, {{0.1f, 4, 3, 0.2f}}, false, 2, 1000, 1.0, 12},
        {"a looping burst fires every pass", 0, {{0, 5, 1, 0.01f}}, true, 0.25f, 1000, 1.0, 20},
        {"no more than maxParticles at once", 100, {}, false, 2, 40, 1.0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::Harness h;
        auto& p = makeSystem("p");
        p.rateOverTime = c.rate;
        p.bursts = c.bursts;
        p.looping = c.looping;
        p.duration = c.duration;
        p.maxParticles = c.maxParticles;
        // No particle dies within the second, so the living count equals the number emitted.
        p.startLifetime = 100;
        p.play();
        h.advance(c.seconds);
        // Within a frame's share of the rate.
        EXPECT_NEAR(p.particleCount(), c.expected, 1);
    }
}

TEST(ParticleSystem, AliveCountsChildrenAndTheOperationsReachThem) {
    platform::testing::Harness h;
    // The parent has no rate and no bursts, so whatever makes it count as alive below must come
    // from its child.
    auto& parent = makeSystem("parent");
    auto& child = makeSystem("child", &parent.sceneObject());
    child.bursts = {{0, 3, 1, 0.01f}};
    child.startLifetime = 1;
    // Passing false leaves children out of the call, here and in isAlive(false) below. The parent
    // itself has not been played at this point.
    child.play(false);
    h.step();
    EXPECT_FALSE(parent.isAlive(false));
    EXPECT_TRUE(parent.isAlive()) << "its child has particles";
    parent.pause();
    EXPECT_TRUE(child.isPaused());
    const int before = child.particleCount();
    // Two seconds is twice the child's 1 s lifetime, so if pausing did not freeze ageing the count
    // would have dropped to zero.
    h.advance(2);
    EXPECT_EQ(child.particleCount(), before) << "paused particles neither age nor die";
    EXPECT_TRUE(parent.isAlive());
    // Playing the parent resumes the paused child too, with its particles kept, which the stop
    // below relies on.
    parent.play();
    EXPECT_TRUE(child.isPlaying());
    parent.stop();
    EXPECT_TRUE(child.isStopped());
    EXPECT_TRUE(parent.isAlive()) << "stopped, the child's particles live on";
    // Clearing also reaches the child and takes effect at once, with no step in between.
    parent.clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.isAlive());
}

TEST(ParticleSystem, StopLetsParticlesLiveOutTheirLivesUnlessItClearsThem) {
    platform::testing::Harness h;
    auto& p = makeSystem("p");
    p.rateOverTime = 50;
    // The run is far longer than the test, so emission can end only because stop() was called.
    p.duration = 10;
    p.startLifetime = 0.5f;
    p.play();
    h.advance(0.3);
    const int alive = p.particleCount();
    // About 15 particles are expected, 0.3 s at 50 a second, and none has reached its 0.5 s
    // lifetime. An ASSERT is used because the checks after stop() would prove nothing with no
    // particles.
    ASSERT_GT(alive, 5);
    p.stop();
    EXPECT_TRUE(p.isStopped());
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isAlive());
    h.step();
    EXPECT_LE(p.particleCount(), alive) << "nothing new after stop";
    // This wait is longer than the 0.5 s lifetime, so even a particle born just before the stop is
    // gone.
    h.advance(0.6);
    EXPECT_FALSE(p.isAlive());

    p.play();
    h.advance(0.3);
    // The clearing stop empties the system immediately, although its particles had most of their
    // lives left.
    p.stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
}

TEST(ParticleSystem, GravityPullsAndWorldParticlesStayWhereTheyWereBorn) {
    platform::testing::Harness h;
    auto& p = makeSystem("p");
    p.bursts = {{0, 1, 1, 0.01f}};
    // With no speed and a zero radius the single particle starts at rest on the emitter's origin.
    // Only gravity moves it, and the centre of the bounds is the particle's own position.
    p.startSpeed = 0;
    p.startLifetime = 5;
    p.shape.radius = 0;
    p.gravityModifier = 1;
    p.simulationSpace = ParticleSimulationSpace::World;
    p.play();
    h.step();
    h.advance(1.0);
    // Fallen about g/2 (the steps are explicit, so a little more).
    const float y = p.bounds().center.y;
    EXPECT_LT(y, -4.5f);
    EXPECT_GT(y, -5.5f);
    // The emitter moves without a step, so the bounds must be worked out from the current
    // transform when they are asked for.
    p.transform().setPosition({3, 0, 0});
    EXPECT_FLOAT_EQ(p.bounds().center.y, y);
    EXPECT_NEAR(p.bounds().center.x, 0, 1e-4) << "a world particle does not follow its emitter";
    // Changing the space reinterprets the stored position rather than converting it: the same x of
    // 0 is now relative to the emitter at 3, so the centre reads 3.
    p.simulationSpace = ParticleSimulationSpace::Local;
    EXPECT_NEAR(p.bounds().center.x, 3, 1e-4) << "a local one does";
}

TEST(ParticleSystem, ASeedGivesTheSameRunAndTheProcessSeedDoesToo) {
    // Runs one system in an engine of its own and returns its bounds and count as a fingerprint.
    // The process seed goes into the options because the harness takes them at construction. A
    // system seed of 0 stands for none set.
    auto run = [](std::uint32_t systemSeed, std::uint64_t processSeed) {
        platform::testing::HarnessOptions o;
        o.seed = processSeed;
        platform::testing::Harness h(o);
        auto& p = makeSystem("p");
        p.randomSeed = systemSeed;
        p.bursts = {{0, 40, 1, 0.01f}};
        p.startSpeed = ParticleRange(1, 3);
        // The shortest life, 1 s, outlasts the 0.5 s run, so all 40 particles survive whatever the
        // seed. Runs that differ must therefore differ in their bounds.
        p.startLifetime = ParticleRange(1, 2);
        p.play();
        h.advance(0.5);
        Bounds b = p.bounds();
        return std::vector<float>{b.center.x, b.center.y, b.size.x, b.size.y, static_cast<float>(p.particleCount())};
    };
    // The floats are compared exactly, without a tolerance: a repeated run has to match to the
    // last bit.
    EXPECT_EQ(run(9, 1), run(9, 2)) << "a system's own seed decides";
    EXPECT_NE(run(9, 1), run(10, 1));
    EXPECT_EQ(run(0, 3), run(0, 3)) << "without one, the process's seed decides";
    EXPECT_NE(run(0, 3), run(0, 4));
}

TEST(ParticleSystem, LoadsFromASceneFileAndRefusesABackwardRange) {
    platform::testing::Harness h({.product = "content/demo"});
    // A range is written as a two-number array and a fixed value as a plain number. The burst
    // leaves out its cycles and interval, so it runs on their defaults.
    h.loadSceneText("P", R"({ "objects": [ { "id": "p", "name": "P", "components": [
        { "type": "ParticleSystem", "sprite": "interface/star", "startLifetime": [0.5, 1], "startSize": 0.2,
          "rateOverTime": 0, "bursts": [ { "time": 0, "count": 7 } ], "shape": { "type": "Cone", "angle": 10 },
          "colorOverLifetime": { "keys": [ { "time": 0, "color": "#ff0000" }, { "time": 1, "color": "#0000ff00" } ] },
          "sortingLayer": "foreground", "sortingOrder": 3 } ] } ] })");
    auto* p = findObjectOfType<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->startLifetime, ParticleRange(0.5f, 1));
    EXPECT_EQ(p->shape.type, ParticleShape::Type::Cone);
    EXPECT_EQ(p->sortingLayerName, "foreground");
    // Halfway between opaque red and fully transparent blue, each component is averaged by itself,
    // alpha included, and the colour is not weighted by alpha.
    EXPECT_EQ(p->colorOverLifetime.Evaluate(0.5f), (Color{0.5f, 0, 0.5f, 0.5f}));
    h.step();
    EXPECT_EQ(p->particleCount(), 7) << "played on creation";

    try {
        h.loadSceneText("Q", R"({ "objects": [ { "id": "q", "name": "Q", "components": [
            { "type": "ParticleSystem", "startSpeed": [3, 1] } ] } ] })");
        // By default FAIL() records the failure and returns instead of throwing, so the catch
        // below receives the loader's own exception.
        FAIL() << "a backward range loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("startSpeed"), std::string::npos) << e.what();
    }
}

TEST(ParticleSystemCheck, ReportsWhatMakesAnEmitterShowNothingByFileObjectAndField) {
    platform::testing::ScratchFolder folder;
    const auto dir = folder.path();
    std::filesystem::copy(platform::testing::Harness::sourceDir() / "content/demo/product.json", dir / "product.json");
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources/fx");
    std::filesystem::copy(platform::testing::Harness::sourceDir() / "content/demo/resources/interface/star.png",
                          dir / "resources/fx/star.png");
    // The stream is a temporary, closed at the end of this statement, so the scene is complete on
    // disk before the checker reads it. 'bad' breaks one rule per field, with a first burst that
    // is valid, and 'unseen' misspells its sprite.
    std::ofstream(dir / "scenes/Startup.json") << R"({ "objects": [
        { "id": "cam", "components": [ { "type": "Camera" } ] },
        { "id": "good", "components": [ { "type": "ParticleSystem", "sprite": "fx/star", "startLifetime": [0.5, 1],
            "bursts": [ { "time": 0, "count": 5 } ] } ] },
        { "id": "bad", "components": [ { "type": "SpriteRenderer" }, { "type": "ParticleSystem", "rateOverTime": -3,
            "startLifetime": [0, 1], "duration": 0, "maxParticles": 0,
            "bursts": [ { "count": 4 }, { "count": -1, "cycles": 0, "interval": 0 } ] } ] },
        { "id": "unseen", "components": [ { "type": "ParticleSystem", "sprite": "fx/stra", "startLifetime": 0 } ] } ] })";
    platform::testing::Harness h;  // the engine registers the component types
    ContentChecker checker(Product::load(dir));
    auto report = checker.run();
    std::vector<std::string> lines;
    for (auto& issue : report.issues())
        if (issue.level == ContentIssue::Level::Error) lines.push_back(issue.text());
    // The index is 1 because the SpriteRenderer is component 0 of the same object; likewise
    // bursts[1] is the second burst.
    const std::string bad = "scenes/Startup.json: object 'bad': field 'components[1].ParticleSystem.";
    const std::vector<std::string> expected = {
        bad + "rateOverTime': a negative rate emits nothing; it is particles a second, 0 or more",
        bad + "startLifetime': a particle must live longer than 0 seconds, or it is never seen",
        bad + "duration': a run lasts longer than 0 seconds",
        bad + "maxParticles': with no room for a particle nothing is shown",
        bad + "bursts[1].count': a burst of a negative count emits nothing",
        bad + "bursts[1].cycles': a burst fires at least once (cycles 1 or more)",
        bad + "bursts[1].interval': the time between a burst's cycles is above 0",
    };
    // Counting to exactly one also catches a problem that is reported twice.
    for (auto& line : expected)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\n" << ::testing::PrintToString(lines);
    auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("object 'unseen': field 'components[0].ParticleSystem.sprite': no sprite resource \"fx/stra\""))
        << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("object 'unseen': field 'components[0].ParticleSystem.startLifetime'")) << "checked after the sprite";
    EXPECT_FALSE(has("object 'good'")) << ::testing::PrintToString(lines);
    // Seven errors for 'bad' and two for 'unseen' make nine, so an unexpected extra error fails
    // here even if no line above looks for it.
    EXPECT_EQ(report.errors(), expected.size() + 2) << ::testing::PrintToString(lines);
}
