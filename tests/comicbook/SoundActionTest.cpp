// SoundAction: through the sound manager's layers; ends with the sound, never when it loops.
#include <gtest/gtest.h>

#include "ActionFixture.h"
#include "comicbook/actions/SoundAction.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using action_test::J;
using action_test::Stage;
using ComicBook::Actions::SoundAction;

namespace {

// Starts from a minimal sound action and lets each key in extra replace or add to the defaults.
J sound(J extra = J::object()) {
    J fields = {{"type", "SoundAction"}, {"audioClip", "sounds/welcome"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) fields[it.key()] = it.value();
    return fields;
}

}  // namespace

TEST(SoundAction, PlaysOnItsLayerAtItsClampedVolumeAndEndsWithTheSound) {
    struct Case {
        const char* layer;
        float volume, played;
    };
    // The volumes lie above, inside and below the range 0 to 1: 3 is played at 1, 0.4 is unchanged
    // and -1 becomes 0.
    for (const Case& c : {Case{"VOICE", 3.0f, 1.0f}, Case{"SFX", 0.4f, 0.4f}, Case{"VOICE", -1.0f, 0.0f}}) {
        SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.volume));
        Stage s;
        auto& a = s.load<SoundAction>(sound({{"layer", c.layer}, {"volume", c.volume}}));
        a.Init();
        ASSERT_TRUE(a.clip);
        // Compares the layer object itself, so the clip must hang on the very layer the manager
        // returns for that name.
        EXPECT_EQ(a.clip->ParentLayer(), VetraUtils::Sound::SoundManager::getInstance()->getLayerByName(c.layer));
        // The returned length is 0 although the action lasts as long as the clip, so completion
        // has to be read from isComplete and not from this value.
        EXPECT_FLOAT_EQ(a.DoAction(), 0.0f);
        EXPECT_FLOAT_EQ(a.clip->RelativeVolume(), c.played);
        ASSERT_TRUE(a.aSound);
        // This holds for the silent case too: volume 0 still plays, and so the action still ends
        // in time.
        EXPECT_TRUE(a.aSound->isPlaying());
        // The limit of 4 seconds must stay above the clip's length, or the helper gives up and
        // returns a negative number.
        EXPECT_NEAR(s.secondsUntilComplete(a, 4), a.clip->Length(), 0.05);
    }
}

TEST(SoundAction, ALoopingSoundNeverEndsAndASkipStopsIt) {
    Stage s;
    auto& a = s.load<SoundAction>(sound({{"loop", true}, {"WaitToFinishBeforeNextAction", false}}));
    a.Init();
    a.DoAction();
    EXPECT_TRUE(a.aSound->loop());
    // Negative means not complete within the 5 seconds allowed.
    EXPECT_LT(s.secondsUntilComplete(a, 5), 0);
    EXPECT_TRUE(a.aSound->isPlaying());
    a.ForceFinish();
    EXPECT_FALSE(a.aSound->isPlaying());
    // The skip silences the sound but does not mark the action complete, unlike a skipped rotation
    // or shake.
    EXPECT_LT(s.secondsUntilComplete(a, 1), 0);
}

TEST(SoundAction, ASkippedSoundDoesNotEndTheActionAndANotStartedOneIsLeftAlone) {
    Stage s;
    auto& a = s.load<SoundAction>(sound());
    a.Init();
    // A skip before DoAction finds no sound to stop. It must not create one, nor keep the later
    // DoAction from playing.
    a.ForceFinish();
    EXPECT_FALSE(a.aSound);
    a.DoAction();
    s.h.advance(0.5);
    a.ForceFinish();
    EXPECT_FALSE(a.aSound->isPlaying());
    // Stopping the sound by a skip must not be taken for the sound reaching its end, however long
    // one waits.
    EXPECT_LT(s.secondsUntilComplete(a, 3), 0);
}
