// The presented-answer games of the demo, played through the pointer on the game clock: what is
// presented and named before a pick counts, the pauses of both kinds of presentation, what a
// wrong and a right pick do to the picked and the other pictures, how each game ends, the levels
// of the levels game and the listen buttons; and the content faults that would stall a game,
// reported by the checker and refused by the running game alike.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "minigames/GameOutro.h"
#include "minigames/presented/PresentedAnswerGames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "platform/time/Time.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundManager.h"

using platform::LogLevel;
using platform::SceneObject;
using platform::Vec3;

namespace {

enum class Kind { ShowWhileNaming, ArriveThenName, Levels };
enum class WrongLook { Dim066, ShrinkAndFade, Dim05 };

// One game as its rules give it, and the picture that is right in the demo's scene.
struct Member {
    std::string scene;
    Kind kind;
    WrongLook wrong;
    std::vector<std::string> right;  // per level
    std::string goodLog;
    float pickedScale, othersScale;
    bool pickedToCentre;
    float othersAlpha;  // -1: untouched
    bool stars;
    bool starsAtCentre;
    std::size_t endGameGood;  // "End Game Good" lines
    std::string nextLevel;
};

const Member kMembers[] = {
    {"cap1game1", Kind::ShowWhileNaming, WrongLook::Dim066, {"Marul"}, "End Game Good", 1.25f, 0.65f, false, -1, true, false, 1, "cap1game2"},
    {"cap2game1", Kind::ShowWhileNaming, WrongLook::ShrinkAndFade, {"Pisica"}, "Good", 1.5f, 0.66f, true, 0, false, false, 0, "cap2game2"},
    {"cap7game1", Kind::ShowWhileNaming, WrongLook::ShrinkAndFade, {"BalonRosu"}, "Good", 1.5f, 0.0f, true, 0, false, false, 0, "cap7game2"},
    {"cap3game1", Kind::ArriveThenName, WrongLook::Dim05, {"Avionul"}, "Good", 1.5f, 0.0f, true, 0.5f, true, true, 1, "cap3game2"},
    {"cap4game1", Kind::ArriveThenName, WrongLook::Dim05, {"Steaua"}, "Good", 2.0f, 0.0f, true, -1, true, true, 1, "cap4game2"},
    {"cap7game2", Kind::Levels, WrongLook::ShrinkAndFade, {"Pisica", "Cainele", "Pestele"}, "Good", 1.5f, 0.66f, true, 0, false, false, 1, ""},
};

constexpr float kFrame = 1.0f / 60.0f;

// How one slot looked in the last frame the game was there.
struct SlotLook {
    Vec3 scale, variantScale, position;
    platform::Color color;
};

// A demo game scene, run frame by frame while every sound started and every star burst made
// is noted.
struct Play {
    platform::testing::Harness h;
    platform::Ref<PresentedAnswerGame> game;
    std::vector<std::pair<double, std::string>> sounds;  // start time, clip name
    std::set<const VetraUtils::Sound::AudibleSound*> seen;
    std::vector<std::pair<double, Vec3>> bursts;
    std::set<const SceneObject*> seenBursts;
    std::vector<SlotLook> last;
    double pickableAt = -1;

    Play(const std::string& scene, std::uint64_t seed) : h({.product = "content/demo", .seed = seed}) {
        h.loadScene(scene);
        game = platform::findObjectOfType<PresentedAnswerGame>();
        h.step();  // the game starts in the scene's first frame
        watch();
    }
    static double now() { return platform::Time::get().time(); }
    void watch() {
        if (!game) return;
        if (game->sManager)
            for (auto& s : game->sManager->getAudibleSounds())
                if (seen.insert(s.get()).second) sounds.push_back({now(), s->Name()});
        for (SceneObject* o : platform::Engine::current().objects())
            if (o->name() == "StarBurst" && seenBursts.insert(o).second) bursts.push_back({now(), o->transform().position()});
        if (game->canClick && pickableAt < 0) pickableAt = now();
        last.clear();
        for (std::size_t i = 0; i < game->answers.size(); ++i) {
            ObjectSequence& slot = *game->answers[i];
            auto* picture = slot.GetCurrentSavedComponent<platform::SpriteRenderer>();
            last.push_back({slot.transform().localScale(), slot.CurrentChild()->transform().localScale(),
                            slot.CurrentChild()->transform().position(), picture->color});
        }
    }
    void step() {
        h.step();
        watch();
    }
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void advance(double seconds) { stepUntil([] { return false; }, seconds); }
    bool ended() const { return !game || game->isDead(); }
    // Presses and releases over the slot (or listen button), as a finger does.
    void click(ObjectSequence& target) {
        Vec3 at = platform::Camera::main()->worldToScreenPoint(target.transform().position());
        h.click(at.x, at.y);
        watch();
    }
    void clickSlot(std::size_t slot) { click(*game->answers[slot]); }
    std::string shownName(std::size_t slot) const { return game->answers[slot]->CurrentChild()->name(); }
    std::optional<std::size_t> slotShowing(const std::string& name) const {
        for (std::size_t i = 0; i < game->answers.size(); ++i)
            if (shownName(i) == name) return i;
        return std::nullopt;
    }
    std::size_t wrongSlot(const std::string& right) const {
        for (std::size_t i = 0; i < game->answers.size(); ++i)
            if (shownName(i) != right) return i;
        return 0;
    }
    std::string clipName(std::size_t entry) const { return game->answersFXClips.at(entry)->Name(); }
    float clipLength(std::size_t entry) const { return game->answersFXClips.at(entry)->Length(); }
    std::vector<std::string> soundNamesSince(std::size_t from) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < sounds.size(); ++i) out.push_back(sounds[i].second);
        return out;
    }
    std::size_t count(const std::string& clip) const {
        std::size_t n = 0;
        for (auto& s : sounds) n += s.second == clip;
        return n;
    }
    // Lines that are exactly `text` (at the information level).
    std::size_t said(const std::string& text) {
        std::size_t n = 0;
        for (auto& l : h.log().lines()) n += l.level == LogLevel::Info && l.text == text;
        return n;
    }
    std::string dump() {
        std::string out;
        for (auto& l : h.log().lines()) out += "\n  " + l.text;
        return out;
    }
};

void expectNear(Vec3 v, float value, const std::string& what) {
    EXPECT_NEAR(v.x, value, 0.01f) << what;
    EXPECT_NEAR(v.y, value, 0.01f) << what;
}

}  // namespace

// Right answers only, at several seeds: the question and every shown picture's name are heard in
// slot order, each picture is shown before clicks count (clicks during the presentation are
// ignored), and the right pick's effects and ending are those of the game's table.
TEST(PresentedAnswer, RightAnswersOnlyPresentEveryPictureAndEndTheWayTheTableSays) {
    for (const Member& m : kMembers)
        for (std::uint64_t seed : {1u, 7u, 2027u}) {
            SCOPED_TRACE(m.scene + " seed " + std::to_string(seed));
            Play p(m.scene, seed);
            ASSERT_TRUE(p.game) << p.dump();
            const std::size_t n = p.game->answers.size();
            std::set<std::string> dealt;
            for (std::size_t level = 0; level < m.right.size(); ++level) {
                SCOPED_TRACE("level " + std::to_string(level + 1));
                const std::size_t heard = level == 0 ? 0 : p.sounds.size();
                EXPECT_FALSE(p.game->canClick);
                // Taps on the right picture while it is presented count for nothing.
                auto right = p.slotShowing(m.right[level]);
                ASSERT_TRUE(right) << p.dump();
                const std::size_t good = p.said(m.goodLog);
                for (int tap = 0; tap < 100 && !p.game->canClick; ++tap) {
                    p.clickSlot(*right);
                    p.stepUntil([&] { return p.game->canClick; }, 0.3);
                }
                ASSERT_TRUE(p.game->canClick) << p.dump();
                EXPECT_FALSE(p.ended());
                EXPECT_EQ(p.said(m.goodLog), good);
                // The last picture's show may still be running when clicks begin to count.
                p.advance(p.game->timeToShowAnswer);
                EXPECT_EQ(p.said("Bad"), 0u);

                // What was heard: the question (first level only), then each slot's name in order.
                std::vector<std::string> expected;
                if (level == 0) expected.push_back(p.clipName(0));
                if (m.kind != Kind::Levels)
                    for (std::size_t i = 0; i < n; ++i) expected.push_back(p.clipName(static_cast<std::size_t>(p.game->shownVariant(i)) + 1));
                EXPECT_EQ(p.soundNamesSince(heard), expected);
                // Every picture is in full view, and different from the others.
                for (std::size_t i = 0; i < n; ++i) {
                    dealt.insert(p.shownName(i));
                    EXPECT_FLOAT_EQ(p.last[i].color.a, 1.0f) << i;
                    expectNear(p.last[i].scale, 1, "slot " + std::to_string(i));
                    if (m.kind == Kind::ArriveThenName && p.game->answers[i]->transform().parent()) {
                        EXPECT_NEAR(p.game->answers[i]->transform().parent()->position().x, 0, 0.01f);
                    }
                }
                EXPECT_EQ(dealt.size(), (level + 1) * n);

                const Vec3 pickedAt = p.game->answers[*right]->transform().position();
                const double pickTime = Play::now();
                const float T = p.game->timeToShowAnswer;
                p.clickSlot(*right);
                EXPECT_EQ(p.said(m.goodLog), good + 1);
                EXPECT_FALSE(p.game->canClick);
                if (level + 1 < m.right.size()) {
                    // The right-answer sound and the level's name, then the next level is dealt.
                    const std::size_t before = p.sounds.size();
                    ASSERT_TRUE(p.stepUntil([&] { return p.game->asked == static_cast<int>(level + 2); }, 10)) << p.dump();
                    EXPECT_EQ(p.soundNamesSince(before).back(), p.clipName(level + 1));
                    continue;
                }
                ASSERT_TRUE(p.stepUntil([&] { return p.ended(); }, 10)) << p.dump();
                if (m.stars) {
                    ASSERT_EQ(p.bursts.size(), 1u);
                    const Vec3 at = m.starsAtCentre ? Vec3{0, 0, 0} : pickedAt;
                    EXPECT_NEAR(p.bursts[0].second.x, at.x, 0.01f);
                    EXPECT_NEAR(p.bursts[0].second.y, at.y, 0.01f);
                    if (m.starsAtCentre) {
                        EXPECT_GE(p.bursts[0].first - pickTime, 2 * T - 2 * kFrame);
                    }
                } else {
                    EXPECT_TRUE(p.bursts.empty());
                }
            }
            // The last frame of the game: the picked picture forward, the others given way.
            ASSERT_TRUE(p.ended());
            if (m.kind != Kind::Levels) {
                Play& q = p;
                auto rightSlot = std::find_if(q.last.begin(), q.last.end(), [&](const SlotLook& s) {
                                     return std::abs(s.scale.x - m.pickedScale) < 0.01f;
                                 }) - q.last.begin();
                ASSERT_LT(static_cast<std::size_t>(rightSlot), q.last.size()) << "no picture grew to " << m.pickedScale;
                for (std::size_t i = 0; i < q.last.size(); ++i) {
                    if (static_cast<long>(i) == rightSlot) {
                        if (m.pickedToCentre) {
                            EXPECT_NEAR(q.last[i].position.x, 0, 0.01f);
                        }
                        continue;
                    }
                    expectNear(q.last[i].scale, m.othersScale, "other slot " + std::to_string(i));
                    if (m.othersAlpha >= 0) {
                        EXPECT_NEAR(q.last[i].color.a, m.othersAlpha, 0.01f) << i;
                    }
                }
            }
            EXPECT_EQ(p.said("End Game Good"), m.endGameGood);
            EXPECT_EQ(p.h.log().count(LogLevel::Warning, "Cannot call die more than 1 time!!!"), 0u);
            EXPECT_EQ(p.h.log().count(LogLevel::Info, "Loading:GameOutro"), 1u);
            EXPECT_EQ(GameOutro::NextLevel.get(), m.nextLevel);
        }
}

// A wrong pick: its sound (not started again while it plays), the look the table gives the
// picked picture, the others untouched, and the game still waiting for the right one.
TEST(PresentedAnswer, AWrongPickMarksOnlyItsPictureAndItsSoundIsNotRestartedWhilePlaying) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.scene);
        Play p(m.scene, 3);
        ASSERT_TRUE(p.stepUntil([&] { return p.game && p.game->canClick; }, 30)) << p.dump();
        const std::size_t wrong = p.wrongSlot(m.right[0]);
        const std::string bad = p.game->badFXClip->Name();
        p.clickSlot(wrong);
        p.step();
        p.clickSlot(wrong);  // the wrong sound still plays
        EXPECT_EQ(p.said("Bad"), 2u);
        EXPECT_EQ(p.count(bad), 1u);
        p.advance(p.game->badFXClip->Length() + p.game->timeToShowAnswer);
        p.clickSlot(wrong);  // it has ended: heard again
        EXPECT_EQ(p.count(bad), 2u);
        p.advance(p.game->timeToShowAnswer + 0.1);
        EXPECT_TRUE(p.game->canClick);

        for (std::size_t i = 0; i < p.last.size(); ++i) {
            const SlotLook& s = p.last[i];
            SCOPED_TRACE("slot " + std::to_string(i));
            if (i != wrong) {
                EXPECT_EQ(s.color, (platform::Color{1, 1, 1, 1}));
                expectNear(s.scale, 1, "scale");
                expectNear(s.variantScale, 1, "variant scale");
                continue;
            }
            switch (m.wrong) {
            case WrongLook::Dim066:
                EXPECT_EQ(s.color, (platform::Color{0.25f, 0.25f, 0.25f, 0.66f}));
                break;
            case WrongLook::Dim05:
                EXPECT_EQ(s.color, (platform::Color{0.25f, 0.25f, 0.25f, 0.5f}));
                break;
            case WrongLook::ShrinkAndFade:
                EXPECT_NEAR(s.color.a, 0.5f, 0.001f);
                // The levels game shrinks the shown variant, the others the slot.
                expectNear(m.kind == Kind::Levels ? s.variantScale : s.scale, 0.66f, "shrunk");
                expectNear(m.kind == Kind::Levels ? s.scale : s.variantScale, 1, "the rest");
                break;
            }
        }
        // The right one still ends it.
        const auto right = p.slotShowing(m.right[0]);
        ASSERT_TRUE(right);
        p.clickSlot(*right);
        EXPECT_EQ(p.said(m.goodLog), 1u);
    }
}

// Kind A pauses after the question and after every name but the last; kind B slides a picture
// in before naming it and pauses only after the last name.
TEST(PresentedAnswer, TheTwoKindsOfPresentationPauseInDifferentPlaces) {
    for (const char* scene : {"cap1game1", "cap3game1"}) {
        SCOPED_TRACE(scene);
        Play p(scene, 5);
        ASSERT_TRUE(p.stepUntil([&] { return p.game->canClick; }, 30)) << p.dump();
        const bool kindA = std::string(scene) == "cap1game1";
        const float T = p.game->timeToShowAnswer, pause = p.game->timeBetweenSounds;
        ASSERT_EQ(p.sounds.size(), 4u);
        std::vector<float> lengths{p.clipLength(0)};
        for (std::size_t i = 0; i < 3; ++i) lengths.push_back(p.clipLength(static_cast<std::size_t>(p.game->shownVariant(i)) + 1));
        const double tol = 3 * kFrame;
        for (std::size_t k = 1; k < 4; ++k) {
            const double gap = p.sounds[k].first - p.sounds[k - 1].first;
            // A: the previous clip, (the show of the previous slot,) the pause. B: the previous clip, the slide.
            const double expected = kindA ? lengths[k - 1] + pause + (k > 1 ? T : 0) : lengths[k - 1] + T;
            EXPECT_NEAR(gap, expected, tol) << "before clip " << k;
        }
        const double afterLast = p.pickableAt - p.sounds[3].first;
        EXPECT_NEAR(afterLast, kindA ? lengths[3] : lengths[3] + pause, tol);
        if (!kindA) {  // the index of each presented item, the question's too
            for (const char* index : {"-1", "0", "1", "2"}) EXPECT_EQ(p.said(index), 1u) << index;
        }
    }
}

// The levels game: three levels with the variant pairs (0, 1), (2, 3), (4, 5), each starting
// without clicks, the question only on the first.
TEST(PresentedAnswer, TheLevelsGamePlaysItsThreePairsInOrder) {
    Play p("cap7game2", 11);
    const std::vector<std::set<int>> pairs{{0, 1}, {2, 3}, {4, 5}};
    const std::vector<std::string> right{"Pisica", "Cainele", "Pestele"};
    std::vector<std::string> clips;
    for (std::size_t k = 0; k <= 3; ++k) clips.push_back(p.clipName(k));
    for (std::size_t level = 0; level < 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_TRUE(p.stepUntil([&] { return p.game->asked == static_cast<int>(level + 1); }, 10)) << p.dump();
        EXPECT_FALSE(p.game->canClick);
        ASSERT_TRUE(p.stepUntil([&] { return p.game->canClick; }, 10)) << p.dump();
        EXPECT_EQ((std::set<int>{p.game->shownVariant(0), p.game->shownVariant(1)}), pairs[level]);
        if (level == 1) p.clickSlot(p.wrongSlot(right[level]));  // a wrong one first, on the way
        const auto showing = p.slotShowing(right[level]);
        ASSERT_TRUE(showing) << "no slot shows " << right[level];
        const std::size_t picked = *showing, other = 1 - picked;
        p.clickSlot(picked);
        // The shown variants, not the slots, give way: the picked one forward to the centre.
        p.advance(p.game->timeToShowAnswer + 0.05);
        const SceneObject& forward = *p.game->answers[picked]->CurrentChild();
        const SceneObject& away = *p.game->answers[other]->CurrentChild();
        expectNear(forward.transform().localScale(), 1.5f, "picked variant");
        EXPECT_NEAR(forward.transform().position().x, 0, 0.01f);
        expectNear(away.transform().localScale(), 0.66f, "other variant");
        EXPECT_NEAR(p.game->answers[other]->GetCurrentSavedComponent<platform::SpriteRenderer>()->color.a, 0, 0.01f);
        expectNear(p.game->answers[picked]->transform().localScale(), 1, "picked slot");
    }
    ASSERT_TRUE(p.stepUntil([&] { return p.ended(); }, 10)) << p.dump();
    for (std::size_t k = 0; k <= 3; ++k) EXPECT_EQ(p.count(clips[k]), 1u) << k;  // the question, then each level's name
    EXPECT_EQ(p.said("Good"), 3u);
    EXPECT_EQ(p.said("Bad"), 1u);
    EXPECT_EQ(GameOutro::NextLevel.get(), "");
}

// The listen buttons: each replays its own slot's name, only while picking, stopping the name
// that plays, and shows its playing look for the length of that name.
TEST(PresentedAnswer, AListenButtonReplaysItsOwnSlotsNameWithItsPlayingLook) {
    Play p("cap3game1", 9);
    auto& buttons = p.game->listenButtons;
    ASSERT_EQ(buttons.size(), 3u);
    p.advance(p.clipLength(0) + 2 * p.game->timeToShowAnswer);  // slot 0 has slid in and is named
    ASSERT_FALSE(p.game->canClick);
    const std::size_t heard = p.sounds.size();
    p.click(*buttons[0]);
    EXPECT_EQ(p.sounds.size(), heard);  // not while presenting
    EXPECT_EQ(buttons[0]->CurrentChildIndex(), 0u);

    ASSERT_TRUE(p.stepUntil([&] { return p.game->canClick; }, 30));
    auto nameOf = [&](std::size_t slot) { return p.clipName(static_cast<std::size_t>(p.game->shownVariant(slot)) + 1); };
    const std::size_t before = p.sounds.size();
    p.click(*buttons[1]);
    ASSERT_EQ(p.soundNamesSince(before), (std::vector<std::string>{nameOf(1)}));
    EXPECT_EQ(buttons[1]->CurrentChildIndex(), 1u);
    auto first = p.game->currentSound;
    p.click(*buttons[2]);  // stops the first name
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(p.soundNamesSince(before), (std::vector<std::string>{nameOf(1), nameOf(2)}));
    EXPECT_EQ(buttons[2]->CurrentChildIndex(), 1u);
    const float length1 = p.clipLength(static_cast<std::size_t>(p.game->shownVariant(1)) + 1);
    const float length2 = p.clipLength(static_cast<std::size_t>(p.game->shownVariant(2)) + 1);
    p.advance(length1 - 2 * kFrame);
    p.advance(4 * kFrame);
    EXPECT_EQ(buttons[1]->CurrentChildIndex(), 0u);  // its name's length after its press
    p.advance(std::max(0.0f, length2 - length1));
    EXPECT_EQ(buttons[2]->CurrentChildIndex(), 0u);
    EXPECT_EQ(buttons[0]->CurrentChildIndex(), 0u);

    // The right pick puts the buttons away.
    const auto plane = p.slotShowing("Avionul");
    ASSERT_TRUE(plane);
    p.clickSlot(*plane);
    for (auto& b : buttons) EXPECT_FALSE(b->sceneObject().activeSelf());
}

// What would stall a game: reported by the checker with file, object and field, once each; and
// the running game logs the same and does not start.
TEST(PresentedAnswerContent, FaultsThatWouldStallAGameAreReportedOnceAndTheGameDoesNotStart) {
    platform::testing::ScratchFolder scratch;
    const std::filesystem::path dir = scratch.path() / "product";
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources/voices");
    std::filesystem::create_directories(dir / "resources/pics");
    const auto demo = platform::testing::Harness::sourceDir() / "content/demo/resources";
    for (const char* clip : {"q_fruit", "n_apple", "n_pear"})
        std::filesystem::copy_file(demo / "voices/present" / (std::string(clip) + ".ogg"), dir / "resources/voices" / (std::string(clip) + ".ogg"));
    for (const char* pic : {"apple", "pear", "banana", "listen"})
        std::filesystem::copy_file(demo / "games/present" / (std::string(pic) + ".png"), dir / "resources/pics" / (std::string(pic) + ".png"));
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "broken"})";
    std::ofstream(dir / "scenes/GameOutro.json") << R"({"objects": [{"name": "O", "components": [{"type": "GameOutro"}]}]})";
    std::ofstream(dir / "scenes/cap4game2.json") << R"({"objects": []})";
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/Plain.json") << R"({"objects": [{"name": "Plain", "components": []}]})";
    // Slots of two variants (apple, pear) unless a slot says otherwise.
    auto slot = [](const std::string& id, const std::vector<std::string>& pictures) {
        std::string objects, children;
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            std::string v = id + "v" + std::to_string(k);
            objects += R"(, {"id": ")" + v + R"(", "name": ")" + pictures[k] + R"(", "parent": "#)" + id +
                       R"(", "components": [{"type": "SpriteRenderer", "sprite": "pics/)" + pictures[k] + R"("}]})";
            children += std::string(k ? ", " : "") + "\"#" + v + "\"";
        }
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [{"type": "ObjectSequence", "children": [)" +
               children + R"(]}, {"type": "BoxCollider2D", "size": [1, 1]}]})" + objects;
    };
    const std::string two = R"("answersFX": ["voices/q_fruit", "voices/n_apple", "voices/n_pear"])";
    std::ofstream(dir / "scenes/broken.json")
        << "{\"objects\": [" << slot("a", {"apple", "pear"}) << ", " << slot("b", {"apple", "pear"}) << ", "
        << slot("c", {"pear", "apple"}) << ", " << slot("d", {"apple", "pear", "banana"}) << ", "
        << slot("l", {"listen"}) << R"(,
      {"id": "names", "name": "Names", "components": [{"type": "InteractivitateCap2Game1", "answers": ["#a", "#b"],
        "answersFX": ["voices/q_fruit", "voices/n_apple"], "correctIndexes": [0]}]},
      {"id": "differ", "name": "Differ", "components": [{"type": "InteractivitateCap2Game1", "answers": ["#a", "#c"], )" << two << R"(,
        "correctIndexes": [1]}]},
      {"id": "unshown", "name": "Unshown", "components": [{"type": "InteractivitateCap7Game1", "answers": ["#d", "#d"],
        "answersFX": ["voices/q_fruit", "voices/n_apple", "voices/n_pear", "voices/n_pear"], "correctIndexes": 2}]},
      {"id": "wrongs", "name": "Wrongs", "components": [{"type": "InteractivitateCap4Game1", "answers": ["#d", "#d", "#d"],
        "answersFX": ["voices/q_fruit", "voices/n_apple", "voices/n_pear", "voices/n_pear"], "correctIndex": 2,
        "wrongIndexes": [2]}]},
      {"id": "nostars", "name": "NoStars", "components": [{"type": "InteractivitateCap1Game1", "answers": ["#a", "#b"], )" << two << R"(,
        "correctIndexes": [0]}]},
      {"id": "levels", "name": "Levels", "components": [{"type": "InteractivitateCap7Game2", "answers": ["#a", "#b"], )" << two << R"(,
        "correctIndexes": [0], "toAsk": 2}]},
      {"id": "listen", "name": "Listen", "components": [{"type": "InteractivitateCap3Game1", "answers": ["#a", "#b"], )" << two << R"(,
        "correctIndex": 1, "listenButtons": ["#l"], "starFX": "@Plain"}]}
    ]})";

    auto r = platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    const std::string out = r.out + r.err;
    const std::string f = "scenes/broken.json: error: object '";
    const std::string w = "scenes/broken.json: warning: object '";
    const std::string lines[] = {
        f + "names': field 'components[0].InteractivitateCap2Game1.answersFX': 2 clips, but the question and the names of "
            "variants 0 to 1 need 3: a picture would be presented without its name",
        f + "names': field 'components[0].InteractivitateCap2Game1.NextLevel': the game's outro opens the scene "
            "\"cap2game2\", but there is none (looked for scenes/cap2game2.json)",
        f + "differ': field 'components[0].InteractivitateCap2Game1.answers[1]': shows 2 variants (pear, apple) where "
            "answers[0] shows 2 variants (apple, pear): every slot needs the same variants in the same order",
        f + "unshown': field 'components[0].InteractivitateCap7Game1.correctIndexes': 2 is a variant no slot can show "
            "(the deal shows the variants 0 to 1): the game cannot be won",
        f + "wrongs': field 'components[0].InteractivitateCap4Game1.wrongIndexes': 1 wrong variants for the 2 slots "
            "beside the right one: the deal would run out of them",
        f + "wrongs': field 'components[0].InteractivitateCap4Game1.wrongIndexes[0]': 2 is the right variant "
            "(correctIndex): a right picture would be dealt as a wrong one",
        f + "levels': field 'components[0].InteractivitateCap7Game2.toAsk': 2 levels need 4 variants, but the slots hold 2: "
            "level 2 would have no pictures",
        f + "listen': field 'components[0].InteractivitateCap3Game1.listenButtons': 1 listen buttons for 2 slots: each "
            "slot needs one",
        f + "listen': field 'components[0].InteractivitateCap3Game1.listenButtons[0]': 1 looks: a listen button needs two "
            "(0 idle, 1 playing)",
        w + "listen': field 'components[0].InteractivitateCap3Game1.starFX': the star burst @Plain has "
            "no ParticleSystemCleaner, so its end cannot be told: the game ends at once, without stars",
        w + "nostars': field 'components[0].InteractivitateCap1Game1.starFX': no star burst: the right "
            "answer ends the game without one",
    };
    for (const std::string& line : lines) {
        std::size_t at = out.find(line), times = 0;
        for (; at != std::string::npos; at = out.find(line, at + 1)) ++times;
        EXPECT_EQ(times, 1u) << line << "\n" << out;
    }
    // The right game with sound content is not reported.
    EXPECT_EQ(out.find("Wrongs': field 'components[0].InteractivitateCap4Game1.NextLevel"), std::string::npos) << out;

    // At run time: the same, and nothing is presented.
    platform::testing::Harness h({.product = dir});
    h.loadScene("broken");
    h.advance(3);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "InteractivitateCap2Game1 on Names: field 'answersFX': 2 clips, but "
                                                  "the question and the names of variants 0 to 1 need 3"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "InteractivitateCap2Game1 on Names does not start"));
    EXPECT_EQ(h.log().count(LogLevel::Error, " does not start: its content would stall or break it."), 7u);
    for (auto* g : platform::Engine::current().objects())
        if (auto* game = g->getComponent<PresentedAnswerGame>()) {
            EXPECT_FALSE(game->canClick) << g->name();
            EXPECT_FALSE(game->sManager) << g->name();
        }
}
