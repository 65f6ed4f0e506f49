/*
 * Checks how a playlist steps through its clips: play order, events, pausing, stopping, jumping to
 * an index, and input that is refused or skipped. Each test builds a list through the manager,
 * starts it, moves time on with h.advance and compares the recorded event strings with what should
 * have happened by then. The time steps land just before or just after the end of a clip, so the
 * clip lengths in the fixture and the steps in the tests have to be changed together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioFormat.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "sound/SoundState.h"
#include "sound/SoundManagerEventProccessor.h"
#include "sound/SoundPlaylist.h"

using namespace VetraUtils::Sound;
using platform::LogLevel;
using platform::SceneObject;

namespace {

std::shared_ptr<const platform::AudioClip> clipOf(const std::string& name, double seconds) {
    return std::make_shared<const platform::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(seconds * platform::kAudioSampleRate) * 2, 0.25f));
}

// A playlist of three clips of 0.5, 1 and 0.25 s on the VOICE layer, with its events written down
// as "jump <index>" and "complete", and the names of the sounds it started.
struct Playlists : ::testing::Test {
    // Members are built in the order they are declared, and that order matters: the harness must
    // exist before the manager is asked for, and the clips need the manager. Destruction runs in
    // reverse, so the harness goes last.
    platform::testing::Harness h;
    std::shared_ptr<SoundManager> m = SoundManager::getInstance();
    std::vector<std::shared_ptr<SoundClip>> clips{m->addSound(clipOf("a", 0.5), "VOICE"),
                                                 m->addSound(clipOf("b", 1.0), "VOICE"),
                                                 m->addSound(clipOf("c", 0.25), "VOICE")};
    std::vector<std::string> events;

    // Handlers must be added before Play, because an empty list or one with unplayable entries
    // raises its events inside that call. They capture this, so they write to the events of the
    // running test's fixture.
    std::shared_ptr<SoundPlaylist> watched(std::shared_ptr<SoundPlaylist> p) {
        // The index and the sound are read from the list itself, so the recorded text also proves
        // that the list has already moved to the new entry when the event is raised.
        p->PlaylistJump.add([this](const std::shared_ptr<SoundPlaylist>& l) {
            events.push_back("jump " + std::to_string(l->currentSoundIndex()) + " " + l->currentSound()->Name());
        });
        p->PlaylistComplete.add([this](const std::shared_ptr<SoundPlaylist>&) { events.push_back("complete"); });
        return p;
    }
    std::shared_ptr<SoundPlaylist> make() { return watched(m->createPlaylist(clips)); }
};

}  // namespace

TEST_F(Playlists, PlaysInOrderJumpingTwiceAndCompletingOnce) {
    auto p = make();
    EXPECT_FLOAT_EQ(p->totalLength(), 1.75f);
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    ASSERT_TRUE(p->currentSound());
    EXPECT_EQ(p->currentSound()->Name(), "a");
    // No object was passed to createPlaylist, so the sounds go to the manager's default object.
    EXPECT_EQ(p->currentSound()->target(), m->DefaultObject());
    EXPECT_TRUE(p->isPlaying());

    // The steps add up to 0.45, 0.55, 1.55 and 1.85 s, while the clips end at 0.5, 1.5 and 1.75 s.
    // The first step therefore stops short of an end and each later one crosses exactly one.
    h.advance(0.45);
    EXPECT_TRUE(events.empty());
    h.advance(0.1);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b"}));
    h.advance(1.0);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b", "jump 2 c"}));
    EXPECT_TRUE(p->isPlaying());
    h.advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b", "jump 2 c", "complete"}));
    EXPECT_FALSE(p->isPlaying());
    // Completion leaves the index on the last entry instead of setting it back; the next Play does
    // that.
    EXPECT_EQ(p->currentSoundIndex(), 2);
    h.advance(2);
    EXPECT_EQ(events.size(), 3u);

    // Played again, it starts over from the first entry.
    p->Play();
    EXPECT_EQ(p->currentSound()->Name(), "a");
    // 1.8 s covers the whole 1.75 s list, adding two jumps and one completion to the three events
    // already there.
    h.advance(1.8);
    EXPECT_EQ(events.size(), 6u);
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(Playlists, AnEmptyListCompletesAtOnceAndHasNoIndexToGoTo) {
    auto p = watched(m->createPlaylist({}));
    EXPECT_EQ(p->totalLength(), 0.0f);
    p->Play();
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->currentSound());
    try {
        // The highest index is the size minus one, so an empty list reports -1 and even index 0 is
        // out of range.
        p->stopAndGoto(0);
        ADD_FAILURE() << "an empty list went to entry 0";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Index 0 is out of range. Max index is: -1");
    }
}

TEST_F(Playlists, StopAndGotoOutsideTheListFailsAndChangesNothing) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    // The index is checked before anything is stopped: after each failure the very same sound
    // object is still current and still playing. The cases cover one past the end, one below zero
    // and a far value.
    for (auto [index, message] : std::vector<std::pair<int, std::string>>{
             {3, "Index 3 is out of range. Max index is: 2"},
             {-1, "Index -1 is out of range. Max index is: 2"},
             {1000, "Index 1000 is out of range. Max index is: 2"}}) {
        try {
            p->stopAndGoto(index);
            ADD_FAILURE() << "went to " << index;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(p->currentSoundIndex(), 0);
        EXPECT_TRUE(p->isPlaying());
        EXPECT_EQ(p->currentSound(), first);
        EXPECT_TRUE(first->isPlaying());
    }
    EXPECT_TRUE(events.empty());
}

TEST_F(Playlists, StopAndGotoStopsTheEntryWithoutItsEndAndPlaysTheOther) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    int firstEnds = 0;
    // Counts the natural end of the first sound. It has to stay at 0, since a sound cut off by
    // stopAndGoto does not raise SoundComplete.
    first->SoundComplete.add([&](const std::shared_ptr<AudibleSound>&) { ++firstEnds; });
    h.advance(0.2);
    p->stopAndGoto(2);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 2 c"}));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(p->isPlaying());
    // Entry 2 lasts 0.25 s and is the last, so 0.3 s brings the completion with no further jump.
    h.advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 2 c", "complete"}));
    EXPECT_EQ(firstEnds, 0);

    // Back to an earlier entry: the list goes on from there.
    events.clear();
    // The list has completed by now, so this also shows that stopAndGoto starts a finished list
    // again. Entry 1 lasts 1 s, and 1.05 s is enough to reach entry 2 but not its end.
    p->stopAndGoto(1);
    h.advance(1.05);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b", "jump 2 c"}));
}

TEST_F(Playlists, PausingTheListLetsTheEntryEndWithoutMovingOn) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    // With false only the list is paused and its current sound keeps running. That sound's end,
    // 0.5 s in, then moves nothing on.
    p->PausePlaylist(false);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    h.advance(0.6);
    EXPECT_FALSE(first->isPlaying());  // it played to its end
    EXPECT_EQ(p->currentSoundIndex(), 0);
    EXPECT_TRUE(events.empty());

    // Unpausing the list alone starts nothing.
    p->UnPausePlayList(false);
    // The list reports that it is playing although no sound is audible: isPlaying tells the state
    // of the list, not of its entry.
    EXPECT_TRUE(p->isPlaying());
    h.advance(2);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(m->getAudibleSounds().empty());
}

TEST_F(Playlists, PausingWithTheEntryHoldsItAndUnpausingGoesOnFromThere) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    h.advance(0.3);
    p->PausePlaylist(true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(m->IsPlaying(clips[0]) == false);
    EXPECT_EQ(m->getAudibleSounds().size(), 1u);  // paused, still registered as playing
    // Far longer than the 0.2 s left, so a pause that let time run on would show up as a jump.
    h.advance(2);
    EXPECT_TRUE(events.empty());

    p->UnPausePlayList(true);
    EXPECT_TRUE(first->isPlaying());
    h.advance(0.15);
    EXPECT_TRUE(events.empty());
    h.advance(0.1);  // 0.2 s were left of it
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b"}));
}

TEST_F(Playlists, StoppingEndsTheListWithoutEvents) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    p->Stop();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(first->isPlaying());
    h.advance(3);
    EXPECT_TRUE(events.empty());

    p->Play();
    // StopCurrent ends the list's playing state too, not just the sound, so no later entry
    // follows.
    p->StopCurrent();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_FALSE(p->currentSound()->isPlaying());
    h.advance(3);
    EXPECT_TRUE(events.empty());

    // Unpaused with its entry after a stop, the entry plays again and the list goes on.
    p->Stop();
    p->UnPausePlayList(true);
    h.advance(0.55);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b"}));
}

TEST_F(Playlists, AnotherPlayOfAnEarlierEntryDoesNotMoveTheList) {
    auto p = make();
    p->Play();
    auto first = p->currentSound();
    h.advance(0.55);
    ASSERT_EQ(events.size(), 1u);
    // Someone replays the idle first sound (as reuse does): its end is not the list's.
    first->Play();
    h.advance(0.55);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 b"}));
}

TEST_F(Playlists, BadInputIsRefusedAndEntriesThatCannotPlayAreSkipped) {
    auto& own = SceneObject::create("Speaker");
    auto onObject = m->createPlaylist(clips, &own);
    onObject->Play();
    EXPECT_EQ(onObject->currentSound()->target(), &own);
    // Playing on an object of one's own leaves this component on it.
    EXPECT_NE(own.getComponent<SoundManagerEventProccessor>(), nullptr);
    onObject->Stop();

    auto& gone = SceneObject::create("Gone");
    platform::destroyImmediate(gone);
    std::vector<std::shared_ptr<SoundClip>> withHole{clips[0], nullptr, clips[2]};
    struct Case {
        std::string what;
        std::function<void()> make;
        std::string message;
    };
    // All three are refused by createPlaylist itself, before any Play. An object already destroyed
    // is treated like a null one, and the message for a hole names its index.
    for (auto& c : std::vector<Case>{
             {"no object", [&] { m->createPlaylist(clips, nullptr); }, "A playlist needs an object to play on."},
             {"destroyed object", [&] { m->createPlaylist(clips, &gone); }, "A playlist needs an object to play on."},
             {"missing entry", [&] { m->createPlaylist(withHole); }, "Entry 1 of the playlist is missing."}}) {
        try {
            c.make();
            ADD_FAILURE() << c.what << " was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
        }
    }

    // A definition on no layer, and one of a manager that is gone: the manager says why, and the
    // list goes on past them.
    auto loose = std::make_shared<SoundClip>(clipOf("loose", 0.5));
    std::vector<std::shared_ptr<SoundClip>> mixed{loose, clips[2]};
    auto p = watched(m->createPlaylist(mixed));
    p->Play();
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot play loose because it's not on a layer!"));
    // The jump is raised during Play, with no time passing, because entry 0 could not start.
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 c"}));
    h.advance(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"jump 1 c", "complete"}));

    events.clear();
    // From here on the layer of clips[2] belongs to a manager that is no longer the current one.
    // Neither entry can start, so Play completes at once and raises no jump.
    SoundState::current().reset();
    p->Play();
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Cannot play c because its layer is not managed by SoundManager"));
    EXPECT_EQ(events, (std::vector<std::string>{"complete"}));

    // The object the list plays on goes: its sound ends with it, and the list stops.
    events.clear();
    auto& speaker = SceneObject::create("Short-lived");
    // The fixture's clips belong to the earlier manager, so this part needs new ones from the
    // current manager.
    auto fresh = SoundManager::getInstance();
    std::vector<std::shared_ptr<SoundClip>> two{fresh->addSound(clipOf("x", 0.5), "VOICE"),
                                               fresh->addSound(clipOf("y", 0.5), "VOICE")};
    auto q = watched(fresh->createPlaylist(two, &speaker));
    q->Play();
    platform::destroyImmediate(speaker);
    h.advance(1.5);
    EXPECT_TRUE(events.empty());
    // Losing the object raises neither a jump nor a completion, and the list still reports playing
    // until it next tries to start an entry.
    EXPECT_TRUE(q->isPlaying());
    // Index 1 is in range, so nothing is thrown, but the sound cannot start on the destroyed
    // object. Unlike an entry that is skipped, this ends the list without a completion.
    q->stopAndGoto(1);
    EXPECT_FALSE(q->isPlaying());
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Invalid parameters:y,"));
    h.advance(1.5);
    EXPECT_TRUE(events.empty());
}
