// The particle watchers and cleaners, the tween cleaner, the callback relay and the pulser, on
// real particle systems, routines and tweens.

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/Harness.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "visual/ParticleSystemCleaner.h"
#include "visual/ParticleSystemEvent.h"
#include "visual/ScalePulser.h"
#include "visual/TweenCallbackHelper.h"
#include "visual/TweenCleaner.h"

using namespace platform;

namespace {

// An effect of one burst whose particles live `life` seconds; `play` as authored. The watcher
// comes after the system, as in a template, and its creation sees the authored flag.
template <class Watcher>
Watcher& effect(float life, bool play, float maxLifeTime = -1) {
    auto& o = SceneObject::create("Stars");
    // The object is inactive while it is put together, so neither component starts before the
    // flags, the burst and maxLifeTime are set. Activating it at the end starts both with their
    // final values.
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    p.playOnCreate = play;
    p.rateOverTime = 0;
    // A fixed seed makes the particles the same in every run.
    p.randomSeed = 3;
    p.duration = 0.1f;
    p.bursts = {{0, 5, 1, 0.01f}};
    p.startLifetime = life;
    auto& w = o.addComponent<Watcher>();
    // A negative value, the default, sets no limit, and the effect then ends when its particles
    // have died.
    w.maxLifeTime = maxLifeTime;
    o.setActive(true);
    return w;
}

bool exists(const std::string& name) { return findObjectByName(name) != nullptr; }

}  // namespace

// The watcher waits until it has seen the system run. An effect that was never played has no live
// particles either, and must not be taken for a finished one.
TEST(ParticleSystemEvent, AnEffectThatWaitsToBePlayedRaisesNothingUntilItHasRunAndDied) {
    platform::testing::Harness h;
    auto& w = effect<ParticleSystemEvent>(0.5f, false);
    std::vector<double> done;
    w.ParticleSystemDone.add([&](ParticleSystemEvent* target) {
        EXPECT_EQ(target, &w);
        done.push_back(Time::get().time());
    });
    h.advance(2);
    EXPECT_TRUE(done.empty());
    const double played = Time::get().time();
    w.attachedParticleSystem()->play();
    h.advance(0.3);
    EXPECT_TRUE(done.empty()) << "still alive";
    h.advance(1);
    ASSERT_EQ(done.size(), 1u);
    // The burst comes at the start and its particles live 0.5 s, longer than the 0.1 s duration,
    // so their death decides the time. The tolerance covers the frame steps.
    EXPECT_NEAR(done[0] - played, 0.5, 0.05);
    EXPECT_TRUE(w.attachedParticleSystem()->isStopped());
    // Played again: armed again, and done again once.
    w.attachedParticleSystem()->play();
    h.advance(1);
    EXPECT_EQ(done.size(), 2u);
}

// The particles would live 5 s, but the limit of 2 s stops the system and removes them, then
// raises the event.
TEST(ParticleSystemEvent, MaxLifeTimeCutsALongEffectShortOnce) {
    platform::testing::Harness h;
    h.advance(1);  // game time 0 means "not started"
    auto& w = effect<ParticleSystemEvent>(5, true, 2);
    const double started = Time::get().time();
    std::vector<double> done;
    w.ParticleSystemDone.add([&](ParticleSystemEvent*) { done.push_back(Time::get().time()); });
    h.advance(1.9);
    EXPECT_TRUE(done.empty());
    h.advance(0.2);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_NEAR(done[0] - started, 2, 0.04);
    EXPECT_TRUE(w.attachedParticleSystem()->isStopped());
    EXPECT_FALSE(w.attachedParticleSystem()->isAlive());
    // In total 6.1 s have passed by now, beyond the 5 s the particles would have lived, so their
    // natural end must not raise a second event.
    h.advance(4);
    EXPECT_EQ(done.size(), 1u) << "the cut effect says it is done once";
}

// The plain watcher is left with no subscribers after a reset. The cleaner puts its own handler
// back, hence the size of 1, because without that handler its object would stay in the scene.
TEST(ParticleSystemEvent, ResetEventDropsTheSubscribersAndTheCleanerKeepsItsOwn) {
    platform::testing::Harness h;
    auto& watcher = effect<ParticleSystemEvent>(0.2f, true);
    int calls = 0;
    watcher.ParticleSystemDone.add([&](ParticleSystemEvent*) { ++calls; });
    watcher.ResetEvent();
    EXPECT_TRUE(watcher.ParticleSystemDone.empty());
    h.advance(1);
    EXPECT_EQ(calls, 0);

    auto& cleaner = effect<ParticleSystemCleaner>(0.2f, true);
    // The first effect's object is still there under the name Stars, so this one needs a different
    // name for the lookup below to mean anything.
    cleaner.sceneObject().setName("Cleaned");
    cleaner.ParticleSystemDone.add([&](ParticleSystemEvent*) { ++calls; });
    cleaner.ResetEvent();
    EXPECT_EQ(cleaner.ParticleSystemDone.size(), 1u);
    h.advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(exists("Cleaned")) << "its own clean-up stayed";
}

// Destruction is only requested during the event and carried out at the end of the frame.
// Subscribers can therefore still use the component and its object, whatever order the handlers
// run in.
TEST(ParticleSystemCleaner, ASubscriberIsCalledBeforeTheObjectGoesAtTheFrameEnd) {
    platform::testing::Harness h;
    auto& cleaner = effect<ParticleSystemCleaner>(0.3f, true);
    bool objectThere = false;
    std::uint64_t doneFrame = 0;
    cleaner.ParticleSystemDone.add([&](ParticleSystemEvent* target) {
        objectThere = target->alive() && exists("Stars");
        doneFrame = Time::get().frameCount();
    });
    // Frame number 0 stands for "not called yet", and the limit of 120 frames stops the wait if
    // the event never comes.
    ASSERT_TRUE(h.stepUntil([&] { return doneFrame != 0; }, 120));
    EXPECT_TRUE(objectThere);
    EXPECT_TRUE(exists("Stars")) << "still there in the frame of the event";
    h.step(2);
    EXPECT_FALSE(exists("Stars"));
}

TEST(TweenCleaner, DoneDestroysTheObjectAfterTheFrameEnds) {
    platform::testing::Harness h;
    auto& o = SceneObject::create("Puff");
    auto& cleaner = o.addComponent<TweenCleaner>();
    SceneObject* reported = nullptr;
    cleaner.Done.add([&](SceneObject& target) { reported = &target; });
    // Subscribers are called inside this call, so the report is checked without a step. The object
    // itself outlives the call and is gone only after the frames below.
    cleaner.dispatchEvent();
    EXPECT_EQ(reported, &o);
    EXPECT_TRUE(exists("Puff"));
    h.step(2);
    EXPECT_FALSE(exists("Puff"));
}

// The cleaner runs only through the tween's completion callback. kill(true) completes the tween
// and so triggers it, while kill(false) drops the tween silently and leaves the object alone.
TEST(TweenCleaner, BoundToATweenItGoesWhenTheTweenCompletesNotWhenItIsKilledWithoutCompletion) {
    platform::testing::Harness h;
    auto tweenOn = [](const std::string& name) {
        auto& o = SceneObject::create(name);
        auto& cleaner = o.addComponent<TweenCleaner>();
        // The callback holds a reference to the cleaner, which stays valid because the object is
        // destroyed only as a result of this callback.
        return tween::moveX(o.transform(), 3, 1).onComplete([&cleaner] { cleaner.dispatchEvent(); });
    };
    Tween killed = tweenOn("Killed"), completed = tweenOn("Completed"), finished = tweenOn("Finished");
    h.advance(0.5);
    killed.kill(false);
    completed.kill(true);
    h.step(2);
    EXPECT_TRUE(exists("Killed")) << "no completion, no clean-up";
    EXPECT_FALSE(exists("Completed"));
    EXPECT_TRUE(exists("Finished"));
    // Together with the first 0.5 s this makes 1.1 s, just past the tween's length of 1 s.
    h.advance(0.6);
    EXPECT_FALSE(exists("Finished")) << "gone after the tween's own end";
    EXPECT_TRUE(exists("Killed"));
}

TEST(TweenCallbackHelper, RelaysWithTheObjectTheTextOrItself) {
    platform::testing::Harness h;
    auto& helper = SceneObject::create("Helper").addComponent<TweenCallbackHelper>();
    auto& other = SceneObject::create("Other");
    helper.dispatchWithObject();  // no subscribers: nothing to call
    std::vector<SceneObject*> objects;
    std::string text;
    TweenCallbackHelper* self = nullptr;
    helper.TweenEventObject.add([&](SceneObject* o) { objects.push_back(o); });
    helper.TweenEventString.add([&](const std::string& s) { text = s; });
    helper.TweenEventTarget.add([&](TweenCallbackHelper* t) { self = t; });
    helper.dispatchWithObject();
    helper.dispatchWithObject(&other);
    helper.dispatchWithString("arrived");
    helper.dispatchWithCurrent();
    // Called without an argument, the helper passes its own object. The call made before anyone
    // subscribed is not kept for later, so there are two entries and not three.
    EXPECT_EQ(objects, (std::vector<SceneObject*>{&helper.sceneObject(), &other}));
    EXPECT_EQ(text, "arrived");
    EXPECT_EQ(self, &helper);
}

// The scale to return to is recorded when the component is added, so it must be set before that. A
// pulse of 1 s rises by the given amount in its first half and falls back in the second: 2, 2.5,
// 2.
TEST(ScalePulser, PulsesUpAndBackAndEndingRestoresTheScaleAtOnce) {
    platform::testing::Harness h;
    auto& o = SceneObject::create("Heart");
    o.transform().setLocalScale({2, 2, 1});
    auto& pulser = o.addComponent<ScalePulser>();
    EXPECT_EQ(pulser.oldScale, (Vec3{2, 2, 1}));
    pulser.startPulsating({0.5f, 0.5f, 0}, 1);
    EXPECT_TRUE(pulser.isShaking);
    h.advance(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 2.5f, 0.04f) << "at the top";
    h.advance(0.5);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 0.04f) << "back down";
    h.advance(0.25);
    EXPECT_GT(o.transform().localScale().x, 2.1f) << "on the way up again";
    // The pulse is stopped part of the way up, and the recorded scale must be back before any
    // frame runs.
    pulser.endPulsating();
    EXPECT_FALSE(pulser.isShaking);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    // The tween was killed without completing: nothing moves the scale afterwards.
    h.advance(1.5);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    // Ending when not pulsing still puts the scale back.
    o.transform().setLocalScale({3, 3, 1});
    pulser.endPulsating();
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 1}));
    // The default pulse, started twice, runs once.
    pulser.startPulsating();
    pulser.startPulsating();
    h.advance(0.5);
    // After half a second the default pulse is 0.1 above the base of 2. The narrow tolerance
    // leaves no room for a second pulse adding its own rise.
    EXPECT_NEAR(o.transform().localScale().x, 2.1f, 0.01f);
}
