/*
 * Exercises the routine scheduler by running small coroutines on component hosts and stepping the
 * engine by hand. The coroutine bodies push labels into a string vector shared through a raw
 * pointer, so the order of its entries shows which part ran and when. A hosted routine runs to its
 * first co_yield inside startRoutine; its later parts need the harness to step frames. One test
 * drives a routine directly without a host, and the last covers delayed calls, which outlive
 * deactivation where routines do not.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "support/Harness.h"

using namespace platform;

namespace {

class Host : public Component {
    PLATFORM_COMPONENT(Host)
public:
    // While this is null, update() records nothing, so exact trace comparisons see only what the
    // routines push.
    std::vector<std::string>* trace = nullptr;
    void update() override {
        if (trace) trace->push_back("update");
    }
};

// The wait and label are taken by value so that they live in the coroutine frame; a reference to a
// caller's temporary would dangle once the routine suspends. The trace is only pointed to and must
// outlive the routine.
Routine record(std::vector<std::string>* trace, Wait wait, std::string label) {
    trace->push_back(label + ":first");
    co_yield std::move(wait);
    trace->push_back(label + ":second");
}

struct Routines : ::testing::Test {
    // Members initialise in declaration order, so the harness must stay above host, whose
    // initialiser already creates a scene object.
    platform::testing::Harness h;
    std::vector<std::string> trace;
    Host& host = SceneObject::create("host").addComponent<Host>();
};

}  // namespace

TEST_F(Routines, FirstStepRunsInsideStart) {
    auto handle = host.startRoutine(record(&trace, waitNextFrame(), "r"));
    EXPECT_EQ(trace, std::vector<std::string>{"r:first"});
    EXPECT_TRUE(handle.running());
    h.step();
    EXPECT_EQ(trace.back(), "r:second");
    EXPECT_FALSE(handle.running());
}

TEST_F(Routines, EachWaitKindResumesWhenItsConditionHolds) {
    // Seconds of game time: 0.5 s at 60 frames per second resumes on frame 30, not before.
    host.startRoutine(record(&trace, waitSeconds(0.5), "seconds"));
    h.step(29);
    EXPECT_EQ(trace.back(), "seconds:first");
    h.step();
    EXPECT_EQ(trace.back(), "seconds:second");

    // A condition.
    bool flag = false;
    // The predicate captures flag by reference and is evaluated in later frames, so flag has to
    // stay in scope until the routine resumes.
    host.startRoutine(record(&trace, waitUntil([&] { return flag; }), "until"));
    h.step(3);
    EXPECT_EQ(trace.back(), "until:first");
    flag = true;
    h.step();
    EXPECT_EQ(trace.back(), "until:second");

    // An asynchronous operation.
    auto op = std::make_shared<AsyncOperation>();
    host.startRoutine(record(&trace, waitFor(op), "op"));
    h.step(2);
    EXPECT_EQ(trace.back(), "op:first");
    op->complete();
    h.step();
    EXPECT_EQ(trace.back(), "op:second");

    // Another routine.
    bool release = false;
    auto inner = host.startRoutine(record(&trace, waitUntil([&] { return release; }), "inner"));
    host.startRoutine(record(&trace, waitFor(inner), "outer"));
    h.step(2);
    EXPECT_EQ(trace.back(), "outer:first");
    release = true;
    // Two steps, because outer may notice that inner has finished only in the frame after inner
    // resumes; the test accepts either timing.
    h.step(2);
    EXPECT_EQ(trace.back(), "outer:second");
}

TEST_F(Routines, TimeScaleStretchesSecondsButNotRealtime) {
    h.engine().time().setTimeScale(0.5f);
    host.startRoutine(record(&trace, waitSeconds(0.5), "game"));
    host.startRoutine(record(&trace, waitSecondsRealtime(0.5), "real"));
    // At scale 0.5, 30 frames are 0.5 s of real time but only 0.25 s of game time, so just the
    // realtime wait is over. The next 30 frames bring game time to 0.5 s.
    h.step(30);
    EXPECT_EQ(trace.back(), "real:second");
    h.step(30);
    EXPECT_EQ(trace.back(), "game:second");
}

namespace {
Routine endOfFrameTwice(std::vector<std::string>* trace, Engine* engine) {
    co_yield waitEndOfFrame();
    trace->push_back("eof1@" + std::to_string(engine->time().frameCount()));
    co_yield waitEndOfFrame();
    trace->push_back("eof2@" + std::to_string(engine->time().frameCount()));
}

class EndOfFrameStarter : public Component {
    PLATFORM_COMPONENT(EndOfFrameStarter)
public:
    std::vector<std::string>* trace = nullptr;
    bool started = false;
    void update() override {
        if (started) return;
        started = true;
        startRoutine(endOfFrameTwice(trace, &Engine::current()));
    }
};
}  // namespace

TEST_F(Routines, EndOfFrameAskedDuringEndOfFrameWaitsForTheNextFrame) {
    auto& starter = SceneObject::create("eof").addComponent<EndOfFrameStarter>();
    starter.trace = &trace;
    // The third step would expose a late or repeated resume. If the second wait were served in the
    // same end-of-frame pass, the trace would read eof2@1.
    h.step(3);
    // Started in frame 1's update: resumes at the end of frame 1, then at the end of frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"eof1@1", "eof2@2"}));
}

namespace {
// Starts, from its first update, a routine that waits for the next frame and notes the frames.
class NextFrameStarter : public Component {
    PLATFORM_COMPONENT(NextFrameStarter)
public:
    std::vector<std::string>* trace = nullptr;
    bool started = false;
    void update() override {
        if (started) return;
        started = true;
        // The lambda captures nothing and takes trace as a parameter on purpose. The closure is a
        // temporary that is gone after this statement, so captures would dangle at the resume,
        // whereas parameters are copied into the coroutine frame.
        startRoutine([](std::vector<std::string>* trace) -> Routine {
            trace->push_back("started@" + std::to_string(Engine::current().time().frameCount()));
            co_yield waitNextFrame();
            trace->push_back("resumed@" + std::to_string(Engine::current().time().frameCount()));
        }(trace));
    }
};
}  // namespace

TEST_F(Routines, ARoutineStartedInAnUpdateThatWaitsAFrameResumesInTheNextOne) {
    auto& starter = SceneObject::create("next").addComponent<NextFrameStarter>();
    starter.trace = &trace;
    h.step(3);
    ASSERT_EQ(trace.size(), 2u);
    // The expected frame is derived from the recorded one, so the test doesn't depend on the frame
    // in which the first update falls: "started@1" parses to 1 and requires "resumed@2".
    const int started = std::stoi(trace[0].substr(trace[0].find('@') + 1));
    EXPECT_EQ(trace[1], "resumed@" + std::to_string(started + 1));
}

TEST_F(Routines, NestedRoutineRunsOnTheSameHost) {
    struct Local {
        static Routine outer(std::vector<std::string>* t) {
            t->push_back("outer");
            // Yielding a Routine runs it as a child: its first part executes at once, before
            // startRoutine returns, and the parent continues only after the child has ended.
            co_yield record(t, waitNextFrame(), "inner");
            t->push_back("outer-done");
        }
    };
    host.startRoutine(Local::outer(&trace));
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner:first"}));
    h.step(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"outer", "inner:first", "inner:second", "outer-done"}));
}

TEST_F(Routines, StoppingIsHarmlessInEveryState) {
    auto handle = host.startRoutine(record(&trace, waitNextFrame(), "r"));
    host.stopRoutine(handle);
    EXPECT_FALSE(handle.running());
    h.step(2);
    EXPECT_EQ(trace, std::vector<std::string>{"r:first"});
    host.stopRoutine(handle);          // already stopped
    host.stopRoutine(RoutineHandle());  // empty

    // A routine that stops itself while it runs.
    struct Local {
        static Routine selfStop(Host* host, RoutineHandle* self, std::vector<std::string>* t) {
            co_yield waitNextFrame();
            // Stopping from inside doesn't unwind the body. The current step runs on to the next
            // co_yield, so "after stop" is recorded, and the routine is never resumed past that
            // point.
            host->stopRoutine(*self);
            t->push_back("after stop");
            co_yield waitNextFrame();
            t->push_back("never");
        }
    };
    // The handle is declared before the start because the routine keeps its address. The routine's
    // first co_yield lets startRoutine return and assign self before *self is read.
    RoutineHandle self;
    self = host.startRoutine(Local::selfStop(&host, &self, &trace));
    h.step(3);
    EXPECT_EQ(trace.back(), "after stop");
    EXPECT_FALSE(self.running());
}

TEST_F(Routines, ManualSteppingIgnoresWaits) {
    Routine r = record(&trace, waitSeconds(100), "manual");
    // step() returns true while the routine is suspended at a yield and false once it has
    // finished. No frame passes here, so the 100 s wait is merely reported by current() and not
    // honoured.
    EXPECT_TRUE(r.step());
    EXPECT_EQ(r.current().kind, Wait::Kind::Seconds);
    EXPECT_FALSE(r.step());
    EXPECT_TRUE(r.done());
    EXPECT_EQ(trace.back(), "manual:second");
}

TEST_F(Routines, ErrorEndsTheRoutineAndIsLogged) {
    struct Local {
        static Routine fails() {
            co_yield waitNextFrame();
            throw std::runtime_error("boom");
        }
    };
    auto handle = host.startRoutine(Local::fails());
    h.step(2);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "boom"));
    // Without a host there is nobody to log the error, so step() passes it to the caller. The
    // first step only reaches the yield; the second one throws.
    Routine manual = Local::fails();
    manual.step();
    EXPECT_THROW(manual.step(), std::runtime_error);
}

TEST_F(Routines, DeactivatingOrDestroyingTheHostStopsItsRoutines) {
    auto a = host.startRoutine(record(&trace, waitNextFrame(), "a"));
    host.sceneObject().setActive(false);
    EXPECT_FALSE(a.running());
    // Reactivating must not revive the stopped routine, which is why "a:second" is absent after
    // two more frames.
    host.sceneObject().setActive(true);
    h.step(2);
    EXPECT_EQ(trace, std::vector<std::string>{"a:first"});

    auto b = host.startRoutine(record(&trace, waitNextFrame(), "b"));
    // The host reference is dead from here on, so the last part uses a new object. The handle can
    // still be queried.
    destroyImmediate(host.sceneObject());
    h.step(2);
    EXPECT_FALSE(b.running());
    EXPECT_EQ(trace.back(), "b:first");

    // An inactive host starts nothing.
    auto& other = SceneObject::create("off").addComponent<Host>();
    other.sceneObject().setActive(false);
    // Not even the first part runs on an inactive host: the returned handle is not running and
    // "c:first" never appears.
    EXPECT_FALSE(other.startRoutine(record(&trace, waitNextFrame(), "c")).running());
    EXPECT_EQ(trace.back(), "b:first");
}

TEST_F(Routines, DelayedAndRepeatingCallsKeepIdealTimesAndSurviveHiding) {
    std::vector<double> ticks;
    host.invokeRepeating([&] { ticks.push_back(Time::get().time()); }, 1.0, 1.0);
    int once = 0;
    host.invoke([&] { ++once; }, 0.5);
    host.sceneObject().setActive(false);  // hidden hosts keep their calls
    h.advance(3.05);
    EXPECT_EQ(once, 1);
    ASSERT_EQ(ticks.size(), 3u);
    // Ticks are due at 1, 2 and 3 s, and each may be late by at most one frame. The bound is the
    // same for every tick, so lateness must not add up from one repeat to the next.
    for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], double(i + 1), 1.0 / 60 + 1e-6);

    auto handle = host.invoke([&] { ++once; }, 0.1);
    Component::cancelInvoke(handle);
    destroy(host.sceneObject());
    // Time moves from about 3.05 s to 5.05 s, past the cancelled call and the repeats due at 4 and
    // 5 s. Unchanged counts show that cancelling and destroying the host both end pending calls.
    h.advance(2);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(ticks.size(), 3u);
}
