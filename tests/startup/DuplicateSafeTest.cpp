/*
 * Checks that the first component of a type becomes master while later ones switch themselves off,
 * and that routines started on a host object of their own run, finish, fail or end with the scene
 * as asked. Both groups share one fixture, whose harness supplies the engine, the frames and the
 * log. A test starts something, steps frames by hand and then looks at the trace, the host or the
 * log.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "startup/DuplicateSafeComponent.h"
#include "startup/StandaloneRoutineHost.h"

using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

namespace {

// Shared by both component classes below, so it counts the masters' starts of either type; a
// duplicate must leave it unchanged.
int safeStarts = 0;

class VideoDownloader : public DuplicateSafeComponent<VideoDownloader> {
    PLATFORM_COMPONENT(VideoDownloader)
protected:
    void SafeStart() override { ++safeStarts; }
};

class OtherSingle : public DuplicateSafeComponent<OtherSingle> {
    PLATFORM_COMPONENT(OtherSingle)
protected:
    void SafeStart() override { ++safeStarts; }
};

struct DuplicateSafe : ::testing::Test {
    platform::testing::Harness h;
    // The counter is a global and outlives a test, so the fixture puts it back to 0 each time.
    DuplicateSafe() { safeStarts = 0; }
};

}  // namespace

TEST_F(DuplicateSafe, TheFirstIsMasterAndLaterOnesDisableThemselves) {
    auto& first = SceneObject::create("a").addComponent<VideoDownloader>();
    auto& second = SceneObject::create("b").addComponent<VideoDownloader>();
    EXPECT_EQ(safeStarts, 1);
    EXPECT_TRUE(first.thisIsMaster);
    EXPECT_FALSE(second.thisIsMaster);
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "A VideoDownloader has more then 1 instance active."));

    // A type of its own is master of itself.
    auto& other = SceneObject::create("c").addComponent<OtherSingle>();
    EXPECT_TRUE(other.thisIsMaster);
    EXPECT_EQ(safeStarts, 2);

    // The duplicate's destruction changes nothing; the master's frees the place.
    platform::destroyImmediate(second.sceneObject());
    EXPECT_TRUE(VideoDownloader::masterInstanceFound());
    platform::destroyImmediate(first.sceneObject());
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "Clearing masterInstanceFound for: VideoDownloader"));
    auto& third = SceneObject::create("d").addComponent<VideoDownloader>();
    EXPECT_TRUE(third.thisIsMaster);
    EXPECT_EQ(safeStarts, 3);
}

namespace {

// Records i before it yields, so the trace shows how often the routine was resumed; a count of 0
// finishes without yielding at all. The trace is held by pointer and must outlive the routine.
platform::Routine steps(std::vector<int>* trace, int count, double waitEach) {
    for (int i = 0; i < count; ++i) {
        trace->push_back(i);
        co_yield platform::waitSeconds(waitEach);
    }
}

platform::Routine failing() {
    // The yield comes first so that the throw happens on a later frame, after the test has got
    // hold of the host.
    co_yield platform::waitNextFrame();
    throw std::runtime_error("detached failure");
}

}  // namespace

TEST_F(DuplicateSafe, DetachedRoutineAdvancesEveryFrameWhateverItWaitsFor) {
    std::vector<int> trace;
    using Mode = StandaloneRoutineHost::DestroyMode;
    auto handle = StandaloneRoutineHost::StartRoutine(steps(&trace, 3, 1.0), "host", Mode::IMMIDIATE, false);
    // Starting already runs the routine up to its first yield, hence the 0 before any frame. The
    // next frame adds 1 although the routine asked for a whole second.
    EXPECT_EQ(trace, std::vector<int>{0});
    h.step();
    EXPECT_EQ(trace, (std::vector<int>{0, 1}));
    h.step(3);
    EXPECT_EQ(trace, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(platform::findObjectByName("host"), nullptr);
    EXPECT_FALSE(handle.running());
}

TEST_F(DuplicateSafe, AHostOutlivesItsFirstStepByOneFrame) {
    using Mode = StandaloneRoutineHost::DestroyMode;
    for (Mode mode : {Mode::IMMIDIATE, Mode::DELAYED, Mode::NONE}) {
        std::vector<int> trace;
        StandaloneRoutineHost::StartRoutine(steps(&trace, 0, 0), "quick", mode, false);
        // A Ref turns false once its object is destroyed, so it can still be asked after the step.
        Ref<SceneObject> host(platform::findObjectByName("quick"));
        EXPECT_TRUE(host) << static_cast<int>(mode);
        h.step();
        EXPECT_EQ(static_cast<bool>(host), mode == Mode::NONE) << static_cast<int>(mode);
        // A NONE host stays until it is removed by hand; left alone, it would still answer to
        // "quick" in a further pass.
        if (host) platform::destroyImmediate(*host);
    }
}

TEST_F(DuplicateSafe, AnErrorRemovesTheHostAndIsLogged) {
    using Mode = StandaloneRoutineHost::DestroyMode;
    StandaloneRoutineHost::StartRoutine(failing(), "failing", Mode::DELAYED, true);
    Ref<SceneObject> host(platform::findObjectByName("failing"));
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->persistent());
    h.step(2);
    EXPECT_FALSE(host);
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "detached failure"));
}

TEST_F(DuplicateSafe, ASceneChangeEndsAHostThatDoesNotPersist) {
    std::vector<int> trace;
    using Mode = StandaloneRoutineHost::DestroyMode;
    // With 100 rounds to go neither routine can finish by itself here, so a handle that no longer
    // runs was ended by the scene change.
    auto kept = StandaloneRoutineHost::StartRoutine(steps(&trace, 100, 0), "kept", Mode::NONE, true);
    auto gone = StandaloneRoutineHost::StartRoutine(steps(&trace, 100, 0), "gone", Mode::NONE, false);
    h.loadSceneText("Next", R"({"objects": []})");
    h.step();
    EXPECT_TRUE(kept.running());
    EXPECT_FALSE(gone.running());
}
