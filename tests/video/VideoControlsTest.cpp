// The video screen's sliding controls and the intro loader.
#include <gtest/gtest.h>

#include "navigation/Navigator.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "support/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "video/CustomIntroLoader.h"
#include "video/VideoControlsManager.h"
#include "VideoFixture.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Drives the video controls and the intro loader through simulated frames. The Controls fixture
// puts a canvas bar and a world sprite under one manager; its tests feed pointer input, advance
// time and read back the showing flag, the tween and the position. The IntroLoader tests share the
// played-intro setting and the Navigator's pending load, so the order in which loaders are created
// and scenes change matters there.
struct Controls : ::testing::Test {
    platform::testing::Harness h{{.product = std::nullopt}};
    VideoControlElement* bar = nullptr;
    VideoControlElement* sprite = nullptr;
    VideoControlsManager* manager = nullptr;

    Controls() {
        // The pointer is placed and a frame run before the manager exists, so this first jump is
        // over by the time it can watch for movement.
        platform::Input::movePointer({500, 500});
        h.step();
        auto& canvas = platform::SceneObject::create("Canvas");
        canvas.addComponent<platform::ui::Canvas>();
        auto& barObject = platform::SceneObject::create("Bar");
        barObject.transform().setParent(&canvas.transform());
        barObject.addComponent<platform::ui::RectTransform>().setAnchoredPosition({0, 80});
        bar = &barObject.addComponent<VideoControlElement>();
        bar->visiblePosition = {0, 80, 0};
        bar->hiddenPosition = {0, -120, 0};  // 200 apart
        auto& world = platform::SceneObject::create("Sprite");
        world.transform().setPosition({3, 4, 0});
        // The sprite has no RectTransform: its slide shows in the transform's position, the bar's
        // in the anchored position.
        sprite = &world.addComponent<VideoControlElement>();
        sprite->visiblePosition = {3, 4, 0};
        sprite->hiddenPosition = {3, 8, 0};
        auto& m = platform::SceneObject::create("Controls");
        manager = &m.addComponent<VideoControlsManager>();
        // Elements and timings are set before the next step, in which the manager starts.
        manager->elements = {platform::Ref<VideoControlElement>(bar), platform::Ref<VideoControlElement>(sprite)};
        manager->inputDelay = 3;
        manager->moveSpeed = 0.5f;
    }
    float y() { return bar->sceneObject().getComponent<platform::ui::RectTransform>()->anchoredPosition().y; }
    double now() { return platform::Time::get().time(); }
};

TEST_F(Controls, TheySlideOutAfterTheQuietTimeAndBackOnAMovementFromWhereTheyAre) {
    h.step();  // the manager starts
    const double started = now();
    while (now() <= started + 3) {
        h.step();
        // Time is tested again because the step may have crossed the limit. Frames up to exactly 3
        // seconds must still show the bar; the first one beyond ends the loop and must already
        // have hidden it.
        if (now() <= started + 3) {
            EXPECT_TRUE(bar->showing) << now() - started;
        }
    }
    EXPECT_FALSE(bar->showing);
    EXPECT_FALSE(sprite->showing);
    // A full slide takes moveSpeed.
    EXPECT_FLOAT_EQ(bar->moveTween.duration(), 0.5f);
    h.advance(0.6);
    EXPECT_FLOAT_EQ(y(), -120);
    EXPECT_FLOAT_EQ(sprite->transform().position().y, 8);

    // Half-way out, a movement brings them back over half the time, from where they are.
    platform::Input::movePointer({510, 500});
    h.step();
    EXPECT_TRUE(bar->showing);
    // The 3 seconds of quiet also leave ample time for the slide back in. The remaining 0.25 s is
    // half of the 0.5 s slide out, so the bar should be near 80 - 200 / 2 = -20. At 400 units a
    // second on average, the tolerance of 8 allows about 0.02 s of frame rounding.
    h.advance(3.0 + 0.25);
    EXPECT_FALSE(bar->showing);
    const float halfWay = y();
    EXPECT_NEAR(halfWay, -20, 8);
    platform::Input::movePointer({520, 500});
    h.step();
    EXPECT_TRUE(bar->showing);
    // The duration shrinks with the distance left: from -20 it is 0.5 * 100 / 200 = 0.25 s, which
    // the 0.3 s below covers.
    EXPECT_NEAR(bar->moveTween.duration(), 0.5f * (80 - halfWay) / 200, 1e-4);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(y(), 80);
}

TEST_F(Controls, AHeldButtonKeepsThemVisible) {
    platform::Input::pressButton(0);
    // Five seconds without movement would exceed the delay of 3, so only the held button can keep
    // the bar in place.
    h.advance(5);
    EXPECT_TRUE(bar->showing);
    EXPECT_FLOAT_EQ(y(), 80);
    platform::Input::releaseButton(0);
    // The quiet time counts from the release, and 3.2 s is just past it.
    h.advance(3.2);
    EXPECT_FALSE(bar->showing);
}

TEST_F(Controls, CoincidingPositionsOrNoSpeedCannotSlide) {
    bar->hiddenPosition = bar->visiblePosition;
    try {
        // The time is valid here, so the zero distance alone must raise the error; the sprite
        // below has the opposite case, a real distance and no time.
        bar->Hide(0.5f);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Distance and/or time cannot be 0");
    }
    EXPECT_THROW(sprite->Show(0), std::invalid_argument);
}

struct IntroLoader : ::testing::Test {
    video_test::Demo demo;
};

TEST_F(IntroLoader, WaitsForAPendingLoadAndSendsToTheIntroOnlyOnce) {
    demo.settings().setPlayedIntro(false);
    // The load is requested before the loader exists, so the loader meets a navigator that is
    // already busy.
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface_Capitol"));
    platform::SceneObject::create("Loader").addComponent<CustomIntroLoader>();
    demo.h.step(5);
    EXPECT_FALSE(demo.settings().playedIntro());  // still waiting for the load
    // The pending target must survive: the loader may not replace it with the intro.
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "Interface_Capitol");
    // The loader was on the scene that went: the new one gets its own.
    demo.idleOn("Interface_Capitol");
    platform::SceneObject::create("Loader").addComponent<CustomIntroLoader>();
    demo.h.step(2);
    // The setting is checked before waiting for "Intro1", so it has to be saved when the loader
    // sends the player off, not when the intro ends.
    EXPECT_TRUE(demo.settings().playedIntro());
    demo.idleOn("Intro1");
    EXPECT_EQ(demo.player().source(), (demo.h.sourceDir() / "content/demo/streaming/intro.mp4").string());
    // The intro plays to its end and goes home; a loader there does nothing now.
    demo.idleOn("Interface");
    platform::SceneObject::create("Loader").addComponent<CustomIntroLoader>();
    // Two frames were enough for the earlier loader to act, so thirty without a scene change show
    // that this one stays idle.
    demo.h.step(30);
    EXPECT_EQ(demo.active(), "Interface");
}

}  // namespace
