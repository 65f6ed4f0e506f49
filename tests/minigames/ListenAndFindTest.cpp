// The listen-and-find games played through real pointer input on the game clock: both members,
// at several seeds, with right answers only, with a wrong answer in every round (its sound not
// started again while it plays) and with the listen button pressed twice; clicks during the
// opening question and before a name has been said are ignored; broken content keeps a game
// from starting.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PictureGameProduct.h"
#include "minigames/GameOutro.h"
#include "minigames/listenfind/ListenAndFindGame.h"
#include "platform/core/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using platform::Color;
using platform::LogLevel;
using platform::Vec3;

namespace {

// One row per game type played here. The numbers go into the scene JSON through whole() and
// scene(), and the test then checks the run against them, so a row describes both the input and
// the expected outcome. popsIn makes the slots start at scale 0.1 and switches on the pop-in
// checks.
struct Member {
    const char* type;
    const char* scene;
    int slots, variants, toAsk;
    const char* nextLevel;
    bool popsIn;
};
// The first row has more variants than slots, so variant 4 stays undealt; the second asks as many
// rounds as it has slots, so no slot may be left over.
const Member kMembers[] = {
    {"InteractivitateCap2Game2", "cap2game2", 4, 5, 3, "cap2game3", false},
    {"InteractivitateCap5Game1", "cap5game1", 3, 3, 3, "", true},
};
// Must equal the "timeToShowAnswer" written as a literal in scene(); the waits below are sized
// from it.
const float kShow = 0.4f;  // timeToShowAnswer
// The listen object in scene() is written at this same position, so change both together.
const Vec3 kListen{0, 3.5f, 0};
// Slots sit 4 units apart from x = -6, so slot 3 is at x = 6. With colliders 2 units wide they
// don't overlap, and a click at place(i) reaches only slot i.
Vec3 place(int slot) { return {-6.0f + 4.0f * static_cast<float>(slot), -1, 0}; }

// The counts scene() builds from, kept apart from Member so that broken content can be described
// too. names leaves out the question clip.
struct Content {
    int slots, variants, names, toAsk, looks;
};

// `slots` answer slots with `variants` pictures "P<k>" each (saved sprite renderers), the
// question and `names` names, and a listen button of `looks` looks (-1: none).
std::string scene(const Member& m, Content c) {
    // Objects in out end with a comma, because the Game object is appended last and closes the
    // list; refs gathers the slot references for its "answers".
    std::string out, refs;
    const std::string scale = m.popsIn ? "0.1" : "1";
    for (int s = 0; s < c.slots; ++s) {
        const std::string id = "s" + std::to_string(s);
        std::string children, saved;
        // Two parallel lists: entry k of children and entry k of saved must refer to the same
        // picture.
        for (int k = 0; k < c.variants; ++k) {
            // Holds an opening quote and no closing one. For slot 0, variant 1 it is "#s0v1, which
            // is finished either as the child reference or with /SpriteRenderer.
            const std::string v = "\"#" + id + "v" + std::to_string(k);
            children += std::string(k ? ", " : "") + v + "\"";
            saved += std::string(k ? ", " : "") + v + "/SpriteRenderer\"";
        }
        const Vec3 p = place(s);
        out += R"({"id": ")" + id + R"(", "name": "Slot)" + std::to_string(s) + R"(", "position": [)" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + R"(, 0], "scale": [)" + scale + ", " + scale + R"(, 1],
            "components": [{"type": "ObjectSequence", "children": [)" + children + R"(], "SavedComponents": [)" + saved +
               R"(]}, {"type": "BoxCollider2D", "size": [2, 2]}]},)";
        // Ids join slot and variant to stay unique, while the names P0, P1 and so on repeat from
        // slot to slot.
        for (int k = 0; k < c.variants; ++k)
            out += R"({"id": ")" + id + "v" + std::to_string(k) + R"(", "name": "P)" + std::to_string(k) +
                   R"(", "parent": "#)" + id + R"(", "components": [{"type": "SpriteRenderer", "sortingLayer": "layer2"}]},)";
        refs += std::string(s ? ", " : "") + "\"#" + id + "\"";
    }
    std::string button;
    // With -1 both the object and the "listenButton" field are left out; 0 would still write a
    // button, with an empty list of looks.
    if (c.looks >= 0) {
        std::string looks;
        for (int k = 0; k < c.looks; ++k) {
            looks += std::string(k ? ", " : "") + "\"#look" + std::to_string(k) + "\"";
            out += R"({"id": "look)" + std::to_string(k) + R"(", "name": "Look)" + std::to_string(k) +
                   R"(", "parent": "#listen", "components": [{"type": "SpriteRenderer"}]},)";
        }
        out += R"({"id": "listen", "name": "Listen", "position": [0, 3.5, 0], "components": [
            {"type": "ObjectSequence", "children": [)" + looks + R"(]}, {"type": "BoxCollider2D", "size": [1, 1]}]},)";
        button = R"(, "listenButton": "#listen")";
    }
    // The question takes entry 0, so the name of variant k lands at entry k + 1.
    std::string clips = R"("sounds/question")";
    for (int k = 0; k < c.names; ++k) clips += ", \"sounds/name" + std::to_string(k) + "\"";
    return out + R"({"name": "Game", "components": [{"type": ")" + m.type + R"(", "answers": [)" + refs +
           R"(], "answersFX": [)" + clips + R"(], "goodFX": "sounds/good", "badFX": "sounds/bad",
            "timeBetweenSounds": 0.5, "timeToShowAnswer": 0.4, "toAsk": )" + std::to_string(c.toAsk) + button + "}]}";
}
// Content the game accepts: one name for each variant and two looks on the button. For the first
// member that is 4 slots, 5 variants, 5 names, 3 rounds and 2 looks.
Content whole(const Member& m) { return {m.slots, m.variants, m.variants, m.toAsk, 2}; }

bool sameColour(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}
const Color kDimmed{0.25f, 0.25f, 0.25f, 0.5f};

enum class Play { RightOnly, WrongEveryRound, ListenTwice };

// Fixture on top of the small product. start() must run before the helpers, since they reach slots
// and sounds through game, which belongs to the loaded scene.
struct ListenAndFind : picturegames::PictureGameProduct {
    ListenAndFindGame* game = nullptr;

    // The seed is set before play(), which also steps the first frame, so random draws made while
    // the game starts follow from it. A failed ASSERT leaves only this function, so the caller has
    // to check game itself.
    void start(const Member& m, std::uint64_t seed) {
        platform::Random::instance().seed(seed);
        play(m.scene, scene(m, whole(m)));
        game = platform::findObjectByName("Game")->getComponent<ListenAndFindGame>();
        ASSERT_TRUE(game);
        ASSERT_FALSE(game->refused()) << dump();
    }
    ObjectSequence& slot(int i) { return *game->answers[static_cast<std::size_t>(i)]; }
    // Follows the variant currently shown, so colour and sorting order are read from the picture
    // the player sees.
    platform::SpriteRenderer& sprite(int i) { return *slot(i).GetCurrentSavedComponent<platform::SpriteRenderer>(); }
    // Finds a sound by its clip name without the folder. A finished sound still in the list is
    // passed over, and null means that none is playing.
    std::shared_ptr<VetraUtils::Sound::AudibleSound> sound(const std::string& clip) {
        for (auto& s : game->sManager->getAudibleSounds())
            if (s->Name() == clip && s->isPlaying()) return s;
        return nullptr;
    }
    std::size_t playingCount(const std::string& clip) {
        std::size_t n = 0;
        for (auto& s : game->sManager->getAudibleSounds()) n += s->Name() == clip && s->isPlaying();
        return n;
    }
    // A slot showing variant 2 gives "name2", matching the order in which scene() lists the clips.
    std::string nameOf(int i) { return "name" + std::to_string(slot(i).CurrentChildIndex()); }
    std::size_t logged(const char* text) { return h.log().count(LogLevel::Info, text); }
};

}  // namespace

// Plays 2 members with 3 seeds in 3 modes, 18 full games, each from the opening question through
// its rounds to the outro.
TEST_F(ListenAndFind, EveryMemberAsksToAskDifferentSlotsByNameAndEndsToItsNextLevel) {
    for (const Member& m : kMembers)
        for (std::uint64_t seed : {1u, 5u, 99u})
            for (Play mode : {Play::RightOnly, Play::WrongEveryRound, Play::ListenTwice}) {
                SCOPED_TRACE(std::string(m.type) + " seed " + std::to_string(seed) + " mode " +
                             std::to_string(static_cast<int>(mode)));
                // The log counts below add up over the rounds of one game, so they must start from
                // zero.
                h.log().clear();
                // A marker is needed because the second member expects an empty next level, which
                // could otherwise pass without being set.
                GameOutro::NextLevel.get() = "not set";
                start(m, seed);
                if (!game) return;

                // One deal: variants 0 .. n - 1, one in each slot.
                std::set<std::uint32_t> dealt;
                for (int i = 0; i < m.slots; ++i) dealt.insert(slot(i).CurrentChildIndex());
                EXPECT_EQ(dealt.size(), static_cast<std::size_t>(m.slots));
                // Distinct unsigned values, as many as there are slots, with slots - 1 as the
                // largest, can only be 0 to slots - 1.
                EXPECT_EQ(*dealt.rbegin(), static_cast<std::uint32_t>(m.slots - 1));
                EXPECT_TRUE(sound("question"));
                EXPECT_EQ(sound("question")->Sound()->ParentLayer()->Name(), "VOICE");
                if (m.popsIn) {  // one after another, a quarter of a second apart
                    // At 0.2 s slot 0 is growing, while slot 1, due at 0.25 s, must still have its
                    // starting scale.
                    h.advance(0.2);
                    EXPECT_GT(slot(0).transform().localScale().x, 0.3f);
                    EXPECT_NEAR(slot(1).transform().localScale().x, 0.1f, 1e-4f);
                    // One second in total: the third slot starts at 0.5 s and has grown fully by
                    // now, yet the 2 s question is still playing for the clicks that follow.
                    h.advance(0.8);
                    for (int i = 0; i < m.slots; ++i) EXPECT_FLOAT_EQ(slot(i).transform().localScale().x, 1.0f) << i;
                }
                // The opening question: clicks on the pictures and the listen button do nothing.
                for (int i = 0; i < m.slots; ++i) clickAt(place(i));
                clickAt(kListen);
                EXPECT_EQ(logged("Bad") + logged("Good"), 0u);
                EXPECT_EQ(slot(0).sceneObject().name(), "Slot0");
                EXPECT_EQ(game->listenButton->CurrentChildIndex(), 0u);

                std::set<int> asked;
                for (int r = 0; r < m.toAsk; ++r) {
                    SCOPED_TRACE("round " + std::to_string(r + 1));
                    // The step limit turns a stalled game into a failure with its log, not an
                    // endless loop.
                    ASSERT_TRUE(h.stepUntil([&] { return game->asked == r + 1; }, 600)) << dump();
                    // Every picture shown plainly, then the name after a pause; clicks wait for it.
                    h.advance(kShow / 2);
                    // The index is tested first because nameOf() would use a negative one to look
                    // into answers.
                    ASSERT_TRUE(h.stepUntil([&] { return game->currentIndex >= 0 && sound(nameOf(game->currentIndex)); }, 120));
                    const int target = game->currentIndex;
                    EXPECT_EQ(sound(nameOf(target))->Sound()->ParentLayer()->Name(), "VOICE");
                    for (int i = 0; i < m.slots; ++i) EXPECT_TRUE(sameColour(sprite(i).color, Color::white())) << i;
                    // The name has only just begun, so even the right slot must not count: Good
                    // stays at r.
                    clickAt(place(target));
                    EXPECT_EQ(logged("Good"), static_cast<std::size_t>(r));
                    EXPECT_TRUE(asked.insert(target).second) << "slot " << target << " asked again";
                    ASSERT_TRUE(h.stepUntil([&] { return game->canClick; }, 300));

                    // The next slot, wrapping round: target 3 of 4 gives 0. It differs from the
                    // target as long as there are at least two slots.
                    const int wrong = (target + 1) % m.slots;
                    if (mode == Play::WrongEveryRound) {
                        clickAt(place(wrong));
                        auto bad = sound("bad");
                        ASSERT_TRUE(bad);
                        EXPECT_EQ(bad->Sound()->ParentLayer()->Name(), "SFX");
                        h.advance(0.2);
                        // The bad clip lasts 0.6 s, so the second click falls inside it. A restart
                        // would put the position back near zero instead of beyond this value.
                        const float at = bad->Position();
                        clickAt(place(wrong));  // while the sound plays: not started again
                        EXPECT_GT(bad->Position(), at);
                        EXPECT_EQ(playingCount("bad"), 1u);
                        // Three wrong clicks are made per round, two of them by now, so round 2 (r
                        // = 1) expects 5. The click that starts no new sound is still logged.
                        EXPECT_EQ(logged("Bad"), static_cast<std::size_t>(3 * r + 2));
                        h.advance(kShow + 0.05);
                        EXPECT_TRUE(sameColour(sprite(wrong).color, kDimmed));
                        EXPECT_TRUE(sameColour(sprite(target).color, Color::white()));
                        EXPECT_TRUE(game->canClick);
                        h.advance(0.4);  // the sound over, a new wrong pick sounds again
                        clickAt(place(wrong));
                        EXPECT_NE(sound("bad"), nullptr);
                    }
                    if (mode == Play::ListenTwice) {
                        clickAt(kListen);
                        EXPECT_EQ(game->listenButton->CurrentChildIndex(), 1u);
                        auto first = sound(nameOf(target));
                        ASSERT_TRUE(first);
                        // Leaves the first playback about 0.6 s in, so a position under 0.1 after
                        // the next press proves a restart.
                        h.advance(0.6);
                        clickAt(kListen);  // starts the name and the look over
                        auto again = sound(nameOf(target));
                        ASSERT_TRUE(again);
                        EXPECT_LT(again->Position(), 0.1f);
                        // This is 1.45 s after the first press but only 0.85 s after the second.
                        // With a 1 s name, the look still being on shows that the first press no
                        // longer ends it.
                        h.advance(0.85);
                        EXPECT_EQ(game->listenButton->CurrentChildIndex(), 1u);  // the first would be over
                        // Now 1.05 s after the second press, past the end of the name, so the
                        // button is back to its first look with the round unchanged.
                        h.advance(0.2);
                        EXPECT_EQ(game->listenButton->CurrentChildIndex(), 0u);
                        EXPECT_TRUE(game->canClick);
                        EXPECT_EQ(game->currentIndex, target);
                    }

                    clickAt(place(target));
                    clickAt(place(target));  // the pulse is on: ignored
                    EXPECT_EQ(logged("Good"), static_cast<std::size_t>(r + 1));
                    EXPECT_FALSE(game->canClick);
                    EXPECT_TRUE(sound("good"));
                    // The right picture is raised in sorting order while it pulses; the next round
                    // has to find it back at 0.
                    EXPECT_EQ(sprite(target).sortingOrder, 1);
                    h.advance(kShow * 0.5);
                    EXPECT_GT(slot(target).transform().localScale().x, 1.05f);
                    // Together 0.6 s since the right answer, beyond the 0.4 s show time. In the
                    // RightOnly mode nobody clicked the wrong slot, so its dimming comes from the
                    // right answer alone.
                    h.advance(kShow);
                    EXPECT_TRUE(sameColour(sprite(wrong).color, kDimmed));  // every other slot dimmed
                    // The last round has no successor to wait for; it leads to the outro instead.
                    if (r + 1 < m.toAsk) {
                        ASSERT_TRUE(h.stepUntil([&] { return game->asked == r + 2; }, 120));
                        EXPECT_FLOAT_EQ(slot(target).transform().localScale().x, 1.0f);
                        EXPECT_EQ(sprite(target).sortingOrder, 0);
                    }
                }
                ASSERT_TRUE(h.stepUntil([&] { return active() == "GameOutro"; }, 300)) << dump();
                EXPECT_EQ(asked.size(), static_cast<std::size_t>(m.toAsk));
                EXPECT_EQ(logged("End Game Good"), 1u);
                EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Cannot call die more than 1 time!!!"));
                EXPECT_EQ(GameOutro::NextLevel.get(), m.nextLevel);
            }
}

// Gives the first member's game content with one fault at a time and expects a single exact error,
// no rounds and no change of scene.
TEST_F(ListenAndFind, ContentThatWouldStallOrBreakTheGameKeepsItFromStarting) {
    const Member& m = kMembers[0];
    struct Case {
        std::string what;
        Content content;
        std::string message;
    };
    // Each case changes one number of the valid 4, 4, 4, 3, 2. Three names, for example, make 4
    // clips with the question, one short of the 5 that four slots need.
    const Case cases[] = {
        {"toAsk above the slots", {4, 4, 4, 5, 2}, "field 'toAsk': 5 rounds over 4 slots"},
        {"a name missing", {4, 4, 3, 3, 2},
         "field 'answersFX': 4 clips: entry 0 is the opening question and entry k + 1 the name of variant k, so the 4 "
         "slots need 5; variant 3 would be asked without its name"},
        {"too few variants", {4, 3, 4, 3, 2}, "field 'answers[0]': 3 picture variants for 4 slots"},
        {"a button of one look", {4, 4, 4, 3, 1}, "field 'listenButton': 1 looks"},
        {"no button", {4, 4, 4, 3, -1}, "field 'listenButton': no listen button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.log().clear();
        // Calls play() directly, since start() asserts that the game was not refused.
        play(m.scene, scene(m, c.content));
        auto* broken = platform::findObjectByName("Game")->getComponent<ListenAndFindGame>();
        ASSERT_TRUE(broken);
        EXPECT_TRUE(broken->refused());
        EXPECT_EQ(h.log().count(LogLevel::Error, std::string(m.type) + " on Game: " + c.message), 1u) << dump();
        // Waits longer than the 2 s question, so the clicks that follow are not merely ignored
        // because an opening is still playing.
        h.advance(4);
        for (int i = 0; i < c.content.slots; ++i) clickAt(place(i));
        EXPECT_EQ(broken->asked, 0);
        // A refused game has no sound manager, so sound() and playingCount() can't be used in this
        // test.
        EXPECT_FALSE(broken->sManager);
        EXPECT_EQ(h.log().count("Bad") + h.log().count("Good"), 0u);
        EXPECT_EQ(active(), m.scene);
    }
}
