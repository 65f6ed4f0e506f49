// The listen-and-choose games, played with the pointer on the game clock at several seeds: every
// round asked once, a wrong picture grey until the next round, the right one frozen with its
// stars, the listen-again button, clicks that must not count, the sounds on their layers and the
// end through the outro with each game's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "minigames/GameOutro.h"
#include "minigames/listen/ListenAndChooseRounds.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteEffects.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"
#include "visual/ObjectSequence.h"

using platform::LogLevel;
using platform::SceneObject;
using platform::SpriteEffects::hasFrozen;
using platform::SpriteEffects::hasGrayscale;

namespace {

// One row per game component. It drives both sides of a play: sceneFor() builds the scene from it,
// and expectTheEnd() reads the expected rounds and level from it.
struct Member {
    std::string type;
    bool sequences;  // the answers are object sequences (else objects with fixed pictures)
    // Answer objects on screen, and pictures each sequence can show. Without sequences the
    // pictures are the answers themselves, so sceneFor() and expectTheEnd() then count by answers.
    // Neither number may exceed 5, the length of the picture and clip tables below.
    int answers, variants;
    std::string level;  // the scene the outro opens
    bool timeMachines;
    // The pictures are dealt anew for each round. There may then be more variants than answers, a
    // wrong pick is possible even in the last round, and the picture on an answer object need not
    // be the one clicked earlier.
    bool dealsEachRound;
};

// The last row alone has more variants than answers: 3 objects on screen, 5 pictures to ask, so 5
// rounds.
const Member kMembers[] = {
    {"ListenAndChooseInteractivityGame", true, 3, 3, "", false, false},
    {"FarmerInteractivityGame", true, 4, 4, "", false, false},
    {"CastleRoomInteractivityGame", true, 3, 3, "", false, false},
    {"TimeMachineInteractivityGame", true, 3, 3, "cap3game3", true, false},
    {"MeryatumFamilyTree", false, 4, 4, "", false, false},
    {"ListenAndChooseInteractivityC8G1", true, 3, 5, "cap8game2", false, true},
};

// These three tables run in parallel: index k is variant k in each, so picture 2 is the lemon, its
// object is named Lemon and its name is said by kNameClips[2]. Reordering one table alone makes
// the tests listen for the wrong name.
const char* const kSprites[] = {"games/apple", "games/pear", "games/lemon", "games/fish", "games/cat"};
const char* const kVariantNames[] = {"Apple", "Pear", "Lemon", "Fish", "Cat"};
const char* const kNameClips[] = {"sounds/games/cap1game1", "sounds/games/cap1game3",
                                  "sounds/games/cap2game1", "sounds/games/cap2game3-1",
                                  "sounds/games/cap2game3-2"};
constexpr const char* kInstruction = "sounds/welcome";
constexpr const char* kGood = "sounds/games/bravo";
constexpr const char* kBad = "sounds/click";
// World units between neighbouring answers. The colliders are 2.4 wide, so a gap of 1.1 remains
// and a click at one centre cannot hit the neighbour.
constexpr float kSpacing = 3.5f;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
// A clip is named after its file: the last part of its resource path.
std::string clipName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The game's scene: the answers in a row (authored at scale 0, they pop in), the time machines
// below them, the listen-again button top right.
std::string sceneFor(const Member& m) {
    // Half the view is 5.4 units high, which makes 100 pixels per unit on a 1080 pixel high
    // screen. clickAt() relies on this scale and on the camera standing at x 0, y 0.
    std::string objects =
        R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5.4}]})";
    std::string answers, clips, machines;
    for (int i = 0; i < m.answers; ++i) {
        const std::string id = "a" + std::to_string(i);
        // Centres the row on x 0: three answers stand at -3.5, 0 and 3.5, four at -5.25, -1.75,
        // 1.75 and 5.25.
        const float x = (static_cast<float>(i) - static_cast<float>(m.answers - 1) / 2) * kSpacing;
        std::string comps = R"({"type": "BoxCollider2D", "size": [2.4, 2.4]})";
        std::string children;
        if (m.sequences) {
            // The variant objects go into the flat object list behind their answer and are tied to
            // it by "parent", while refs lists their ids for the sequence. Both follow the order
            // of kSprites, which is why a child index can be read as a variant number in
            // variantOn().
            std::string refs;
            for (int k = 0; k < m.variants; ++k) {
                const std::string child = id + "v" + std::to_string(k);
                refs += (k ? ", " : "") + quoted("#" + child);
                children += R"(, {"id": ")" + child + R"(", "name": ")" + kVariantNames[k] +
                            R"(", "parent": "#)" + id +
                            R"(", "components": [{"type": "SpriteRenderer", "sprite": ")" + kSprites[k] +
                            R"(", "sortingLayer": "layer2"}]})";
            }
            comps += R"(, {"type": "ObjectSequence", "children": [)" + refs + "]}";
        } else {
            comps += R"(, {"type": "SpriteRenderer", "sprite": ")" + std::string(kSprites[i]) +
                     R"(", "sortingLayer": "layer2"})";
        }
        // Play::answer() finds the objects by these names: Answer0, Answer1 and so on for
        // sequences, or the picture's own name, such as Apple, for fixed pictures.
        objects += R"(, {"id": ")" + id + R"(", "name": ")" +
                   (m.sequences ? "Answer" + std::to_string(i) : kVariantNames[i]) + R"(", "position": [)" +
                   std::to_string(x) + R"(, 0, 0], "scale": [0, 0, 1], "components": [)" + comps + "]}" +
                   children;
        answers += (i ? ", " : "") + quoted("#" + id);
        if (m.timeMachines) {
            // Machine i stands under answer i and shares its index, so a test can look up the
            // machine that belongs to a clicked answer.
            objects += R"(, {"id": "tm)" + std::to_string(i) + R"(", "name": "Machine)" + std::to_string(i) +
                       R"(", "position": [)" + std::to_string(x) +
                       R"(, -3, 0], "components": [{"type": "SpriteRenderer", "sprite": "games/rocket"}]})";
            machines += (i ? ", " : "") + quoted("#tm" + std::to_string(i));
        }
    }
    // One name clip per variant, not per answer object: 3 answers with 5 variants get 5 clips.
    for (int k = 0; k < (m.sequences ? m.variants : m.answers); ++k)
        clips += (k ? ", " : "") + quoted(kNameClips[k]);
    // The order of the two children matters: ListenUp becomes child 0, the normal look, and
    // ListenDown child 1, the pressed one. pressedLook() reads them by these positions.
    objects +=
        R"(, {"id": "listen", "name": "Listen", "position": [7, 3.5, 0], "components": [{"type": "BoxCollider2D", "size": [1.5, 1.5]}]},
      {"id": "up", "name": "ListenUp", "parent": "#listen", "components": [{"type": "SpriteRenderer", "sprite": "games/heart"}]},
      {"id": "down", "name": "ListenDown", "parent": "#listen", "components": [{"type": "SpriteRenderer", "sprite": "games/heart"}]})";
    // The game is the sole component of its object, so the Play constructor can take the first
    // component. The "#" references name object ids of this scene.
    objects += R"(, {"id": "game", "name": "Game", "components": [{"type": ")" + m.type +
               R"(", "AnswersSequence": [)" + answers + R"(], "Clips": [)" + clips + R"(], "qClip": ")" +
               kInstruction + R"(", "goodFX": ")" + kGood + R"(", "badFX": ")" + kBad +
               R"(", "starsFX": "@StarBurst", "relistenBtn": "#listen")" +
               (m.timeMachines ? R"(, "TimeMachines": [)" + machines + "]" : std::string()) + "}]}";
    return R"({"objects": [)" + objects + "]}";
}

// A sound that started, with its layer.
struct Started {
    std::string clip, layer;
    bool operator==(const Started&) const = default;
};

// One game played from its first frame. Frames have to pass through step() or the helpers built on
// it: a frame run directly on the harness would leave its sounds out of started and playing. The
// member is held by reference, so it must outlive the play.
struct Play {
    const Member& m;
    platform::testing::Harness h;
    ListenAndChooseRounds* game = nullptr;
    std::vector<Started> started;
    // The sounds heard in the last frame, as borrowed pointers into the manager's list. step()
    // compares them with the next frame to tell a new sound from one that goes on.
    std::set<const VetraUtils::Sound::AudibleSound*> playing;

    Play(const Member& member, std::uint64_t seed) : m(member), h({.product = "content/demo", .seed = seed}) {
        h.loadSceneText("cap1game3", sceneFor(m));
        // The cast gives null when the component is not built on ListenAndChooseRounds, so the
        // tests check the pointer before they use it.
        game = dynamic_cast<ListenAndChooseRounds*>(
            platform::findObjectByName("Game")->components().front().get());
        // The first frame goes through step() as well, so that a sound starting in it is already
        // on record.
        step();
    }
    std::string logDump() {
        std::string out;
        for (auto& l : h.log().lines()) out += "\n  " + l.text;
        return out;
    }

    // One frame, noting the sounds that began playing in it.
    void step() {
        h.step();
        std::set<const VetraUtils::Sound::AudibleSound*> now;
        if (auto manager = VetraUtils::Sound::SoundManager::current())
            for (const auto& s : manager->getAudibleSounds())
                if (s->isPlaying()) {
                    // A sound counts as started when it plays now but did not in the frame before.
                    // One that plays over many frames is therefore noted once, and one that falls
                    // silent for a frame and plays again is noted a second time.
                    now.insert(s.get());
                    if (!playing.count(s.get()))
                        started.push_back({s->Sound()->Clip()->name(), s->Sound()->ParentLayer()->Name()});
                }
        playing = std::move(now);
    }
    void advance(double seconds) {
        // Runs whole frames, so the time is rounded up: with frames of 0.25 s, 0.6 s would take
        // three frames, 0.75 s.
        for (double t = 0; t < seconds; t += h.frameDelta()) step();
    }
    template <class F>
    bool until(F condition, double seconds = 20) {
        // The condition is tried before each frame, so one that already holds costs no time, and
        // once more after the last frame. A game that hangs gives false after the limit on the
        // game clock instead of blocking the test.
        for (double t = 0; t < seconds; t += h.frameDelta()) {
            if (condition()) return true;
            step();
        }
        return condition();
    }
    bool over() { return h.engine().scenes().activeSceneName() == "GameOutro"; }
    // Tells what the last step() heard, not what has changed since. The path is cut down to the
    // clip name, so "sounds/games/bravo" is compared as "bravo".
    bool isPlaying(const std::string& clip) const {
        return std::any_of(playing.begin(), playing.end(),
                           [&](auto* s) { return s->Sound()->Clip()->name() == clipName(clip); });
    }
    // Counts from the beginning of the play, not per round. Checks on a single click therefore
    // take the number before it and compare with the number after.
    int startsOf(const std::string& clip) const {
        return static_cast<int>(std::count_if(started.begin(), started.end(),
                                              [&](const Started& s) { return s.clip == clipName(clip); }));
    }

    SceneObject& answer(int i) const {
        return *platform::findObjectByName(m.sequences ? "Answer" + std::to_string(i) : kVariantNames[i]);
    }
    // The picture answer i shows: the sequence's current child, or the answer itself.
    SceneObject& look(int i) const {
        // The grey and frozen effects are looked for on the picture, while clicks go to the answer
        // object that carries the collider. With sequences these are two different objects.
        SceneObject& a = answer(i);
        return m.sequences ? *a.getComponent<ObjectSequence>()->CurrentChild() : a;
    }
    int variantOn(int i) const {
        return m.sequences ? static_cast<int>(answer(i).getComponent<ObjectSequence>()->CurrentChildIndex())
                           : i;
    }
    int answerShowing(int variant) const {
        // Gives -1 when no answer shows the variant, which is possible when there are more
        // variants than answers.
        for (int i = 0; i < m.answers; ++i)
            if (variantOn(i) == variant) return i;
        return -1;
    }
    // A picture of this round that is neither the asked one nor answered nor picked already.
    int wrongAnswer() const {
        // Takes the lowest index that fits. With variants 0, 1 and 2 on the answers in that order,
        // 2 asked and answer 0 frozen, it gives 1; once answer 1 is grey too, it gives -1. The
        // target is dereferenced, so a round must have been asked.
        for (int i = 0; i < m.answers; ++i)
            if (variantOn(i) != *game->target() && !hasFrozen(look(i)) && !hasGrayscale(look(i))) return i;
        return -1;
    }
    void clickAt(const platform::Transform& t) {
        const auto p = t.position();
        // World units to pointer pixels, from the screen centre at (960, 540): the button at (7,
        // 3.5) is clicked at (1660, 890). The step() afterwards records the sounds of that frame,
        // so callers can check them at once.
        h.click(960 + 100 * p.x, 540 + 100 * p.y);
        step();
    }
    void clickAnswer(int i) { clickAt(answer(i).transform()); }
    void clickListen() { clickAt(platform::findObjectByName("Listen")->transform()); }
    // The pressed look (child 1) shown instead of the normal one (child 0). (Inactive objects
    // are not found by name, so the button's children are reached through it.)
    bool pressedLook() const {
        auto& button = platform::findObjectByName("Listen")->transform();
        return button.child(1).sceneObject().activeSelf() && !button.child(0).sceneObject().activeSelf();
    }
    // Waits until the round takes clicks (the pictures grown in, the name said where it must be).
    void waitForClicks(int round) {
        // The round number is compared for equality, so a game that asks twice in one round runs
        // into the time limit here. A failed ASSERT_TRUE leaves just this helper, and the caller
        // has to test HasFatalFailure() to stop as well.
        ASSERT_TRUE(until([&] { return game->roundsAsked() == round && game->canClick; }))
            << "round " << round;
        advance(0.6);  // the pictures dealt this round have grown in
    }
    std::string soundsDump() const {
        std::string out;
        for (const auto& s : started) out += " " + s.clip + "/" + s.layer;
        return out;
    }
};

// Each member is played with each seed, which makes 18 plays in each of the two tests that loop
// over them.
const std::uint64_t kSeeds[] = {1, 2, 7};

// What every play ends with: each variant asked once, die once, the game's level for the outro.
void expectTheEnd(Play& p, const std::vector<int>& asked) {
    // Without the outro the checks below would only add noise, so a play that does not get there
    // stops here.
    ASSERT_TRUE(p.until([&] { return p.over(); })) << "the game did not end";
    const int rounds = p.m.sequences ? p.m.variants : p.m.answers;
    EXPECT_EQ(static_cast<int>(asked.size()), rounds);
    // The list has the expected length and the set of it is just as large, which together rule out
    // a picture asked twice or left out.
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), static_cast<std::size_t>(rounds));
    EXPECT_EQ(p.h.log().count(LogLevel::Info, "End game good!"), 1u);
    EXPECT_FALSE(p.h.log().contains(LogLevel::Warning, "Cannot call die more than 1 time!!!"));
    EXPECT_EQ(GameOutro::NextLevel.get(), p.m.level);
    // The instruction once on SFX; each name on VOICE; a right sound on SFX per round.
    EXPECT_EQ(p.startsOf(kInstruction), 1);
    // Being first in the list shows that the instruction came before the first name and before any
    // effect.
    EXPECT_EQ(p.started.front(), (Started{clipName(kInstruction), "SFX"})) << p.soundsDump();
    EXPECT_EQ(p.startsOf(kGood), rounds);
    // Whatever is not one of the three effect clips is taken for a name and must be on VOICE, so
    // an unexpected sound on another layer fails here too.
    for (const Started& s : p.started) {
        if (s.clip == clipName(kGood) || s.clip == clipName(kBad) || s.clip == clipName(kInstruction)) {
            EXPECT_EQ(s.layer, "SFX") << s.clip;
        } else
            EXPECT_EQ(s.layer, "VOICE") << s.clip;
    }
    // At least once rather than exactly once, because the listen-again button may have repeated
    // the name.
    for (int v : asked) EXPECT_GE(p.startsOf(kNameClips[v]), 1) << "variant " << v;
}

}  // namespace

// Plays without a mistake: click the asked picture, try a wrong one while the stars play, then
// wait for the next round or the outro.
TEST(ListenAndChoose, RightAnswersOnlyAskEveryPictureOnceAndEndWithTheGamesLevel) {
    for (const Member& m : kMembers)
        for (std::uint64_t seed : kSeeds) {
            SCOPED_TRACE(m.type + " seed " + std::to_string(seed));
            Play p(m, seed);
            ASSERT_TRUE(p.game && p.game->started()) << p.logDump();
            std::vector<int> asked;
            // The limit of 10 lies above the longest game, 5 rounds, and stops a game that keeps
            // asking. Such a play then fails on the number of rounds in expectTheEnd().
            for (int round = 1; !p.over() && round <= 10; ++round) {
                p.waitForClicks(round);
                if (::testing::Test::HasFatalFailure()) return;
                const int target = *p.game->target();
                asked.push_back(target);
                // Looked up anew each round, since the asked variant may stand on another object
                // than its own index.
                const int right = p.answerShowing(target);
                ASSERT_GE(right, 0) << "variant " << target << " is not on screen";
                p.clickAnswer(right);
                EXPECT_TRUE(hasFrozen(p.look(right)));
                if (m.timeMachines) {
                    EXPECT_TRUE(hasFrozen(*platform::findObjectByName("Machine" + std::to_string(right))));
                }
                // During the stars, past the wait of a name said only in part: a click counts for nothing.
                p.advance(1.0);
                // In the last round of a game without new deals the other pictures are already
                // frozen, so no wrong one is left to click.
                if (const int other = p.wrongAnswer(); other >= 0) p.clickAnswer(other);
                // The count covers the whole play, so it has to stay at 0 through all rounds.
                EXPECT_EQ(p.startsOf(kBad), 0);
                // over() is asked first, so the game is not read any more once the outro scene has
                // replaced its own.
                ASSERT_TRUE(p.until([&] { return p.over() || p.game->roundsAsked() > round; }));
            }
            expectTheEnd(p, asked);
        }
}

// Each round goes through the same steps: a wrong pick and its repeat, listen-again, the right
// pick, then clicks during the stars. The first round adds a check of the button while the name is
// still being said.
TEST(ListenAndChoose, WrongPicksListenAgainAndClicksThatMustNotCount) {
    for (const Member& m : kMembers)
        for (std::uint64_t seed : kSeeds) {
            SCOPED_TRACE(m.type + " seed " + std::to_string(seed));
            Play p(m, seed);
            ASSERT_TRUE(p.game && p.game->started()) << p.logDump();
            // While the instruction plays nothing is asked yet: a click does nothing.
            p.advance(0.8);
            p.clickAnswer(0);
            p.clickListen();
            EXPECT_EQ(p.startsOf(kBad), 0);
            EXPECT_FALSE(hasGrayscale(p.look(0)));
            EXPECT_FALSE(p.pressedLook());

            std::vector<int> asked;
            for (int round = 1; !p.over() && round <= 10; ++round) {
                // waitForClicks() is not used here because it lets 0.6 s pass, and the first round
                // has to be tested while its name has just begun.
                ASSERT_TRUE(p.until([&] { return p.game->roundsAsked() == round && p.game->canClick; }));
                const int target = *p.game->target();
                const std::string name = kNameClips[target];
                asked.push_back(target);
                if (round == 1) {
                    // The first round takes clicks while its name is said: listen-again then
                    // starts no second copy, but shows the pressed look for half a second.
                    p.step();
                    ASSERT_TRUE(p.isPlaying(name));
                    p.clickListen();
                    EXPECT_EQ(p.startsOf(name), 1);
                    EXPECT_TRUE(p.pressedLook());
                    p.advance(0.6);
                    EXPECT_FALSE(p.pressedLook());
                }
                p.advance(0.6);
                // With 3 answers and 3 variants, rounds 1 and 2 still offer a wrong picture and
                // round 3 does not. The number of wrong sounds is kept so that one click can be
                // judged by the difference.
                const int wrong = p.wrongAnswer();
                const int bad = p.startsOf(kBad);
                if (wrong < 0) {
                    // Only the asked picture is left: one answered before does nothing.
                    const int answered = p.answerShowing(asked.front());
                    p.clickAnswer(answered);
                    EXPECT_EQ(p.startsOf(kBad), bad);
                    EXPECT_FALSE(hasGrayscale(p.look(answered)));
                    EXPECT_TRUE(hasFrozen(p.look(answered)));
                }
                if (wrong >= 0) {
                    p.clickAnswer(wrong);
                    EXPECT_EQ(p.startsOf(kBad), bad + 1);
                    EXPECT_TRUE(hasGrayscale(p.look(wrong)));
                    if (m.timeMachines) {
                        EXPECT_TRUE(
                            hasGrayscale(*platform::findObjectByName("Machine" + std::to_string(wrong))));
                    }
                    // It stops reacting for the rest of the round.
                    p.clickAnswer(wrong);
                    EXPECT_EQ(p.startsOf(kBad), bad + 1);
                }

                // Once the name has been said, listen-again says it again.
                ASSERT_TRUE(p.until([&] { return !p.isPlaying(name); }));
                const int said = p.startsOf(name);
                p.clickListen();
                EXPECT_EQ(p.startsOf(name), said + 1);

                const int right = p.answerShowing(target);
                p.clickAnswer(right);
                EXPECT_TRUE(hasFrozen(p.look(right)));
                // The stars play: clicks on the other pictures and on listen-again count for nothing.
                const int other = p.wrongAnswer();
                p.step();
                // The numbers are taken after the right click and one more frame, so that whatever
                // starts from here on can be blamed on the clicks below.
                const int badNow = p.startsOf(kBad), saidNow = p.startsOf(name);
                if (other >= 0) p.clickAnswer(other);
                p.clickListen();
                p.advance(1.0);  // past where a name's wait would open the clicks again
                // The second click comes after the wait, to catch a name's timer that would open
                // the clicks again in the middle of the stars.
                if (other >= 0) {
                    p.clickAnswer(other);
                    EXPECT_FALSE(hasGrayscale(p.look(other)));
                }
                EXPECT_EQ(p.startsOf(kBad), badNow);
                EXPECT_EQ(p.startsOf(name), saidNow);
                EXPECT_FALSE(p.pressedLook());
                // The wrong picture stays grey until the next round.
                if (wrong >= 0 && !m.dealsEachRound) {
                    EXPECT_TRUE(hasGrayscale(p.look(wrong)));
                }
                ASSERT_TRUE(p.until([&] { return p.over() || p.game->roundsAsked() > round; }));
                if (!p.over()) {
                    // A new round clears the grey from the pictures. Frozen ones are not checked
                    // here, since answered pictures may stay frozen.
                    for (int i = 0; i < m.answers; ++i)
                        EXPECT_FALSE(hasGrayscale(p.look(i))) << "answer " << i;
                    if (m.timeMachines && wrong >= 0) {
                        EXPECT_FALSE(
                            hasGrayscale(*platform::findObjectByName("Machine" + std::to_string(wrong))));
                    }
                }
            }
            expectTheEnd(p, asked);
            // Without new deals the last round has no wrong picture left, so 4 rounds give 3 wrong
            // sounds. The game that deals each round still shows an unanswered picture in its last
            // one, so its 5 rounds give 5. The repeated clicks add nothing.
            const int lastRoundWrong = m.dealsEachRound ? 1 : 0;
            EXPECT_EQ(p.startsOf(kBad), static_cast<int>(asked.size()) - 1 + lastRoundWrong);
        }
}

// Content that cannot be played: the game says why, in the words of the checker, and does not
// start (no sound, no round) instead of leaving a child in front of a game that never goes on.
TEST(ListenAndChoose, UnplayableContentIsLoggedAndTheGameDoesNotStart) {
    // Swaps the first match only. The fragments below must match the text of sceneFor() to the
    // letter, spaces included; when one no longer does, the test fails with that fragment instead
    // of running on an unbroken scene.
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const Member base{"ListenAndChooseInteractivityGame", true, 3, 3, "", false, false};
    // Two answers for three variants in a game that keeps its pictures: one variant could not be
    // shown.
    const Member few{"FarmerInteractivityGame", true, 2, 3, "", false, false};
    struct Case {
        std::string why, scene, logged;
    };
    // Each case spoils one thing in an otherwise playable scene. Taking out the third clip, for
    // example, leaves 2 clips for 3 variants, so variant 2 is the one reported without a name.
    const Case cases[] = {
        {"too few answers", sceneFor(few), "field 'AnswersSequence': 2 answer objects for 3 variants"},
        {"a name clip missing", replaced(sceneFor(base), R"(, "sounds/games/cap2game1"])", "]"),
         "field 'Clips': no name clip for variant 2 (2 clips)"},
        {"a listen-again button with one look",
         replaced(sceneFor(base), R"("name": "ListenDown", "parent": "#listen")", R"("name": "ListenDown")"),
         "field 'relistenBtn': the listen-again button has 1 children; it needs two"},
        {"answers whose variants differ",
         replaced(sceneFor(base),
                  R"("parent": "#a1", "components": [{"type": "SpriteRenderer", "sprite": "games/apple")",
                  R"("parent": "#a1", "components": [{"type": "SpriteRenderer", "sprite": "games/cat")"),
         "field 'AnswersSequence[1]': answer object 1 does not show the same variants as answer object 0 "
         "(variant 0 is "
         "\"cat\", not \"apple\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        platform::testing::Harness h({.product = "content/demo"});
        h.loadSceneText("cap1game3", c.scene);
        h.step();
        auto* game = platform::findObjectByName("Game")->getComponent<ListenAndChooseRounds>();
        // Eight seconds on the game clock, so that a game starting late would be caught by the
        // checks below as well.
        h.advance(8.0);
        std::string logged;
        for (auto& l : h.log().lines()) logged += "\n  " + l.text;
        EXPECT_TRUE(h.log().contains(LogLevel::Error, c.logged)) << logged;
        EXPECT_TRUE(
            h.log().contains(LogLevel::Error, "the game does not start, its content cannot be played."));
        EXPECT_FALSE(game->started());
        EXPECT_EQ(game->roundsAsked(), 0);
        auto manager = VetraUtils::Sound::SoundManager::current();
        // Having no sound manager counts as silence too.
        EXPECT_TRUE(!manager || manager->getAudibleSounds().empty());
    }
    // A product without the scene a game leads to after its outro.
    platform::testing::ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path() / "scenes");
    std::ofstream(scratch.path() / "product.json") << R"({"name": "t", "firstScene": "cap3game2"})";
    platform::testing::Harness h({.product = scratch.path()});
    h.loadSceneText("cap3game2", R"({"objects": [{"id": "v", "name": "V", "parent": "#a"},
        {"id": "a", "name": "A", "components": [{"type": "BoxCollider2D"}, {"type": "ObjectSequence", "children": ["#v"]}]},
        {"name": "Game", "components": [{"type": "TimeMachineInteractivityGame", "AnswersSequence": ["#a"], "TimeMachines": ["#v"]}]}]})");
    h.step();
    EXPECT_TRUE(h.log().contains(LogLevel::Error,
                                 "field 'NextLevel': the game opens \"cap3game3\" after its outro, but "
                                 "there is no scene of that name"));
    EXPECT_FALSE(platform::findObjectByName("Game")->getComponent<ListenAndChooseRounds>()->started());
}

// What an author can get wrong, planted one fault per game: each reported once, with file, object
// and field; the faultless game is not reported at all.
TEST(ListenAndChooseCheck, EachFaultIsReportedOnceWithFileObjectAndField) {
    namespace fs = std::filesystem;
    // Builds a small product on disk, puts one sound game and seven faulty ones into a single
    // scene, runs the program's own check on it as a separate process and searches the output.
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    const fs::path demo = platform::testing::Harness::sourceDir() / "content/demo";
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "resources");
    fs::copy_file(demo / "resources/sounds/click.ogg", dir / "resources/s.ogg");
    fs::copy_file(demo / "resources/games/apple.png", dir / "resources/a.png");
    fs::copy_file(demo / "resources/games/pear.png", dir / "resources/b.png");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "cap1game1"})";
    std::ofstream(dir / "templates/Stars.json")
        << R"({"objects": [{"name": "Stars", "components": [{"type": "ParticleSystem"}, {"type": "ParticleSystemCleaner"}]}]})";
    // The outro and the level of the dealing game exist, so "c8" is reported for its answers
    // alone. cap3game3 is left out on purpose: that is the fault of "tm".
    for (const char* scene : {"GameOutro", "cap8game2"})
        std::ofstream(dir / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";

    // Objects: answers x<i> with variant children (sprites a, b), a listen button with its looks.
    std::string objects =
        R"({"id": "btn", "name": "Btn"}, {"id": "b0", "parent": "#btn"}, {"id": "b1", "parent": "#btn"},
        {"id": "lone", "name": "Lone"}, {"id": "l0", "parent": "#lone"},
        {"id": "bare", "name": "Bare", "components": [{"type": "SpriteRenderer", "sprite": "a"}]})";
    // Adds an answer to the scene and returns the reference to it: answer("p1", {"a", "b"})
    // appends p1v0, p1v1 and p1, and gives "#p1" in quotes. Several games then share the same
    // answers.
    auto answer = [&](const std::string& id, std::vector<std::string> sprites) {
        std::string refs;
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const std::string child = id + "v" + std::to_string(k);
            refs += (k ? ", " : "") + quoted("#" + child);
            objects += R"(, {"id": ")" + child + R"(", "parent": "#)" + id +
                       R"(", "components": [{"type": "SpriteRenderer", "sprite": ")" + sprites[k] + R"("}]})";
        }
        objects +=
            R"(, {"id": ")" + id +
            R"(", "components": [{"type": "BoxCollider2D"}, {"type": "ObjectSequence", "children": [)" +
            refs + "]}]}";
        return quoted("#" + id);
    };
    const std::string ab1 = answer("p1", {"a", "b"}), ab2 = answer("p2", {"a", "b"}),
                      ab3 = answer("p3", {"a", "b"});
    const std::string ba = answer("q1", {"b", "a"});
    const std::string two = R"(["s", "s"])";
    // Appends a game with its common fields filled in. Text passed as extra lands inside the
    // component, so it must start with its own comma.
    auto game = [&](const std::string& id, const std::string& type, const std::string& answers,
                    const std::string& clips, const std::string& button, const std::string& extra = "") {
        objects += R"(, {"id": ")" + id + R"(", "components": [{"type": ")" + type +
                   R"(", "AnswersSequence": [)" + answers + R"(], "Clips": )" + clips +
                   R"(, "qClip": "s", "goodFX": "s", "badFX": "s", "starsFX": "@Stars", "relistenBtn": ")" +
                   button + "\"" + extra + "}]}";
    };
    // The faultless game: two answers with the same two variants, two clips and a button with two
    // looks. The games after it depart from this in one point each.
    game("ok", "ListenAndChooseInteractivityGame", ab1 + ", " + ab2, two, "#btn");
    game("few", "FarmerInteractivityGame", ab1, two, "#btn");
    game("noclip", "ListenAndChooseInteractivityGame", ab1 + ", " + ab2, R"(["s"])", "#btn");
    game("nolooks", "CastleRoomInteractivityGame", ab1 + ", " + ab2, two, "#lone");
    game("differ", "ListenAndChooseInteractivityGame", ab1 + ", " + ba, two, "#btn");
    game("tm", "TimeMachineInteractivityGame", ab1 + ", " + ab2, two, "#btn",
         R"(, "TimeMachines": ["#bare", "#bare"])");
    // The dealing game may have more variants than answers but not fewer: with 3 objects and 2
    // pictures, two objects would show the same one.
    game("c8", "ListenAndChooseInteractivityC8G1", ab1 + ", " + ab2 + ", " + ab3, two, "#btn");
    // One picture with one clip, so the numbers agree; what "bare" lacks is a collider to click.
    game("tree", "MeryatumFamilyTree", R"("#bare")", R"(["s"])", "#btn");
    // Written last, once the answers and games above have been added to the list.
    std::ofstream(dir / "scenes/cap1game1.json") << R"({"objects": [)" + objects + "]}";

    auto r =
        platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    // Both streams are joined, so it does not matter on which of them a message is printed.
    const std::string out = r.out + r.err;
    const std::string at = "scenes/cap1game1.json: error: object '";
    const std::string cases[] = {
        at + "few': field 'components[0].FarmerInteractivityGame.AnswersSequence': 1 answer objects for 2 "
             "variants: every "
             "variant must be on screen once",
        at + "noclip': field 'components[0].ListenAndChooseInteractivityGame.Clips': no name clip for "
             "variant 1 (1 clips)",
        at + "nolooks': field 'components[0].CastleRoomInteractivityGame.relistenBtn': the listen-again "
             "button has 1 "
             "children; it needs two",
        at + "differ': field 'components[0].ListenAndChooseInteractivityGame.AnswersSequence[1]': answer "
             "object 1 does not "
             "show the same variants as answer object 0 (variant 0 is \"b\", not \"a\")",
        at + "tm': field 'components[0].TimeMachineInteractivityGame.NextLevel': the game opens "
             "\"cap3game3\" after its "
             "outro, but there is no scene of that name",
        at + "c8': field 'components[0].ListenAndChooseInteractivityC8G1.AnswersSequence': 3 answer objects "
             "for 2 variants: "
             "a round shows each answer object a different variant",
        at + "tree': field 'components[0].MeryatumFamilyTree.AnswersSequence[0]': no 2D collider",
    };
    for (const std::string& line : cases) {
        const auto first = out.find(line);
        EXPECT_NE(first, std::string::npos) << "missing: " << line << "\n" << out;
        // Searching again from one character further on finds a second copy of the same message.
        if (first != std::string::npos) {
            EXPECT_EQ(out.find(line, first + 1), std::string::npos) << "twice: " << line;
        }
    }
    for (const char* id : {"few", "noclip", "nolooks", "differ", "tm", "c8", "tree"}) {
        const std::string object = "object '" + std::string(id) + "'";
        const auto first = out.find(object);
        // A stricter look than the one above: the object may be named once in the whole output, so
        // a different second error on it fails too. If it is not named at all, first + 1 wraps
        // round to 0 and the search finds nothing; the loop before has already reported that
        // message as missing.
        EXPECT_EQ(out.find(object, first + 1), std::string::npos)
            << "more than the planted fault: " << id << "\n"
            << out;
    }
    EXPECT_EQ(out.find("object 'ok'"), std::string::npos) << out;
}
