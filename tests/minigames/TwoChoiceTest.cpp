// The two-choice games played through real pointer input on the game clock: every member, at
// several seeds, with right answers only and with a wrong answer first in every round; clicks
// before a round's name has been said are ignored; broken content keeps a game from starting.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PictureGameProduct.h"
#include "minigames/GameOutro.h"
#include "minigames/twochoice/TwoChoiceInteractivityGame.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using platform::LogLevel;
using platform::SceneObject;
using platform::Vec3;

namespace {

// One game under test: the component type written into the scene's JSON, the scene name it is
// played under, and its picture count. The first half of the variants are good pictures and the
// second half bad, so a game lasts variants / 2 rounds.
struct Member {
    const char* type;
    const char* scene;
    int variants;  // m
};
// The order matters: the content test takes entry 0 and expects messages written for six variants,
// and the star burst test takes entry 2 and expects one warning for each of its two rounds.
const Member kMembers[] = {
    {"CarnivalInteractivityGame", "cap5game2", 6},
    {"AstronautInteractivityGame", "cap4game2", 8},
    {"AirplaneInteractivityGame", "cap9game2", 4},
};
// Serves both as the answers' positions in the built scene and as the points the tests click, so
// the two cannot drift apart.
const Vec3 kPlaces[2] = {{-4, -1, 0}, {4, -1, 0}};

// Two answer objects at kPlaces with m variants "P0" .. "P<m-1>" each, popping in from a tenth of
// their size; `clips` names (default m / 2), `answers` of them (default 2).
std::string scene(const Member& m, int clips = -1, int answers = 2, bool stars = true, int variants = -1,
                  const std::string& burst = "@StarBurst") {
    // One clip per good variant, counted from the member and not from the `variants` argument; a
    // case that overrides the variants passes its clip count too.
    if (clips < 0) clips = m.variants / 2;
    if (variants < 0) variants = m.variants;
    std::string out, refs;
    for (int a = 0; a < answers; ++a) {
        const std::string id = "a" + std::to_string(a);
        std::string children;
        // Variants are referred to by id, such as "#a1v0", because both answers use the same names
        // P0, P1 and so on.
        for (int k = 0; k < variants; ++k) children += std::string(k ? ", " : "") + "\"#" + id + "v" + std::to_string(k) + "\"";
        const Vec3 p = kPlaces[a % 2];
        // The raw string ends at the parenthesis after Answer, so the number completes the name:
        // "Answer0". Each object written here ends with a comma, which is valid only because the
        // Game object always follows.
        out += R"({"id": ")" + id + R"(", "name": "Answer)" + std::to_string(a) + R"(", "position": [)" +
               std::to_string(p.x) + ", " + std::to_string(p.y) + R"(, 0], "scale": [0.1, 0.1, 1],
            "components": [{"type": "ObjectSequence", "children": [)" + children + R"(]},
                           {"type": "BoxCollider2D", "size": [2, 2]}]},)";
        for (int k = 0; k < variants; ++k)
            out += R"({"id": ")" + id + "v" + std::to_string(k) + R"(", "name": "P)" + std::to_string(k) +
                   R"(", "parent": "#)" + id + R"(", "components": [{"type": "SpriteRenderer", "sortingLayer": "layer2"}]},)";
        refs += std::string(a ? ", " : "") + "\"#" + id + "\"";
    }
    // Clip k names good variant k, which is what lets the tests wait for "name" plus the asked
    // variant.
    std::string names;
    for (int k = 0; k < clips; ++k) names += std::string(k ? ", " : "") + "\"sounds/name" + std::to_string(k) + "\"";
    // Returns a bare comma-separated list of objects without an enclosing array. With `stars`
    // false the starsFX field is left out altogether, not written empty.
    return out + R"({"name": "Game", "components": [{"type": ")" + m.type + R"(", "Clips": [)" + names +
           R"(], "qClip": "sounds/question", "goodFX": "sounds/good", "badFX": "sounds/bad", )" +
           (stars ? R"("starsFX": ")" + burst + R"(", )" : std::string()) + R"("Answers": [)" + refs + "]}]}";
}

bool near(Vec3 a, Vec3 b) { return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f && std::abs(a.z - b.z) < 1e-4f; }

// Fixture for one game at a time. The answer, shown and playing helpers read `game`, so it must be
// set first, and a pointer from an earlier play must not be used after another scene has loaded.
struct TwoChoice : picturegames::PictureGameProduct {
    TwoChoiceInteractivityGame* game = nullptr;

    void start(const Member& m, std::uint64_t seed) {
        // Seeded before the scene loads, so that the deals from the first one on repeat for a
        // given seed.
        platform::Random::instance().seed(seed);
        play(m.scene, scene(m));
        game = platform::findObjectByName("Game")->getComponent<TwoChoiceInteractivityGame>();
        ASSERT_TRUE(game);
        ASSERT_FALSE(game->refused()) << dump();
    }
    ObjectSequence& answer(int i) { return *game->Answers[static_cast<std::size_t>(i)]; }
    // The renderer of the variant shown at this moment; a new deal can change it, so fetch it
    // again instead of keeping the reference.
    platform::SpriteRenderer& shown(int i) { return *answer(i).CurrentChild()->getComponent<platform::SpriteRenderer>(); }
    // Name, playing state and layer must all match, so a clip started on the wrong layer counts as
    // not playing.
    bool playing(const std::string& clip, const std::string& layer) {
        for (auto& s : game->sManager->getAudibleSounds())
            if (s->Name() == clip && s->isPlaying() && s->Sound()->ParentLayer()->Name() == layer) return true;
        return false;
    }
};

}  // namespace

TEST_F(TwoChoice, EveryMemberPlaysEachGoodPictureOnceWithItsNameAndEndsToTheMainInterface) {
    for (const Member& m : kMembers)
        for (std::uint64_t seed : {1u, 7u, 42u})
            for (bool wrongFirst : {false, true}) {
                SCOPED_TRACE(std::string(m.type) + " seed " + std::to_string(seed) + (wrongFirst ? " wrong first" : ""));
                // A marker that differs from the expected empty string, so the check at the end
                // proves that this play set the value, not an earlier one.
                GameOutro::NextLevel.get() = "not set";
                start(m, seed);
                // A failed ASSERT inside start() returns only from start(), so the test has to
                // stop itself before using a null game.
                if (!game) return;
                EXPECT_FALSE(game->canClick);

                // The answers pop in one after another while the question plays.
                h.advance(0.45);
                EXPECT_GT(answer(0).transform().localScale().x, 0.5f);
                // Still at the scene's starting scale of 0.1 while the first answer has grown past
                // 0.5, which shows that they do not pop in together.
                EXPECT_NEAR(answer(1).transform().localScale().x, 0.1f, 1e-4f);
                // A click during the question counts for nothing.
                clickAt(kPlaces[0]);
                clickAt(kPlaces[1]);
                EXPECT_EQ(h.log().count(LogLevel::Info, "Two-choice"), 1u) << dump();  // the first deal only

                // Gathered over all rounds of one play, to show afterwards that no picture was
                // dealt twice.
                std::set<int> good, bad;
                const int rounds = m.variants / 2;
                for (int r = 0; r < rounds; ++r) {
                    SCOPED_TRACE("round " + std::to_string(r + 1));
                    ASSERT_TRUE(h.stepUntil([&] { return game->roundsDealt() == r + 1; }, 600)) << dump();
                    // The side is read from the dealt index: with 6 variants there are 3 rounds,
                    // so 0 to 2 are good and 3 to 5 bad.
                    const int goodSide = static_cast<int>(answer(0).CurrentChildIndex()) < rounds ? 0 : 1, badSide = 1 - goodSide;
                    EXPECT_EQ(static_cast<int>(answer(goodSide).CurrentChildIndex()), game->askedVariant());
                    EXPECT_GE(static_cast<int>(answer(badSide).CurrentChildIndex()), rounds);
                    good.insert(game->askedVariant());
                    bad.insert(static_cast<int>(answer(badSide).CurrentChildIndex()));
                    // Round one is left out because its early clicks were tried during the
                    // question. In the second round r is 1, so the count must stay at the one pick
                    // already made.
                    if (r > 0) {  // the name not said yet: a click on the good picture is ignored
                        clickAt(kPlaces[goodSide]);
                        EXPECT_EQ(h.log().count(LogLevel::Info, "Two-choice right pick"), static_cast<std::size_t>(r));
                    }
                    // Its name is said, and only then do clicks count.
                    ASSERT_TRUE(h.stepUntil([&] { return playing("name" + std::to_string(game->askedVariant()), "VOICE"); }, 300));
                    // The start of the name is not enough: clicks open at some later step, which
                    // the next wait looks for.
                    EXPECT_FALSE(game->canClick);
                    ASSERT_TRUE(h.stepUntil([&] { return game->canClick; }, 600)) << dump();
                    // Dealt with both answers back at their places, fully visible and clickable.
                    for (int i = 0; i < 2; ++i) {
                        // These checks bite from the second round on, when the previous round has
                        // moved the good picture to the centre, faded the bad one and perhaps
                        // greyed it and switched off its collider.
                        EXPECT_TRUE(near(answer(i).transform().position(), kPlaces[i])) << i;
                        EXPECT_EQ(shown(i).color, platform::Color::white()) << i;
                        EXPECT_FALSE(platform::SpriteEffects::hasGrayscale(*answer(i).CurrentChild())) << i;
                        EXPECT_TRUE(answer(i).sceneObject().getComponent<platform::Collider2D>()->enabled()) << i;
                    }

                    if (wrongFirst) {
                        clickAt(kPlaces[badSide]);
                        EXPECT_TRUE(platform::SpriteEffects::hasGrayscale(*answer(badSide).CurrentChild()));
                        EXPECT_FALSE(answer(badSide).sceneObject().getComponent<platform::Collider2D>()->enabled());
                        EXPECT_TRUE(playing("bad", "SFX"));
                        h.advance(0.9);
                        EXPECT_FLOAT_EQ(shown(badSide).color.a, 1.0f);  // greyed, not yet fading
                        // 1.6 seconds after the wrong pick in total, by which time the fade must
                        // have finished.
                        h.advance(0.7);
                        EXPECT_FLOAT_EQ(shown(badSide).color.a, 0.0f);
                        EXPECT_TRUE(game->canClick);  // the right picture stays clickable
                    }
                    clickAt(kPlaces[goodSide]);
                    clickAt(kPlaces[goodSide]);  // once is enough
                    // The second click must add nothing: after round one the count is 1, not 2.
                    EXPECT_EQ(h.log().count(LogLevel::Info, "Two-choice right pick"), static_cast<std::size_t>(r + 1));
                    EXPECT_FALSE(game->canClick);
                    EXPECT_TRUE(playing("good", "SFX"));
                    EXPECT_FALSE(platform::SpriteEffects::hasGrayscale(*answer(goodSide).CurrentChild()));
                    SceneObject* stars = platform::findObjectByName("StarBurst");
                    ASSERT_TRUE(stars);
                    // Checked straight after the click, while the place of the pick is still the
                    // expected spot; the picture itself is at the centre 1.3 seconds later.
                    EXPECT_TRUE(near(stars->transform().position(), kPlaces[goodSide]));
                    h.advance(1.3);
                    EXPECT_TRUE(near(answer(goodSide).transform().position(), {0, 0, 0}))
                        << answer(goodSide).transform().position().x << "," << answer(goodSide).transform().position().y << dump();
                    // Holds in both runs: a bad picture that was not clicked has to fade after the
                    // right pick as well.
                    EXPECT_FLOAT_EQ(shown(badSide).color.a, 0.0f);
                    EXPECT_FLOAT_EQ(shown(goodSide).color.a, 1.0f);
                }
                ASSERT_TRUE(h.stepUntil([&] { return active() == "GameOutro"; }, 600)) << dump();
                // Size, smallest and largest together prove full coverage: with 8 variants, four
                // distinct good indexes from 0 to 3 and four distinct bad ones from 4 to 7 leave
                // no gap and no repeat.
                EXPECT_EQ(good.size(), static_cast<std::size_t>(rounds));
                EXPECT_EQ(bad.size(), static_cast<std::size_t>(rounds));
                EXPECT_EQ(*good.begin(), 0);
                EXPECT_EQ(*good.rbegin(), rounds - 1);
                EXPECT_EQ(*bad.begin(), rounds);
                EXPECT_EQ(*bad.rbegin(), m.variants - 1);
                EXPECT_EQ(h.log().count(LogLevel::Info, "END GOOD!"), 1u);
                EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Cannot call die more than 1 time!!!"));
                EXPECT_EQ(GameOutro::NextLevel.get(), "");
                // The log counts above are per play, so lines left over would break the next pass
                // of the loops.
                h.log().clear();
            }
}

TEST_F(TwoChoice, ContentThatWouldStallOrBreakTheGameKeepsItFromStarting) {
    const Member& m = kMembers[0];
    struct Case {
        std::string what, scene, message;
    };
    // Each case spoils one thing in a six-variant game: five variants, a single answer, two clips
    // for three good pictures, or no starsFX field. The message is the text expected after the
    // component and object name.
    const Case cases[] = {
        {"odd variants", scene(m, 3, 2, true, 5),
         "field 'Answers[0]': 5 picture variants, an odd number: the first half are the good pictures"},
        {"one answer", scene(m, 3, 1), "field 'Answers': 1 answer objects: each round shows one good and one bad picture"},
        {"a name missing", scene(m, 2), "field 'Clips': 2 name clips for the 3 good variants (0 to 2): variant 2 would "
                                        "be asked without its name"},
        {"no stars", scene(m, 3, 2, false), "field 'starsFX': no star burst"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Keeps the count of exactly one error below tied to this case.
        h.log().clear();
        // Uses play() directly because start() asserts that the game was not refused.
        play(m.scene, c.scene);
        auto* broken = platform::findObjectByName("Game")->getComponent<TwoChoiceInteractivityGame>();
        ASSERT_TRUE(broken);
        EXPECT_TRUE(broken->refused());
        EXPECT_EQ(h.log().count(LogLevel::Error, "CarnivalInteractivityGame on Game: " + c.message), 1u) << dump();
        EXPECT_TRUE(h.log().contains(LogLevel::Error, "; the game does not start."));
        // Time and clicks on both places give a game that had started after all the chance to deal
        // a round, make a sound or leave the scene.
        h.advance(5);
        clickAt(kPlaces[0]);
        clickAt(kPlaces[1]);
        EXPECT_EQ(broken->roundsDealt(), 0);
        EXPECT_FALSE(broken->canClick);
        EXPECT_FALSE(broken->sManager);  // not a sound
        EXPECT_EQ(active(), m.scene);
    }
}

TEST_F(TwoChoice, AStarBurstThatNeverSaysItIsDoneDoesNotStallTheGame) {
    // A burst without a particle watcher: the rounds go on when the stars would be over.
    std::ofstream(product / "templates/Sparkle.json") << R"({"objects": [{"name": "Sparkle", "components": []}]})";
    const Member m = kMembers[2];
    // Repeats the steps of start(), which cannot be used here because it builds its scene with the
    // default burst.
    platform::Random::instance().seed(3);
    play(m.scene, scene(m, -1, 2, true, -1, "@Sparkle"));
    // Stored in the fixture's field, since answer() reads the game from there.
    game = platform::findObjectByName("Game")->getComponent<TwoChoiceInteractivityGame>();
    ASSERT_TRUE(game && !game->refused());
    for (int r = 0; r < m.variants / 2; ++r) {
        ASSERT_TRUE(h.stepUntil([&] { return game->canClick; }, 900)) << dump();
        const int goodSide = static_cast<int>(answer(0).CurrentChildIndex()) < m.variants / 2 ? 0 : 1;
        clickAt(kPlaces[goodSide]);
        // After the last round there is no further deal to wait for; the change to the outro scene
        // shows that it ended.
        if (r + 1 < m.variants / 2) {
            ASSERT_TRUE(h.stepUntil([&] { return game->roundsDealt() == r + 2; }, 300)) << dump();
        }
    }
    ASSERT_TRUE(h.stepUntil([&] { return active() == "GameOutro"; }, 300)) << dump();
    // One warning per round: four variants make two rounds, each with its own burst.
    EXPECT_EQ(h.log().count(LogLevel::Warning, "the star burst has no ParticleSystemEvent"), 2u);
}
