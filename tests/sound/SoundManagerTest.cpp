#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "sound/SoundManagerEventProccessor.h"

using namespace VetraUtils::Sound;
using platform::AudioSource;
using platform::LogLevel;
using platform::SceneObject;

namespace {

// Makes a clip without a file. The frame count is cut to a whole number before it is doubled, so
// there are two values for each frame. At a rate of 48000, for example, 0.5 s gives 24000 frames
// and 48000 values.
std::shared_ptr<const platform::AudioClip> clipOf(const std::string& name, double seconds) {
    return std::make_shared<const platform::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * platform::kAudioSampleRate) * 2, 0.25f));
}

// Goes through the engine's whole object list, so a default object left behind by an earlier
// manager is counted as well. The reset test relies on that.
std::size_t countNamed(const std::string& name) {
    std::size_t n = 0;
    for (SceneObject* o : platform::Engine::current().objects())
        if (o->name() == name) ++n;
    return n;
}

struct Sounds : ::testing::Test {
    // The first member, so it is built before the clips and destroyed after them.
    platform::testing::Harness h;
    std::shared_ptr<const platform::AudioClip> second = clipOf("second", 1.0);
    std::shared_ptr<const platform::AudioClip> half = clipOf("half", 0.5);

    // Not kept in a member: after a reset or a scene change this call makes a new manager, and a
    // stored pointer would still lead to the old one.
    std::shared_ptr<SoundManager> manager() { return SoundManager::getInstance(); }

    // Counts the completions of a sound.
    std::shared_ptr<int> completions(const std::shared_ptr<AudibleSound>& s) {
        // The handler shares ownership of the count, because the sound may hold the handler longer
        // than the test's own variable lives.
        auto count = std::make_shared<int>(0);
        s->SoundComplete.add([count](const std::shared_ptr<AudibleSound>&) { ++*count; });
        return count;
    }
};

}  // namespace

TEST_F(Sounds, LayersAreUniqueByExactNameAndKeepTheirOrder) {
    auto m = manager();
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& l : m->getLayers()) out.push_back(l->Name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"BACKGROUND", "VOICE", "SFX"}));
    EXPECT_EQ(m->defaultLayer, m->getLayerByName("SFX"));
    // Caught by hand instead of with EXPECT_THROW, so that the message can be compared as well as
    // the type.
    try {
        m->addLayer("SFX");
        ADD_FAILURE() << "a second SFX layer was added";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Layer names should be unique, layer with name SFX already exists.");
    }
    // The overload that takes a finished layer must keep the same rule as the one that takes a
    // name, and a refused layer must leave the list at three.
    EXPECT_THROW(m->addLayer(std::make_shared<SoundLayer>("VOICE")), std::invalid_argument);
    EXPECT_EQ(names().size(), 3u);
    EXPECT_EQ(m->getLayerByName("sfx"), nullptr);  // case counts
    m->addLayer("sfx");
    EXPECT_EQ(names(), (std::vector<std::string>{"BACKGROUND", "VOICE", "SFX", "sfx"}));
    // getLayers is a copy.
    m->getLayers().clear();
    EXPECT_EQ(names().size(), 4u);
}

TEST_F(Sounds, VolumesClampRaiseOnEverySetAndReachPlayingSounds) {
    auto m = manager();
    auto voice = m->getLayerByName("VOICE");
    std::vector<float> raised;
    voice->VolumeChangedEvent.add([&](float v) { raised.push_back(v); });

    auto quiet = m->addSound(second, "VOICE");
    quiet->setRelativeVolume(2);
    EXPECT_EQ(quiet->RelativeVolume(), 1.0f);
    quiet->setRelativeVolume(0.5f);
    auto s = m->Play(quiet);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.5f);

    // 1.5 is cut to 1 and -0.2 to 0. The second 0.4 changes nothing but raises the event again,
    // which makes four raises, each with the value after the cut.
    voice->setVolume(1.5f);
    voice->setVolume(-0.2f);
    voice->setVolume(0.4f);
    voice->setVolume(0.4f);
    EXPECT_EQ(raised, (std::vector<float>{1.0f, 0.0f, 0.4f, 0.4f}));
    // 0.5 relative times 0.4 for the layer.
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.2f);  // relative x layer, at once

    // The relative volume counts for sounds started afterwards.
    quiet->setRelativeVolume(1.0f);
    // The running sound was started at 0.5 and stays at 0.5 x 0.4 = 0.2, while the next Play gives
    // 1.0 x 0.4 = 0.4.
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.2f);
    EXPECT_FLOAT_EQ(m->Play(quiet)->ActualVolume(), 0.4f);

    // NaN compares false with both bounds, so a plain clamp could let it through. All three
    // setters must throw the same message instead, and the layer must neither raise its event nor
    // change.
    for (auto set : {std::function<void()>([&] { voice->setVolume(std::nanf("")); }),
                     std::function<void()>([&] { quiet->setRelativeVolume(std::nanf("")); }),
                     std::function<void()>([&] { s->setActualVolume(std::nanf("")); })}) {
        try {
            set();
            ADD_FAILURE() << "NaN was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid value, must be between 0f and 1f!");
        }
    }
    EXPECT_EQ(raised.size(), 4u);
    EXPECT_FLOAT_EQ(voice->Volume(), 0.4f);

    // Without following the layer, a sound keeps its volume.
    s->setUpdateVolumeFromLayer(false);
    voice->setVolume(1.0f);
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.2f);
    s->setUpdateVolumeFromLayer(true);
    // The relative volume is read again when the layer changes: 1.0 x 0.8 = 0.8. The 0.5 that the
    // sound started with would give 0.4.
    voice->setVolume(0.8f);
    EXPECT_FLOAT_EQ(s->ActualVolume(), 0.8f);  // with the relative volume of now
}

TEST_F(Sounds, TheCreatedEventComesOncePerManagerAndResetsForgetTheManager) {
    std::vector<SoundManager*> created;
    SoundManager::OnSoundManagerCreated.add([&](SoundManager& m) {
        created.push_back(&m);
        EXPECT_NE(m.DefaultObject(), nullptr);  // the default object exists by then
    });
    auto first = manager();
    EXPECT_EQ(manager(), first);
    EXPECT_EQ(created.size(), 1u);
    ASSERT_NE(first->DefaultObject(), nullptr);
    EXPECT_EQ(first->DefaultObject()->name(), "DEFAULT_SOUND_PLAYER");

    // A default object that went without an event processor is made again, without the event.
    platform::destroyImmediate(*first->DefaultObject());
    EXPECT_EQ(first->DefaultObject(), nullptr);
    EXPECT_EQ(manager(), first);
    ASSERT_NE(first->DefaultObject(), nullptr);
    EXPECT_EQ(created.size(), 1u);

    // Clip definitions of an earlier manager are refused after reset; new ones play.
    auto old = first->addSound(second, "SFX");
    auto oldSound = first->Play(old);
    ASSERT_TRUE(oldSound);
    SoundState::current().reset();
    EXPECT_EQ(SoundManager::current(), nullptr);
    auto fresh = manager();
    EXPECT_NE(fresh, first);
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(countNamed("DEFAULT_SOUND_PLAYER"), 2u);  // the old one stays in the scene
    EXPECT_EQ(fresh->Play(old), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning,
                                 "Cannot play second because its layer is not managed by SoundManager, returning null."));
    EXPECT_TRUE(old->Play() == nullptr);
    auto renewed = fresh->Play(fresh->addSound(second, "SFX"));
    ASSERT_TRUE(renewed);
    EXPECT_TRUE(renewed->isPlaying());

    // The new manager's lists do not reach the old manager's sounds.
    fresh->StopAll();
    EXPECT_TRUE(oldSound->isPlaying());
    EXPECT_FALSE(renewed->isPlaying());

    // Destroying any object with an event processor ends the manager.
    platform::destroyImmediate(*fresh->DefaultObject());
    EXPECT_EQ(SoundManager::current(), nullptr);
    manager();
    EXPECT_EQ(created.size(), 3u);
}

TEST_F(Sounds, ASceneChangeEndsTheManager) {
    auto m = manager();
    m->Play(m->addSound(second));
    h.loadSceneText("Next", R"({"objects": [{"name": "Thing"}]})");
    EXPECT_EQ(SoundManager::current(), nullptr);
    auto next = manager();
    EXPECT_NE(next, m);
    // The earlier default object went with its scene, unlike after a reset, so only the new
    // manager's is left.
    EXPECT_EQ(countNamed("DEFAULT_SOUND_PLAYER"), 1u);
}

TEST_F(Sounds, SoundsCompleteOnGameTimeOnceUnlessLoopedOrStopped) {
    auto m = manager();
    auto clip = m->addSound(second, "VOICE");

    auto plain = m->Play(clip);
    auto done = completions(plain);
    EXPECT_TRUE(m->IsPlaying(clip));
    // The checks stand at 0.9 s and 1.1 s, on either side of the 1 s end, so they do not hang on
    // the exact step in which the sound completes.
    h.advance(0.9);
    EXPECT_EQ(*done, 0);
    h.advance(0.2);
    EXPECT_EQ(*done, 1);
    EXPECT_FALSE(m->IsPlaying(clip));
    EXPECT_TRUE(m->getAudibleSounds().empty());
    h.advance(2);
    EXPECT_EQ(*done, 1);

    // A completed sound plays again: back in the playing list, once, and out after its end.
    plain->Play();
    plain->Play();
    EXPECT_EQ(m->getAudibleSounds(), std::vector<std::shared_ptr<AudibleSound>>{plain});
    EXPECT_TRUE(m->IsPlaying(clip));
    h.advance(1.1);
    // The handler added for the first run is still attached, so the same count goes from 1 to 2.
    EXPECT_EQ(*done, 2);
    EXPECT_TRUE(m->getAudibleSounds().empty());

    // Looping: never completes, stays playing until stopped.
    auto looping = m->Play(clip);
    // The loop is switched on after the sound has started, so the end expected at 1 s must be
    // given up. 3.5 s covers three full rounds of the clip.
    looping->setLoop(true);
    auto loopDone = completions(looping);
    h.advance(3.5);
    EXPECT_EQ(*loopDone, 0);
    EXPECT_TRUE(m->IsPlaying(clip));
    EXPECT_EQ(m->getAudibleSounds().size(), 1u);
    looping->Stop();
    EXPECT_FALSE(m->IsPlaying(clip));

    // Stop raises nothing; StopAll on an empty list does nothing.
    auto stopped = m->Play(clip);
    auto stopDone = completions(stopped);
    h.advance(0.5);
    stopped->Stop();
    // Goes past the point where the end would have come, 0.5 s after the stop, so a wait left
    // running would show in the count.
    h.advance(1.0);
    EXPECT_EQ(*stopDone, 0);
    EXPECT_TRUE(m->getAudibleSounds().empty());
    m->StopAll();

    // Playing twice in a row leaves one wait; a stop after that raises nothing.
    auto twice = m->Play(clip);
    auto twiceDone = completions(twice);
    twice->Play();
    h.advance(1.1);
    EXPECT_EQ(*twiceDone, 1);
    twice->Play();
    twice->Play();
    h.advance(0.3);
    twice->Stop();
    h.advance(1.0);
    EXPECT_EQ(*twiceDone, 1);
}

TEST_F(Sounds, PauseAndResumeCompleteAfterTheRemainingTime) {
    auto m = manager();
    auto clip = m->addSound(second);
    auto s = m->Play(clip);
    auto done = completions(s);
    h.advance(0.4);
    // The flag says whether the sound also leaves the playing list: false keeps it there, and
    // true, further down, takes it out.
    s->Pause(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(m->getAudibleSounds().size(), 1u);  // paused, not removed
    h.advance(2.0);
    EXPECT_EQ(*done, 0);
    EXPECT_NEAR(s->Position(), 0.4f, 0.02f);
    s->Play();
    // 0.4 s were played before the pause, so 0.6 s are left. After 0.5 s nothing may have come,
    // and after 0.65 s the sound must be complete. The 2 s spent in the pause do not count.
    h.advance(0.5);
    EXPECT_EQ(*done, 0);
    h.advance(0.15);
    EXPECT_EQ(*done, 1);
    h.advance(2.0);
    EXPECT_EQ(*done, 1);

    auto removed = m->Play(clip);
    removed->Pause(true);
    EXPECT_TRUE(m->getAudibleSounds().empty());
}

TEST_F(Sounds, APositionPastTheEndIsCutToTheLengthAndCompletesAtOnce) {
    auto m = manager();
    auto s = m->Play(m->addSound(second));
    auto done = completions(s);
    h.advance(0.2);
    // Cutting 7 to the clip's 1 s leaves no time to play, so a single step is enough to raise the
    // completion.
    s->setPosition(7.0f);
    EXPECT_FLOAT_EQ(s->Position(), 1.0f);
    h.step();
    EXPECT_EQ(*done, 1);

    // A new position reckons the completion from there.
    auto t = m->Play(m->addSound(second));
    auto tDone = completions(t);
    // From 0.7 there are 0.3 s left: 0.25 s is too early and 0.35 s is past the end. A wait still
    // reckoned from the start would need the whole second.
    t->setPosition(0.7f);
    h.advance(0.25);
    EXPECT_EQ(*tDone, 0);
    h.advance(0.1);
    EXPECT_EQ(*tDone, 1);
}

TEST_F(Sounds, ReuseTakesTheLastIdleSoundOfTheSameDefinitionOnItsOwnObject) {
    auto m = manager();
    auto clip = m->addSound(half);
    auto& elsewhere = SceneObject::create("Elsewhere");
    // The last argument allows reuse. It is false for the first two, so the definition has two
    // sounds on different objects before reuse is asked for.
    auto a = m->Play(clip, m->DefaultObject(), false);
    auto b = m->Play(clip, &elsewhere, false);
    auto busy = m->Play(clip, m->DefaultObject(), true);  // both are playing: a new one
    EXPECT_NE(busy, a);
    EXPECT_NE(busy, b);
    h.advance(0.6);  // all three are idle now
    busy->Play();    // the last one plays again and cannot be taken
    // Searching from the end, the busy sound is playing and is passed over, so b is next. The
    // first sound is idle too, and on the object asked for, but it is older.
    auto again = m->Play(clip, m->DefaultObject(), true);
    EXPECT_EQ(again, b);
    EXPECT_EQ(again->target(), &elsewhere);  // its own object, whatever was asked
    // The first and the busy sound have their sources here and b has its own on the other object.
    // Reuse has added none.
    EXPECT_EQ(m->DefaultObject()->getComponents<AudioSource>().size(), 2u);
    EXPECT_EQ(elsewhere.getComponents<AudioSource>().size(), 1u);
    // A different definition of the same clip is never taken.
    auto other = m->addSound(half);
    EXPECT_NE(m->Play(other, m->DefaultObject(), true), a);
}

TEST_F(Sounds, AtTheThresholdPlayFirstReleasesTheIdleSoundsSources) {
    auto m = manager();
    auto shortClip = m->addSound(clipOf("tick", 0.05));
    auto longClip = m->addSound(clipOf("long", 30.0));
    auto keeps = m->Play(longClip);
    std::vector<std::shared_ptr<AudibleSound>> ticks;
    // No time passes in this loop, so the earlier ticks are all still playing and none can be
    // released while the number grows to 200.
    for (int i = 0; i < 199; ++i) ticks.push_back(m->Play(shortClip));
    h.advance(0.2);  // the ticks are idle, 200 sounds registered
    auto* player = m->DefaultObject();
    EXPECT_EQ(player->getComponents<AudioSource>().size(), 200u);
    // Pausing a sound that has already ended must not protect it: its source has to go with the
    // others.
    ticks[0]->Pause(false);

    auto next = m->Play(shortClip);
    ASSERT_TRUE(next);
    EXPECT_EQ(player->getComponents<AudioSource>().size(), 2u);  // the long one and the new one
    EXPECT_TRUE(keeps->isPlaying());
    // Only the source component is gone. The AudibleSound lives on as long as someone holds it.
    EXPECT_EQ(ticks[5]->audioSource(), nullptr);
    // A released sound builds a new source when played again.
    ticks[5]->Play();
    EXPECT_NE(ticks[5]->audioSource(), nullptr);
    EXPECT_TRUE(ticks[5]->isPlaying());

    // Below the threshold nothing is released.
    m->MaxAudioSourceThershold = 200;
    h.advance(0.2);
    m->Play(shortClip);
    // The four are the long sound, the one called next, the replayed tick and the new one. Two of
    // them are idle again but keep their sources, since the number is far below 200.
    EXPECT_EQ(player->getComponents<AudioSource>().size(), 4u);
}

TEST_F(Sounds, ASoundStoppedAfterAReleaseIsReleasedByTheNextPlayOfTheSameFrame) {
    auto m = manager();
    m->MaxAudioSourceThershold = 2;
    auto longClip = m->addSound(clipOf("long", 30.0));
    auto a = m->Play(longClip);
    auto b = m->Play(longClip);
    m->Play(longClip);  // at the threshold: all play, nothing is released
    m->Play(longClip);
    auto* player = m->DefaultObject();
    EXPECT_EQ(player->getComponents<AudioSource>().size(), 4u);
    b->Stop();
    // The two plays before this one were already at the threshold and found nothing idle. That
    // must not keep this one from looking again, although no time has passed.
    m->Play(longClip);  // the same frame: the stopped one goes all the same
    EXPECT_EQ(b->audioSource(), nullptr);
    // Four as before: b's source went and the new sound brought one.
    EXPECT_EQ(player->getComponents<AudioSource>().size(), 4u);
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(Sounds, AtTheThresholdSoundsStoppedBehindTheManagersBackAreReleasedToo) {
    auto m = manager();
    m->MaxAudioSourceThershold = 2;
    auto longClip = m->addSound(clipOf("long", 30.0));
    auto& speaker = SceneObject::create("Speaker");
    auto asleep = m->Play(longClip, &speaker, false);  // its object is deactivated
    auto halted = m->Play(longClip);                   // its source is stopped directly
    auto plays = m->Play(longClip);
    speaker.setActive(false);
    halted->audioSource()->stop();
    h.advance(0.1);
    ASSERT_NE(asleep->audioSource(), nullptr);
    ASSERT_NE(halted->audioSource(), nullptr);

    auto next = m->Play(longClip);
    EXPECT_EQ(asleep->audioSource(), nullptr);
    EXPECT_EQ(halted->audioSource(), nullptr);
    ASSERT_NE(plays->audioSource(), nullptr);
    EXPECT_TRUE(plays->isPlaying());
    EXPECT_TRUE(next->isPlaying());
    EXPECT_EQ(m->DefaultObject()->getComponents<AudioSource>().size(), 2u);
}

TEST_F(Sounds, RefusalsAndConstructionFailuresAreReported) {
    auto m = manager();
    auto clip = m->addSound(second, "VOICE");
    // The warning lists the clip and then the object, with nothing in the place of the one that is
    // missing: before the comma here, after it in the next case.
    EXPECT_EQ(m->Play(nullptr, m->DefaultObject(), false), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Invalid parameters:,DEFAULT_SOUND_PLAYER"));
    EXPECT_EQ(m->Play(clip, nullptr, false), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Invalid parameters:second,"));
    auto& gone = SceneObject::create("Gone");
    platform::destroyImmediate(gone);
    // A destroyed object must count as no object at all. It gives the same text as the null case,
    // hence the two entries.
    EXPECT_EQ(m->Play(clip, &gone, false), nullptr);
    EXPECT_EQ(h.log().count(LogLevel::Warning, "Invalid parameters:second,"), 2u);

    // An unknown layer name gives no definition.
    EXPECT_EQ(m->addSound(second, "MUSIC"), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "there is no layer named MUSIC"));
    // The result is an empty list, not a list of two nulls.
    EXPECT_TRUE(m->addSounds({second, half}, "MUSIC").empty());

    // Off its layer a definition cannot play.
    auto loose = m->addSound(half);
    // Taking away the parent also removes the definition from the layer's own list, so the two
    // sides stay in agreement.
    loose->setParentLayer(nullptr);
    EXPECT_FALSE(m->defaultLayer->hasSound(loose));
    EXPECT_EQ(m->Play(loose), nullptr);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot play half because it's not on a layer!"));
    EXPECT_EQ(loose->Play(), nullptr);

    // A sound made directly from such a definition is silent and says so.
    auto silent = AudibleSound::create(loose, m->DefaultObject());
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Sound contruction failed!"));
    EXPECT_FALSE(silent->isPlaying());
    silent->Play();
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Dew to construcor failure sound cannot play!"));
    silent->setLoop(true);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Cannot set loop, source does not yet exist. (Call play first)"));
    EXPECT_FALSE(silent->loop());
}

TEST_F(Sounds, ASoundWhoseSourceWentDropsOutAtTheNextLayerVolumeChange) {
    auto m = manager();
    auto& speaker = SceneObject::create("Speaker");
    auto voice = m->getLayerByName("VOICE");
    auto s = m->Play(m->addSound(second, voice), &speaker, false);
    auto t = m->Play(m->addSound(half, voice));
    ASSERT_EQ(m->getAudibleSounds().size(), 2u);
    platform::destroyImmediate(*s->audioSource());
    EXPECT_EQ(m->getAudibleSounds().size(), 2u);
    voice->setVolume(0.3f);
    EXPECT_EQ(m->getAudibleSounds(), std::vector<std::shared_ptr<AudibleSound>>{t});
    EXPECT_EQ(m->getAudibleSoundsByLayer(voice).size(), 1u);
    EXPECT_EQ(m->getAudibleSoundsByLayer("SFX").size(), 0u);
    EXPECT_EQ(m->getAudibleSoundByName("half"), std::vector<std::shared_ptr<AudibleSound>>{t});

    // A sound released by the clean-up and played again follows its layer again.
    t->Stop();
    m->CleanUp();
    t->Play();
    voice->setVolume(0.6f);
    EXPECT_FLOAT_EQ(t->ActualVolume(), 0.6f);

    // Sounds whose last reference goes while the layer tells its sounds are told no more, and
    // the others still follow: one that drops out (only the playing list held it) and one that
    // a handler of the layer's event stops and releases.
    auto gone = m->Play(m->addSound(second, voice), &speaker, false);
    auto stopped = m->Play(m->addSound(second, voice));
    auto after = m->Play(m->addSound(half, voice));
    std::weak_ptr<AudibleSound> goneWatch = gone, stoppedWatch = stopped;
    gone->Pause(false);  // no completion wait holds it, the playing list still does
    platform::destroyImmediate(*gone->audioSource());
    m->CleanUp();  // it has no source and is idle: it leaves the reusable list
    gone.reset();
    ASSERT_FALSE(goneWatch.expired());
    auto token = voice->VolumeChangedEvent.add([&](float) {
        if (!stopped) return;
        stopped->Stop();
        m->CleanUp();
        stopped.reset();
    });
    voice->setVolume(0.9f);
    EXPECT_TRUE(goneWatch.expired());
    EXPECT_TRUE(stoppedWatch.expired());
    EXPECT_FLOAT_EQ(t->ActualVolume(), 0.9f);
    EXPECT_FLOAT_EQ(after->ActualVolume(), 0.9f);
    EXPECT_EQ(voice->followers(), 2u);
    voice->VolumeChangedEvent.remove(token);
}

TEST_F(Sounds, DefinitionsMoveBetweenLayersAndLayersReferToThem) {
    auto m = manager();
    auto voice = m->getLayerByName("VOICE");
    auto sfx = m->getLayerByName("SFX");
    // The definitions come back in the order of the clips: defs[0] is the 1 s clip and defs[1] the
    // half-second one.
    auto defs = m->addSounds({second, half}, voice);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->ParentLayer(), voice);
    EXPECT_EQ(voice->getSoundList(), defs);
    EXPECT_EQ(voice->getSoundByName("half"), defs[1]);
    EXPECT_TRUE(voice->hasSound("second"));

    // A definition can be moved from its own side or from the layer's. Either way it must leave
    // the old layer's list, and adding it where it already is must not list it twice.
    defs[0]->setParentLayer(sfx);
    EXPECT_FALSE(voice->hasSound(defs[0]));
    EXPECT_TRUE(sfx->hasSound(defs[0]));
    voice->addSound(defs[0]);
    EXPECT_EQ(defs[0]->ParentLayer(), voice);
    EXPECT_FALSE(sfx->hasSound(defs[0]));
    voice->addSound(defs[0]);
    EXPECT_EQ(voice->getSoundList().size(), 2u);

    // A copied list leaves the parents alone.
    auto copy = std::make_shared<SoundLayer>("COPY", defs);
    EXPECT_TRUE(copy->hasSound(defs[1]));
    EXPECT_EQ(defs[1]->ParentLayer(), voice);
    // This layer was never handed to the manager, which is what sets it apart from VOICE here.
    EXPECT_FALSE(copy->isActive());
    EXPECT_TRUE(voice->isActive());

    // SoundClip.Play puts a missing definition back on its layer.
    auto& list = *voice;
    defs[1]->setParentLayer(nullptr);
    defs[1]->setParentLayer(voice);
    EXPECT_TRUE(list.hasSound(defs[1]));
    EXPECT_TRUE(defs[1]->Play());
    EXPECT_TRUE(m->IsPlaying(defs[1]));
}

TEST_F(Sounds, DelayedPlaysRunOnTheCallersHostAndSourcesUseTheMixerGroup) {
    auto group = platform::AudioMixerGroup::named("Master");
    SoundManager::setMixer(group);
    auto m = manager();
    auto clip = m->addSound(second);
    // An event processor can run routines, so it serves as host. The waiting is done on this
    // object, but the sound plays on the default object.
    auto& host = SceneObject::create("Host").addComponent<SoundManagerEventProccessor>();
    auto unrun = m->PlayWithDelay(clip, 0.1f);  // nothing plays unless it is run
    host.startRoutine(m->PlayWithDelay(clip, 0.5f));
    h.advance(0.4);
    EXPECT_FALSE(m->IsPlaying(clip));
    h.advance(0.2);
    EXPECT_TRUE(m->IsPlaying(clip));
    auto sounds = m->getAudibleSounds();
    // One sound only: the 0.1 s of the routine that nobody started have long passed.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]->target(), m->DefaultObject());
    EXPECT_EQ(sounds[0]->audioSource()->outputAudioMixerGroup(), group);
}
