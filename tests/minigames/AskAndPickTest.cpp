// The ask-and-pick games played through the pointer on the game clock: the question, the slots
// appearing and named one by one, wrong picks greying only their slot, the right pick's flight
// and star burst, the end through the outro; content that cannot be played is refused at start
// and reported by `magazine --check`.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "minigames/GameOutro.h"
#include "minigames/askandpick/DungeonInteractivityGame.h"
#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "minigames/askandpick/LocalizationInteractivityGame.h"
#include "minigames/askandpick/PilotInteractivityGame.h"
#include "minigames/askandpick/VikingInteractivityGame.h"
#include "platform/audio/AudioFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteEffects.h"
#include "support/CommandRunner.h"
#include "support/Harness.h"
#include "support/ScratchFolder.h"
#include "platform/time/Time.h"
#include "sound/AudibleSound.h"
#include "sound/SoundClip.h"
#include "sound/SoundLayer.h"
#include "sound/SoundManager.h"

using platform::LogLevel;
using platform::SceneObject;
namespace fs = std::filesystem;

namespace {

// Ties the type name used in the scene text to the rules of that game, so one test body can play
// the whole family and take the right pictures and the next level from the rules.
struct Member {
    const char* type;
    const AskAndPickRules& rules;
    int variants;  // how many the test scene gives each of its four slots
};

// Tests pick members by position: index 0 is the first game and index 4 is Pilot, so a new entry
// belongs at the end. With 4 variants the four slots show the full set; with 5 or 6 some variants
// stay out of a deal.
const Member kMembers[] = {
    {"InteractivityCap1Game2", InteractivityCap1Game2::memberRules(), 5},
    {"LocalizationInteractivityGame", LocalizationInteractivityGame::memberRules(), 6},
    {"VikingInteractivityGame", VikingInteractivityGame::memberRules(), 5},
    {"DungeonInteractivityGame", DungeonInteractivityGame::memberRules(), 4},
    {"PilotInteractivityGame", PilotInteractivityGame::memberRules(), 4},
};
// The seed decides which variants are dealt and to which slots, so several seeds give the tests
// different deals to play.
const std::uint64_t kSeeds[] = {1, 2, 5, 11};
constexpr int kSlots = 4;

// Makes silence of the wanted length: the vector is filled with zeros, two for each tick of the
// sample rate, so 1.0 s takes 2 * kAudioSampleRate values. The name is what the tests recognise
// the sound by later.
std::shared_ptr<const platform::AudioClip> clip(const std::string& name, double seconds) {
    return std::make_shared<const platform::AudioClip>(
        name, std::vector<float>(static_cast<std::size_t>(2 * seconds * platform::kAudioSampleRate)));
}

// Four slots in a row, each an object sequence of `variants` pictures named V0, V1, ...; the
// slots start shrunk to nothing, as the demo's do.
std::string sceneText(const std::string& type, int variants, int slots = kSlots,
                      int otherVariantsOnLastSlot = 0) {
    std::string objects =
        R"({"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5.4}]})";
    std::string refs;
    for (int i = 0; i < slots; ++i) {
        const std::string id = "s" + std::to_string(i);
        // Extra variants go to the last slot alone, which gives a scene whose slots do not match.
        const int count = i == slots - 1 ? variants + otherVariantsOnLastSlot : variants;
        std::string children;
        for (int k = 0; k < count; ++k) {
            // The ids written here have to agree with those of the picture objects below, such as
            // "#s0v1" for variant 1 of the first slot, and their order in the list is the variant
            // number.
            children += std::string(k ? ", " : "") + "\"#" + id + "v" + std::to_string(k) + "\"";
            objects += ",\n{\"id\": \"" + id + "v" + std::to_string(k) + "\", \"name\": \"V" +
                       std::to_string(k) + "\", \"parent\": \"#" + id +
                       "\", \"components\": [{\"type\": \"SpriteRenderer\"}]}";
        }
        // The slots stand 4 units apart at x = -6, -2, 2 and 6, so their colliders, 3 units wide
        // at full size, do not overlap and a click meets one slot. The text of the collider is
        // searched for by withoutFirstCollider and must stay the same in both places.
        objects += ",\n{\"id\": \"" + id + "\", \"name\": \"Slot" + std::to_string(i) +
                   "\", \"position\": [" + std::to_string(-6 + 4 * i) +
                   ", -1, 0], \"scale\": [0, 0, 1], \"components\": [{\"type\": \"BoxCollider2D\", \"size\": "
                   "[3, 3]}, "
                   "{\"type\": \"ObjectSequence\", \"children\": [" +
                   children + "]}]}";
        refs += std::string(i ? ", " : "") + "\"#" + id + "/ObjectSequence\"";
    }
    objects += ",\n{\"id\": \"game\", \"name\": \"Game\", \"components\": [{\"type\": \"" + type +
               "\", \"starsFX\": \"@Stars\", \"ObjSequence\": [" + refs + "]}]}";
    return "{\"objects\": [" + objects + "]}";
}

// Works on its own copy of the text. The piece cut out includes the comma behind it, so the JSON
// stays valid, and the first match belongs to slot 0. If the text is not found, replace throws
// std::out_of_range.
std::string withoutFirstCollider(std::string scene) {
    const std::string box = R"({"type": "BoxCollider2D", "size": [3, 3]}, )";
    return scene.replace(scene.find(box), box.size(), "");
}

// A sound by name and by the layer it played on; the layer separates spoken names (VOICE) from
// pick effects (SFX).
struct Played {
    std::string name, layer;
};

// A product with the scenes the games go on to, the outro and a short star burst.
struct AskAndPick {
    // Declared before the product path, which is built from the harness's data folder: members are
    // initialized in the order of their declaration.
    platform::testing::Harness h;
    fs::path product = h.dataDir() / "product";
    InteractivityCap1Game2* game = nullptr;
    // Keeps the sounds themselves and not only their names. While they are held, a later sound
    // cannot get the address of an earlier one and be mistaken for it.
    std::vector<std::shared_ptr<VetraUtils::Sound::AudibleSound>> heard;
    std::vector<Played> played;

    explicit AskAndPick(std::uint64_t seed, std::vector<std::string> missingScenes = {})
        : h({.product = std::nullopt, .seed = seed}) {
        fs::create_directories(product / "scenes");
        fs::create_directories(product / "templates");
        std::ofstream(product / "product.json")
            << R"({"name": "ask", "firstScene": "Interface", "saveFileKey": "t3stK3y1"})";
        for (std::string scene :
             {"Interface", "GameOutro", "cap1game3", "cap10game2", "cap6game2", "cap9game2"}) {
            // Leaves the scene's file out, so a game that goes on to it has nowhere to go.
            if (std::find(missingScenes.begin(), missingScenes.end(), scene) != missingScenes.end()) continue;
            std::string outro =
                scene == "GameOutro" ? R"(, {"name": "Outro", "components": [{"type": "GameOutro"}]})" : "";
            std::ofstream(product / "scenes" / (scene + ".json"))
                << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                      "components": [{"type": "Camera", "orthographicSize": 5.4}]})" +
                       outro + "]}";
        }
        std::ofstream(product / "templates/Stars.json")
            << R"({"objects": [{"id": "b", "name": "Stars", "components": [
            {"type": "ParticleSystem", "duration": 0.3, "looping": false, "startLifetime": 0.5, "rateOverTime": 0,
             "bursts": [{"time": 0, "count": 6}], "maxParticles": 8},
            {"type": "ParticleSystemCleaner"}]}]})";
        // Comes last, because loading reads the files written above.
        h.engine().scenes().setProduct(platform::Product::load(product));
    }

    // Builds the game's scene and gives it its sounds: a 1 s question, names of 0.3 s + 0.1 s per
    // variant (or all of 0.5 s), and the two effects; the game starts in the next frame.
    void open(const std::string& text, int clips, bool sameLengths = false) {
        h.loadSceneText("cap1game2", text);
        game = platform::findObjectByName("Game")->getComponent<InteractivityCap1Game2>();
        // ASSERT leaves this function only, not the calling test, so a test may go on with no
        // game; frame() therefore checks the pointer.
        ASSERT_NE(game, nullptr);
        // The clip's number is the variant it names: "name2" belongs to variant 2, which
        // expectPresented relies on. Differing lengths run 0.3 s, 0.4 s, 0.5 s and so on; equal
        // ones take the choice of variants out of the total time.
        for (int k = 0; k < clips; ++k)
            game->Clips.push_back(clip("name" + std::to_string(k), sameLengths ? 0.5 : 0.3 + 0.1 * k));
        game->AskClip = clip("ask", 1.0);
        game->GoodFX = clip("good", 0.4);
        game->BadFX = clip("bad", 0.4);
    }
    // As many name clips as variants, so no picture lacks its name.
    void open(const Member& m) { open(sceneText(m.type, m.variants), m.variants); }

    // Steps a frame and notes every sound that started in it.
    void frame() {
        h.step();
        // Before the game has its sound manager there is nothing to listen to, yet the frame has
        // still been stepped.
        if (!game || !game->sManager) return;
        for (auto& s : game->sManager->getAudibleSounds())
            if (std::find(heard.begin(), heard.end(), s) == heard.end()) {
                heard.push_back(s);
                played.push_back({s->Name(), s->Sound()->ParentLayer()->Name()});
            }
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += h.frameDelta()) frame();
    }
    // The condition is tested before each frame and once more after the last, so one that comes
    // true in the final frame still counts.
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        for (double t = 0; t < seconds; t += h.frameDelta()) {
            if (condition()) return true;
            frame();
        }
        return condition();
    }
    // A press and release over the slot where it stands.
    void clickSlot(int i) {
        // The camera shows 2 * 5.4 = 10.8 units of height on 1080 pixels, that is 100 pixels to a
        // unit, with the world's origin at pixel (960, 540). Slot 0 at (-6, -1) is clicked at
        // (360, 440). The position is read anew each time, so a card that has flown to the centre
        // is clicked there.
        auto p = game->ObjSequence[i]->transform().position();
        h.click(960 + 100 * p.x, 540 + 100 * p.y);
        // Goes through frame() and not h.step(), so an effect started by the click is noted in
        // `played`.
        frame();
    }
    // The index of the child on show is the variant number, the same number the rules and the name
    // clips use.
    int shown(int slot) const { return static_cast<int>(game->ObjSequence[slot]->CurrentChildIndex()); }
    SceneObject& picture(int slot) const { return *game->ObjSequence[slot]->CurrentChild(); }
    // A slot answers clicks through its collider, so this reads whether that is enabled. It needs
    // a slot that has one.
    bool clickable(int slot) const {
        return game->ObjSequence[slot]->sceneObject().getComponent<platform::BoxCollider2D>()->enabled();
    }
    std::vector<std::string> layerSounds(const std::string& layer) const {
        std::vector<std::string> out;
        for (auto& p : played)
            if (p.layer == layer) out.push_back(p.name);
        return out;
    }
    // The rules may list more than one right variant, as Pilot's do, so the slot's variant is
    // looked up among them.
    bool rightSlot(int slot, const Member& m) const {
        auto& r = m.rules.correctVariants;
        return std::find(r.begin(), r.end(), shown(slot)) != r.end();
    }
    // Stops at the last slot even when none is right, so the result is a valid index in any case.
    // That it is a right slot follows from expectPresented, which requires at least one.
    int firstRightSlot(const Member& m) const {
        int slot = 0;
        while (slot + 1 < kSlots && !rightSlot(slot, m)) ++slot;
        return slot;
    }
    std::string dump() {
        std::string out;
        for (auto& l : h.log().lines()) out += "\n  " + l.text;
        return out;
    }
    // The presentation is over: the question, then each slot's picture named in slot order.
    void expectPresented(const Member& m) {
        // Both conditions are needed: the game must have started, and clicks must be open, which
        // happens once the last name has been spoken.
        ASSERT_TRUE(runUntil([&] { return game->started() && game->canClick; }, 30)) << dump();
        std::vector<std::string> voices{"ask"};
        std::set<int> distinct;
        // The slot holding variant 2, or -1 when none does, which the first of the two checks on
        // it catches.
        int placed = -1;
        for (int i = 0; i < kSlots; ++i) {
            voices.push_back("name" + std::to_string(shown(i)));
            distinct.insert(shown(i));
            if (shown(i) == 2) placed = i;
            EXPECT_TRUE(picture(i).activeInHierarchy());
            // The slots begin at scale 0, so a scale of 1 shows that this one has finished
            // appearing.
            EXPECT_EQ(game->ObjSequence[i]->transform().localScale().x, 1.0f);
        }
        EXPECT_EQ(layerSounds("VOICE"), voices);
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kSlots))
            << "each slot shows a variant of its own";
        EXPECT_GE(placed, 0) << "variant 2 is always dealt";
        EXPECT_LT(placed, kSlots - 1) << "variant 2 is never on the last slot";
        int right = 0;
        for (int i = 0; i < kSlots; ++i) right += rightSlot(i, m);
        EXPECT_GE(right, 1) << "a right picture is on screen";
        EXPECT_TRUE(layerSounds("SFX").empty());
    }
    // Picks the slot and follows the flight, the stars and the outro.
    void expectWonWith(int slot, const Member& m) {
        // Wrong picks made earlier have left their own effects in the list, so the right pick is
        // measured by the increase of one.
        const std::size_t sfx = layerSounds("SFX").size();
        clickSlot(slot);
        ASSERT_EQ(layerSounds("SFX").size(), sfx + 1);
        EXPECT_EQ(layerSounds("SFX").back(), "good");
        EXPECT_FALSE(game->canClick);
        // The right pick clears the other slots from the screen at once and leaves the chosen one,
        // in colour, for the flight.
        for (int i = 0; i < kSlots; ++i)
            EXPECT_EQ(game->ObjSequence[i]->sceneObject().activeSelf(), i == slot) << "slot " << i;
        EXPECT_FALSE(platform::SpriteEffects::hasGrayscale(picture(slot)));
        // Long enough for the flight to end, so the card must stand exactly at the centre and the
        // stars must already be there.
        run(0.55);
        EXPECT_EQ(game->ObjSequence[slot]->transform().position(), (platform::Vec3{0, 0, 0}));
        EXPECT_EQ(h.log().count(LogLevel::Info, "END GOOD!"), 1u);
        SceneObject* stars = platform::findObjectByName("Stars");
        ASSERT_NE(stars, nullptr) << "the star burst plays at the centre";
        EXPECT_EQ(stars->transform().position(), (platform::Vec3{0, 0, 0}));
        EXPECT_FALSE(game->isDead()) << "the game ends when the stars are over";
        // The picked card answers no more while the stars play.
        clickSlot(slot);
        EXPECT_EQ(layerSounds("SFX").size(), sfx + 1);
        EXPECT_EQ(h.log().count(LogLevel::Info, "END GOOD!"), 1u);
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "GameOutro"; }, 200))
            << dump();
        // The outro learns from this shared value which scene to open, so it must hold the next
        // level of the member just played.
        EXPECT_EQ(GameOutro::NextLevel.get(), m.rules.nextLevel);
        // The warning would mean that the game was ended twice, for example once by the pick and
        // once more by the stars.
        EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Cannot call die more than 1 time!!!"));
    }
};

// Every member at every seed, its question asked and its slots presented, then `play`.
void forEveryDeal(const std::function<void(AskAndPick&, const Member&)>& play) {
    // Five members at four seeds make 20 games, each in a harness of its own, so no sounds, log
    // lines or greyed slots carry over from one deal to the next.
    for (const Member& m : kMembers)
        for (std::uint64_t seed : kSeeds) {
            SCOPED_TRACE(std::string(m.type) + " seed " + std::to_string(seed));
            AskAndPick g(seed);
            g.open(m);
            g.expectPresented(m);
            play(g, m);
        }
}

}  // namespace

TEST(AskAndPick, EveryMemberWonWithTheRightPictureAtOnce) {
    forEveryDeal([](AskAndPick& g, const Member& m) {
        g.expectWonWith(g.firstRightSlot(m), m);
        EXPECT_EQ(g.h.log().count(LogLevel::Info, "Bad!"), 0u);
    });
}

TEST(AskAndPick, WrongPicksGreyOnlyTheirSlotUntilOnlyTheRightOneIsLeft) {
    forEveryDeal([](AskAndPick& g, const Member& m) {
        // Pilot has two right pictures on screen with four variants: the first one is kept.
        const int right = g.firstRightSlot(m);
        // Grows with each wrong pick and serves as the expected state too: its size is the number
        // of "bad" effects and "Bad!" lines, and its members are the slots that must be grey.
        std::set<int> greyed;
        for (int i = 0; i < kSlots; ++i) {
            if (g.rightSlot(i, m)) continue;
            g.clickSlot(i);
            greyed.insert(i);
            EXPECT_EQ(g.layerSounds("SFX").size(), greyed.size());
            EXPECT_EQ(g.layerSounds("SFX").back(), "bad");
            // Looks at all four slots after each pick, so greying a neighbour by mistake is caught
            // as well as failing to grey the slot picked.
            for (int k = 0; k < kSlots; ++k) {
                EXPECT_EQ(platform::SpriteEffects::hasGrayscale(g.picture(k)), greyed.count(k) == 1) << k;
                EXPECT_EQ(g.clickable(k), greyed.count(k) == 0) << k;
            }
            EXPECT_TRUE(g.game->canClick);
            // A greyed slot no longer answers.
            g.clickSlot(i);
            // The second click on the same slot adds no line, so the count still equals the number
            // of different slots picked.
            EXPECT_EQ(g.h.log().count(LogLevel::Info, "Bad!"), greyed.size());
            g.run(0.2);
        }
        // Guards the loop itself: a deal without a wrong picture would have checked nothing above.
        EXPECT_GE(greyed.size(), 1u);
        // After the wrong picks the right slot must win just as it does at the first try, with one
        // further effect.
        g.expectWonWith(right, m);
    });
}

TEST(AskAndPick, ClicksWhileTheQuestionIsAskedAreIgnored) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.type);
        AskAndPick g(3);
        g.open(m);
        // The first slot has appeared and is being named while the others are still to come.
        ASSERT_TRUE(g.runUntil([&] { return g.layerSounds("VOICE").size() == 2; }, 10)) << g.dump();
        // The shortest name lasts 0.3 s, so 0.1 s later the first slot is still being named.
        g.run(0.1);
        EXPECT_FALSE(g.game->canClick);
        const int shownFirst = g.shown(0);
        // Clicked twice with a pause between, on the one slot that is already visible: neither an
        // effect, nor grey, nor a change of picture may follow.
        g.clickSlot(0);
        g.run(0.1);
        g.clickSlot(0);
        EXPECT_TRUE(g.layerSounds("SFX").empty());
        EXPECT_FALSE(platform::SpriteEffects::hasGrayscale(g.picture(0)));
        EXPECT_EQ(g.shown(0), shownFirst);
        EXPECT_EQ(g.h.log().count(LogLevel::Info, "Bad!"), 0u);
        // The presentation goes on undisturbed and the game is then played as usual.
        g.expectPresented(m);
        g.expectWonWith(g.firstRightSlot(m), m);
    }
}

TEST(AskAndPick, VariantTwoGoesOnEverySlotButTheLastOverManyDeals) {
    // Forty deals of the first game: variant 2 lands on each of the first three slots and never
    // on the fourth.
    std::set<int> slots;
    // Each seed gets a fresh game, and only the presentation is played, since the deal is settled
    // by then. The comparison of sets below checks both halves of the rule at once: the first
    // three slots are reached, and the last is not.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        AskAndPick g(seed);
        g.open(kMembers[0]);
        ASSERT_TRUE(g.runUntil([&] { return g.game->started() && g.game->canClick; }, 30));
        for (int i = 0; i < kSlots; ++i)
            if (g.shown(i) == 2) slots.insert(i);
    }
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2}));
}

TEST(AskAndPick, PilotEndsWithEitherOfItsTwoRightPictures) {
    const Member& pilot = kMembers[4];
    // Both rounds use seed 7 and so meet the same deal; only the picture picked differs.
    for (int right : {0, 2}) {
        SCOPED_TRACE("variant " + std::to_string(right));
        AskAndPick g(7);
        g.open(pilot);
        g.expectPresented(pilot);
        int slot = 0;
        while (g.shown(slot) != right) ++slot;  // four variants on four slots: both are there
        g.expectWonWith(slot, pilot);
    }
}

TEST(AskAndPick, VikingLetsEveryNameSinkInASecondLonger) {
    // Names of one length: the Viking game's presentation takes 1 s more after the question and
    // after each of the four names than the first game's.
    auto presentation = [](const char* type) {
        // Same seed and names of 0.5 s throughout, whichever variants are dealt, so the difference
        // in time comes from the member's own pauses.
        AskAndPick g(4);
        g.open(sceneText(type, 5), 5, true);
        // Taken before the first frame, because the game starts in the next one.
        const double start = platform::Time::get().time();
        EXPECT_TRUE(g.runUntil([&] { return g.game->started() && g.game->canClick; }, 30));
        return platform::Time::get().time() - start;
    };
    const double plain = presentation("InteractivityCap1Game2"),
                 viking = presentation("VikingInteractivityGame");
    // One pause after the question and four after the names make 5 * 1 s. The tolerance leaves
    // room for rounding to whole frames.
    EXPECT_NEAR(viking - plain, 5.0, 0.05);
}

TEST(AskAndPick, ContentThatCannotBePlayedIsReportedAndTheGameDoesNotStart) {
    // One scene with a single fault. `logged` is a part of the expected error, where slots are
    // counted from 1 in the words and from 0 in the field path: ObjSequence[3] is slot 4.
    struct Case {
        const char* what;
        std::string scene;
        int clips;
        std::vector<std::string> missingScenes;
        std::string logged;
    };
    // The clip count is kept in step with the variants except where the clips are the fault, so no
    // second complaint hides the first. With a single slot, variant 2 takes the only place, which
    // is why a right picture of variant 0 can never come up there.
    const Case cases[] = {
        {"too few variants",
         sceneText("InteractivityCap1Game2", 3),
         3,
         {},
         "field 'ObjSequence': 3 picture variants for 4 slots: the deal needs at least 4"},
        {"a variant without its name",
         sceneText("InteractivityCap1Game2", 5),
         4,
         {},
         "field 'Clips': no name clip for variant 4 (\"V4\")"},
        {"a right picture no slot has",
         sceneText("VikingInteractivityGame", 4),
         4,
         {},
         "field 'ObjSequence': the right picture is variant 4, but the slots have variants 0 to 3"},
        {"a right picture one slot cannot show",
         sceneText("DungeonInteractivityGame", 4, 1),
         4,
         {},
         "field 'ObjSequence': the right picture is variant 0, but a single slot only ever shows variant 2"},
        {"slots that differ",
         sceneText("PilotInteractivityGame", 4, kSlots, 1),
         4,
         {},
         "field 'ObjSequence[3]': slot 4 has 5 variants, slot 1 has 4"},
        {"a slot that cannot be picked",
         withoutFirstCollider(sceneText("InteractivityCap1Game2", 5)),
         5,
         {},
         "field 'ObjSequence[0]': slot 1 has no BoxCollider2D on its object: it cannot be picked"},
        {"a next scene that is not there",
         sceneText("PilotInteractivityGame", 4),
         4,
         {"cap9game2"},
         "field 'NextLevel': the game goes on to \"cap9game2\", but the outro would open no scene "
         "\"cap9game2\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AskAndPick g(1, c.missingScenes);
        g.open(c.scene, c.clips);
        // Far longer than the 1 s question, so a game that had started would have been heard by
        // now.
        g.run(12);
        EXPECT_TRUE(g.h.log().contains(LogLevel::Error, c.logged)) << g.dump();
        EXPECT_TRUE(
            g.h.log().contains(LogLevel::Error, "the game does not start until its content is mended"));
        EXPECT_FALSE(g.game->started());
        EXPECT_FALSE(g.game->canClick);
        EXPECT_TRUE(g.played.empty()) << "not even the question is asked";
        // A click must not wake the refused game either: the scene stays the same, and the game is
        // neither won nor ended.
        g.clickSlot(0);
        g.run(1);
        EXPECT_EQ(g.h.engine().scenes().activeSceneName(), "cap1game2");
        EXPECT_FALSE(g.game->isDead());
    }
}

TEST(AskAndPickCheck, EachFaultIsReportedOnceWithFileObjectAndField) {
    platform::testing::ScratchFolder scratch;
    const fs::path dir = scratch.path() / "product";
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "product.json") << R"({"name": "t", "firstScene": "cap1game2"})";
    // One game per fault, each otherwise sound; the scenes the other games go on to exist.
    auto slot = [](const std::string& id, std::vector<std::string> sprites) {
        std::string children, objects;
        // Writes one picture object for each name. The name is what a report quotes for a variant,
        // so it is what tells the slots' pictures apart.
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            const std::string child = id + "v" + std::to_string(k);
            children += std::string(k ? ", " : "") + "\"#" + child + "\"";
            objects += ", {\"id\": \"" + child + "\", \"name\": \"" + sprites[k] + "\", \"parent\": \"#" +
                       id + "\", \"components\": [{\"type\": \"SpriteRenderer\"}]}";
        }
        return "{\"id\": \"" + id + "\", \"name\": \"" + id +
               "\", \"components\": [{\"type\": \"BoxCollider2D\", \"size\": [2, 2]}, {\"type\": "
               "\"ObjectSequence\", "
               "\"children\": [" +
               children + "]}]}" + objects;
    };
    // The place in this list is the variant number: "Mar" is 0 and "Lamaie" is 3, which the
    // expected messages below quote.
    const std::vector<std::string> four{"Mar", "Para", "Pruna", "Lamaie"};
    auto game = [](const std::string& id, const std::string& type, std::vector<std::string> slots,
                   int clips) {
        std::string refs, names;
        for (std::size_t i = 0; i < slots.size(); ++i)
            refs += std::string(i ? ", " : "") + "\"#" + slots[i] + "/ObjectSequence\"";
        // The same sound stands for each name, because the fault under test is the number of clips
        // and not what they say.
        for (int k = 0; k < clips; ++k) names += std::string(k ? ", " : "") + "\"sounds/click\"";
        return "{\"id\": \"" + id + "\", \"name\": \"" + id + "\", \"components\": [{\"type\": \"" + type +
               "\", \"AskClip\": \"sounds/click\", \"GoodFX\": \"sounds/click\", \"BadFX\": "
               "\"sounds/click\", "
               "\"starsFX\": \"@Stars\", \"Clips\": [" +
               names + "], \"ObjSequence\": [" + refs + "]}]}";
    };
    // Slot "odd" has four variants like the others but another picture at variant 2, so counting
    // alone would not find it. Slot "short" lacks the fourth variant.
    std::string objects = slot("a0", four) + ", " + slot("a1", four) + ", " + slot("a2", four) + ", " +
                          slot("odd", {"Mar", "Para", "Ceapa", "Lamaie"}) + ", " +
                          slot("short", {"Mar", "Para", "Pruna"});
    std::string bare = slot("bare", four);
    // Must match the collider text that the slot function writes, including the comma and space
    // behind it, or find would fail and replace would throw.
    const std::string box = R"({"type": "BoxCollider2D", "size": [2, 2]}, )";
    objects += ", " + bare.replace(bare.find(box), box.size(), "");
    // The control without a fault, which the last check expects to be absent from the report.
    objects += ", " + game("fine", "InteractivityCap1Game2", {"a0", "a1", "a2"}, 4);
    // Lists the same slot four times: that makes four slots with three variants and avoids a
    // second fault of slots that differ.
    objects += ", " + game("few", "InteractivityCap1Game2", {"short", "short", "short", "short"}, 3);
    objects += ", " + game("silent", "DungeonInteractivityGame", {"a0", "a1"}, 3);
    // The right picture of this game is variant 4, while its slots end at variant 3.
    objects += ", " + game("unwinnable", "VikingInteractivityGame", {"a0", "a1", "a2"}, 4);
    objects += ", " + game("mixed", "PilotInteractivityGame", {"a0", "odd"}, 4);
    objects += ", " + game("nowhere", "LocalizationInteractivityGame", {"a0", "a1"}, 4);
    objects += ", " + game("unclickable", "InteractivityCap1Game2", {"a0", "bare", "a2"}, 4);
    std::ofstream(dir / "scenes/cap1game2.json") << "{\"objects\": [" + objects + "]}";
    // Leaves out cap10game2, the next level of "nowhere"; the scenes the other games go on to are
    // written, so they do not draw the same error.
    for (const char* scene : {"cap1game3", "cap6game2", "cap9game2", "GameOutro"})
        std::ofstream(dir / "scenes" / (std::string(scene) + ".json"))
            << R"({"objects": [{"name": "O", "components": [{"type": "GameOutro"}]}]})";
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "resources/sounds");
    // The clips named above have to be found, or each game would be reported for its sounds as
    // well.
    fs::copy_file(platform::testing::Harness::sourceDir() / "content/demo/resources/sounds/click.ogg",
                  dir / "resources/sounds/click.ogg");
    std::ofstream(dir / "templates/Stars.json") << R"({"objects": [{"name": "Stars", "components": [
        {"type": "ParticleSystem", "duration": 0.3, "looping": false, "startLifetime": 0.5, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 6}]}, {"type": "ParticleSystemCleaner"}]}]})";

    // Runs the real program on the folder, so the report is read as a user would see it; one fault
    // is enough for an exit code of 1.
    auto r =
        platform::testing::runWithoutDisplay(MAGAZINE_BINARY, {"--check", "--content", dir.string()}, {});
    EXPECT_EQ(r.exitCode, 1);
    // Both streams are joined, so the checks do not depend on which one carries the report.
    const std::string out = r.out + r.err;
    // Counts the occurrences instead of asking whether there is one, since a fault reported twice
    // must fail too.
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
        return n;
    };
    // The start shared by the expected lines. The object's name follows directly, so file + "few'"
    // counts each error on that object, whichever field it concerns.
    const std::string file = "scenes/cap1game2.json: error: object '";
    for (const std::string& line :
         {file +
              "few': field 'components[0].InteractivityCap1Game2.ObjSequence': 3 picture variants for 4 "
              "slots: "
              "the deal needs at least 4 (a variant of its own on every slot, and variant 2 is always dealt)",
          file + "silent': field 'components[0].DungeonInteractivityGame.Clips': no name clip for variant 3 "
                 "(\"Lamaie\"): every picture a slot shows is named aloud",
          file +
              "unwinnable': field 'components[0].VikingInteractivityGame.ObjSequence': the right picture is "
              "variant 4, but the slots have variants 0 to 3: the game cannot be won",
          file + "mixed': field 'components[0].PilotInteractivityGame.ObjSequence[1]': variant 2 of slot 2 "
                 "shows "
                 "\"Ceapa\", the same variant of slot 1 shows \"Pruna\": every slot needs the same variants "
                 "in the "
                 "same order",
          file +
              "nowhere': field 'components[0].LocalizationInteractivityGame.NextLevel': the game goes on to "
              "\"cap10game2\", but the outro would open no scene \"cap10game2\" (looked for "
              "scenes/cap10game2.json; "
              "did you mean \"cap1game2\"?)",
          file + "unclickable': field 'components[0].InteractivityCap1Game2.ObjSequence[1]': slot 2 has no "
                 "BoxCollider2D on its object: it cannot be picked"})
        EXPECT_EQ(count(line), 1u) << "expected once: " << line << "\n" << out;
    // Each game carries only its own fault.
    for (const char* object : {"few'", "silent'", "unwinnable'", "mixed'", "nowhere'", "unclickable'"})
        EXPECT_EQ(count(file + object), 1u) << object << "\n" << out;
    EXPECT_EQ(count(file + "fine'"), 0u) << out;
}
