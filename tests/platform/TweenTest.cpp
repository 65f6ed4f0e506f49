/*
 * Compares eases, curves and running tweens with values worked out by hand. The ease and curve
 * tests are plain function calls, while the tween tests share a fixture whose frames last 0.1 s,
 * so h.step(5) is half a second of real frames. A tween is set up by chained calls before the
 * first step, and the engine then advances it on each step, writing to the transform or through a
 * setter. The returned handle is kept only where a test queries or kills the tween; without it the
 * tween runs all the same.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace platform;

TEST(Eases, KnownValues) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // InQuad at 0.5 is 0.5² = 0.25, and OutQuad is 1 - 0.5² = 0.75. The Back and Elastic values
    // below 0 or above 1 are intended overshoot, so results must not be clamped to that range.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InQuart, 0.5f, 0.0625f},   {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.6f, 0.2f},       {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4) << enumName(c.ease) << " at " << c.t;
    for (auto& [name, ease] : EnumNames<Ease>::values) {
        // The ends must be exact for every ease. The plain InExpo formula, 2^(10(t - 1)), gives
        // about 0.001 at 0, so such eases need their ends treated separately.
        EXPECT_FLOAT_EQ(evaluateEase(ease, 0), 0) << name;
        EXPECT_FLOAT_EQ(evaluateEase(ease, 1), 1) << name;
    }
}

TEST(Curves, HermiteSegmentsAndHeldEnds) {
    AnimationCurve line = AnimationCurve::linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-6);
    // Outside its keys a curve holds the nearest end value instead of extending the slope.
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 2);
    // With flat tangents the segment is 3t² - 2t³, which at 0.25 gives 0.1875 - 0.03125 = 0.15625.
    AnimationCurve flat({{0, 0, 0, 0}, {1, 1, 0, 0}});  // smoothstep
    EXPECT_NEAR(flat.Evaluate(0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(flat.Evaluate(0.25f), 0.15625f, 1e-6);
}

// Member order matters: the harness has to exist before the object is created, and it is destroyed
// last. Each test gets a fresh fixture, and so a fresh target.
struct Tweens : ::testing::Test {
    platform::testing::Harness h{{.product = std::nullopt, .frameDelta = 0.1, .seed = 7}};
    SceneObject& o = SceneObject::create("target");
    Transform& t = o.transform();
};

TEST_F(Tweens, MovesOverGameTimeAfterItsDelayAndCompletesOnce) {
    int completions = 0;
    Tween tw = tween::move(t, {10, 0, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onComplete([&] { ++completions; });
    h.step(5);  // 0.5 s of delay
    EXPECT_FLOAT_EQ(t.position().x, 0);
    h.step(5);
    EXPECT_NEAR(t.position().x, 5, 1e-4);
    h.step(5);
    EXPECT_FLOAT_EQ(t.position().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.isActive());
    h.step(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        std::vector<float> xs;  // after each 0.5 s, one pass being 1 s
    };
    const Case cases[] = {
        {LoopType::Restart, {5, 0, 5, 10}},   // at the pass end the second pass starts again from 0
        {LoopType::Yoyo, {5, 10, 5, 0}},      // back and forth; two passes end at the start
        {LoopType::Incremental, {5, 10, 15, 20}},
    };
    // A pass starts from the target's current value, so x is reset for each case. The 20 steps
    // below cover both passes exactly, leaving no tween running into the next case.
    for (const Case& c : cases) {
        t.setPosition({0, 0, 0});
        Tween tw = tween::moveX(t, 10, 1.0f).setEase(Ease::Linear).setLoops(2, c.type);
        EXPECT_FLOAT_EQ(tw.duration(), 2.0f);
        std::vector<float> seen;
        for (int i = 0; i < 4; ++i) {
            h.step(5);
            seen.push_back(t.position().x);
        }
        std::vector<float> expected = c.xs;
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3) << enumName(c.type) << i;
    }
    Tween endless = tween::moveX(t, 1, 1.0f).setLoops(-1);
    EXPECT_TRUE(std::isinf(endless.duration()));
    // Passing false asks for the length of one pass, which stays finite even when the loops never
    // end.
    EXPECT_FLOAT_EQ(endless.duration(false), 1.0f);
}

TEST_F(Tweens, KillWithAndWithoutCompletion) {
    int completions = 0;
    // With completion during the delay: straight to the final value of the last pass.
    Tween yoyo = tween::moveX(t, 10, 1.0f).setLoops(2, LoopType::Yoyo).setDelay(1.0f).onComplete([&] { ++completions; });
    // Moving the target during the delay shows that the start value is not taken when the tween is
    // made; otherwise the kill below would put x back at 0.
    t.setPosition({3, 0, 0});
    yoyo.kill(true);
    EXPECT_FLOAT_EQ(t.position().x, 3);  // an even yoyo ends where it started
    EXPECT_EQ(completions, 1);
    yoyo.kill(true);  // already over: nothing happens
    EXPECT_EQ(completions, 1);

    Tween plain = tween::moveX(t, 13, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
    h.step(6);
    // Killing without completion leaves the value where it is and does not run the callback.
    plain.kill(false);
    float frozen = t.position().x;
    EXPECT_NEAR(frozen, 9, 1e-3);  // 0.6 s of the way from 3 to 13
    h.step(10);
    EXPECT_FLOAT_EQ(t.position().x, frozen);
    EXPECT_EQ(completions, 1);

    // An endless tween completes at the end of the pass it is in.
    Tween endless = tween::moveY(t, 4, 1.0f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++completions; });
    // At 1.3 s the second pass is heading from 4 back to 0, so completing it gives 0. During the
    // first pass the same call would have ended at 4.
    h.step(13);  // in its second pass, going back
    endless.kill(true);
    EXPECT_FLOAT_EQ(t.position().y, 0);
    EXPECT_EQ(completions, 2);
}

TEST_F(Tweens, RotationModes) {
    struct Case {
        RotateMode mode;
        Vec3 start, end;
        float expectedZ;  // at the end
    };
    // Angles are read back within one turn: 450 becomes 90, and 30 - 45 = -15 becomes 345. The two
    // Add modes take the end vector as an amount to turn by, not as a final angle.
    const Case cases[] = {
        {RotateMode::Fast, {0, 0, 10}, {0, 0, 350}, 350},           // the short way, through 0
        {RotateMode::FastBeyond360, {0, 0, 0}, {0, 0, 450}, 90},     // one and a quarter turns
        {RotateMode::WorldAxisAdd, {0, 0, 30}, {0, 0, 45}, 75},
        {RotateMode::LocalAxisAdd, {0, 0, 30}, {0, 0, -45}, 345},
    };
    for (const Case& c : cases) {
        t.setEulerAngles(c.start);
        tween::rotate(t, c.end, 1.0f, c.mode).setEase(Ease::Linear);
        // Six frames are 0.6 of the turn; the next six pass the one-second end, so the final angle
        // has settled.
        h.step(6);
        float mid = t.eulerAngles().z;
        h.step(6);
        EXPECT_NEAR(t.eulerAngles().z, c.expectedZ, 1e-2) << enumName(c.mode);
        if (c.mode == RotateMode::Fast) {
            // The short way covers 20 degrees downwards, giving 10 - 12 = -2, read as 358. The
            // long way would be at 214 by now.
            EXPECT_TRUE(mid < 10.5f || mid > 349.5f) << mid;
        }
        if (c.mode == RotateMode::FastBeyond360) {
            EXPECT_NEAR(mid, 270, 1e-2);  // 0.6 of 450 degrees
        }
    }
}

TEST_F(Tweens, ShakesEndWhereTheyStartedAndDieWithTheirTarget) {
    t.setPosition({1, 2, 0});
    tween::shakePosition(t, 0.5f, {1, 1, 0});
    h.step(3);
    Vec3 during = t.position();
    // A shake may leave one axis nearly still at a given moment, so movement on either axis is
    // enough.
    EXPECT_TRUE(during.x != 1 || during.y != 2);
    h.step(4);
    EXPECT_FLOAT_EQ(t.position().x, 1);
    EXPECT_FLOAT_EQ(t.position().y, 2);

    int completions = 0;
    tween::scale(t, 3.0f, 1.0f).onComplete([&] { ++completions; });
    h.step(3);
    // The target goes at 0.3 s of a one-second tween, which must then be dropped without
    // completing. Neither o nor t may be used after this.
    destroy(o);
    h.step(20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenSystem::get().activeCount(), 0u);
}

TEST_F(Tweens, TimeScaleAndCurvesDriveProgress) {
    h.engine().time().setTimeScale(0.5f);
    // A curve can stand in for a named ease; this one maps progress to itself, so it acts as
    // Linear.
    tween::moveX(t, 10, 1.0f).setEase(AnimationCurve::linear(0, 0, 1, 1));
    h.step(10);  // 1 s of real frames, 0.5 s of game time
    EXPECT_NEAR(t.position().x, 5, 1e-3);
}

TEST_F(Tweens, AnyReadableValueCanBeTweened) {
    Vec2 anchored{0, 0};  // as an interface element's anchored position is
    // There is no target object here, so o's life flag is passed to tie the tween to a lifetime.
    // The lambdas hold the local by reference, so the tween must not be stepped once that variable
    // is gone.
    tween::to<Vec2>([&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2{100, -50}, 1.0f, o.lifeFlag())
        .setEase(Ease::Linear);
    h.step(5);
    EXPECT_NEAR(anchored.x, 50, 1e-3);
    EXPECT_NEAR(anchored.y, -25, 1e-3);
}

TEST(Eases, EveryEaseIsContinuousAndInOutEasesAreSymmetricAboutTheMidpoint) {
    for (auto& [name, ease] : EnumNames<Ease>::values) {
        // No jumps anywhere, the midpoint included (where the InOut halves meet).
        for (int i = 1; i < 100; ++i) {
            // The two samples are 2e-6 apart, so only a slope above about 5000 or a real jump can
            // exceed the 0.01 tolerance.
            const float t = static_cast<float>(i) / 100;
            EXPECT_NEAR(evaluateEase(ease, t + 1e-6f), evaluateEase(ease, t - 1e-6f), 0.01f) << name << " at " << t;
        }
        // Symmetry means f(1 - t) = 1 - f(t): InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
        if (name.starts_with("InOut")) {
            EXPECT_NEAR(evaluateEase(ease, 0.5f), 0.5f, 1e-5) << name;
            for (float t : {0.1f, 0.25f, 0.4f, 0.45f})
                EXPECT_NEAR(evaluateEase(ease, 1 - t), 1 - evaluateEase(ease, t), 1e-4) << name << " at " << t;
        }
    }
    // Each Out ease is its In ease turned about the centre.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},       {Ease::InCubic, Ease::OutCubic},
        {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
        {Ease::InCirc, Ease::OutCirc},   {Ease::InElastic, Ease::OutElastic}, {Ease::InBack, Ease::OutBack},
        {Ease::InBounce, Ease::OutBounce}};
    // For the Quad pair at 0.3, the In ease at 0.7 is 0.49 and the Out ease is 1 - 0.49 = 0.51.
    for (auto [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f})
            EXPECT_NEAR(evaluateEase(out, t), 1 - evaluateEase(in, 1 - t), 1e-4) << enumName(out) << " at " << t;
    // InOutCubic: 4t³ below the midpoint.
    EXPECT_NEAR(evaluateEase(Ease::InOutCubic, 0.25f), 0.0625f, 1e-6);
    // Above the midpoint it is 1 - 4(1 - t)³, here 1 - 4/64.
    EXPECT_NEAR(evaluateEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6);
}

namespace {
// Starts a move when its per-frame call runs, as game code does.
class MovesOnUpdate : public Component {
    PLATFORM_COMPONENT(MovesOnUpdate)
public:
    bool started = false;

protected:
    void update() override {
        // Without this guard every frame would start another move from wherever the object had got
        // to.
        if (started) return;
        started = true;
        tween::move(transform(), {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    }
};
}  // namespace

TEST_F(Tweens, ATweenMadeDuringAFrameStartsMovingInTheNextOne) {
    auto& mover = o.addComponent<MovesOnUpdate>();
    h.step();
    ASSERT_TRUE(mover.started);
    EXPECT_FLOAT_EQ(t.position().x, 0);  // not advanced by the frame it was made in
    h.step();
    EXPECT_NEAR(t.position().x, 1, 1e-4);  // one frame of 0.1 s
    // Together with the step above this makes ten moving frames, the full second.
    h.step(9);
    EXPECT_FLOAT_EQ(t.position().x, 10);
}
