// The question: its checks, its draw of the correct option and distractors, and a child's
// answers in a whole book.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "BookFixture.h"
#include "comicbook/actions/QuestionAction.h"
#include "input/MouseEventSystem.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Texture.h"
#include "sound/AudibleSound.h"

using ComicBook::Actions::QuestionAction;
using comic_test::Book;
using J = nlohmann::ordered_json;

namespace {

// A picture of its own for option i.
std::shared_ptr<const platform::Sprite> picture(int i) {
    // Each call makes a new texture and sprite, and the tests compare sprites by pointer, so two
    // pictures differ even if their colours were equal.
    auto texture = platform::Texture::create(1, 1, {platform::Rgba{static_cast<std::uint8_t>(i * 20), 0, 0, 255}});
    return platform::Sprite::create(texture, {0, 0, 1, 1});
}

// A question built in code: `displays` click areas in a row, each with its display as a child,
// `optionCount` distinct pictures, correct set {1}.
struct Rig {
    // The component belongs to the Question object, so this pointer holds until the destructor
    // destroys that object.
    QuestionAction* q = nullptr;
    // Kept apart from the action's ClickArea list, so that a case which shortens that list still
    // leaves all areas here to be checked and destroyed.
    std::vector<platform::SceneObject*> areas;

    // The rig has to pass the check as built, since each fault case changes it from there. That
    // takes as many click areas as displays, at least as many options as displays, and a correct
    // index within the options: index 1 needs two or more.
    Rig(int displays, int optionCount) {
        auto& host = platform::SceneObject::create("Question");
        q = &host.addComponent<QuestionAction>();
        for (int i = 0; i < displays; ++i) {
            auto& area = platform::SceneObject::create("Area" + std::to_string(i));
            // Three areas stand at x -3, 0 and 3; with boxes 2 wide, a gap of 1 stays between
            // neighbours.
            area.transform().setPosition({static_cast<float>(i * 3 - 3), 0, 0});
            auto& box = area.addComponent<platform::BoxCollider2D>();
            box.size = {2, 2};
            auto& shown = platform::SceneObject::create("Display" + std::to_string(i));
            // The check wants each display on its click area or directly below it.
            shown.transform().setParent(&area.transform());
            q->optionDisplays.emplace_back(shown.addComponent<platform::SpriteRenderer>());
            q->ClickArea.emplace_back(box);
            areas.push_back(&area);
        }
        for (int i = 0; i < optionCount; ++i) q->options.push_back(picture(i));
        q->correctSpriteIndexes = {1};
    }
    // Several rigs are built one after another under the same harness, so each must take its
    // objects with it. The host goes last because q is still read to reach it.
    ~Rig() {
        for (auto* a : areas) platform::destroyImmediate(*a);
        platform::destroyImmediate(q->sceneObject());
    }
    int optionOf(const std::shared_ptr<const platform::Sprite>& s) const {
        for (std::size_t i = 0; i < q->options.size(); ++i)
            if (q->options[i] == s) return static_cast<int>(i);
        // No option has index -1, so a display with a foreign or empty picture fails the
        // comparison with the shown index.
        return -1;
    }
};

}  // namespace

// Each case spoils one thing in a sound rig of three displays and five options and compares the
// whole message. Init is then called on the same rig: after a failed check it must leave no shown
// options, no mouse handling on the areas and no pictures in the displays.
TEST(QuestionAction, TheCheckNamesTheFirstFaultAndInitLaysNothingOutOnIt) {
    platform::testing::Harness h;
    struct Case {
        const char* name;
        std::function<void(Rig&)> change;
        std::string answer;
    };
    const Case cases[] = {
        {"sound", [](Rig&) {}, "ACTION_IS_SANE"},
        {"does not wait", [](Rig& r) { r.q->WaitToFinishBeforeNextAction = false; },
         "This action must not autoforward. User must answer question before he can continue!"},
        {"no options", [](Rig& r) { r.q->options.clear(); }, "SpriteRenderer list and sprite list must be defined!"},
        {"fewer options than displays", [](Rig& r) { r.q->options.resize(2); },
         "Have less options than places to display them. You either need less places to display or more options."},
        {"no correct indexes", [](Rig& r) { r.q->correctSpriteIndexes.clear(); },
         "If there are specific correct sprites correct sprite indexes list must be defined!"},
        {"too few distractors",
         [](Rig& r) {
             // Three options still suffice for three displays, so the earlier check passes. With
             // two of them correct only one distractor is left where two are needed: 2 correct + 2
             // distractors = 4, the minimum named in the message.
             r.q->options.resize(3);
             r.q->correctSpriteIndexes = {0, 2};
         },
         "In order to display 3 options while having only 1 good answer on screen, you most have a minimum of 4 "
         "possible options!"},
        {"correct index past the options", [](Rig& r) { r.q->correctSpriteIndexes = {1, 5}; },
         "Correct sprite index 5 is not an index of the options (0 to 4)!"},
        {"negative correct index", [](Rig& r) { r.q->correctSpriteIndexes = {-1}; },
         "Correct sprite index -1 is not an index of the options (0 to 4)!"},
        {"any correct, no question pictures", [](Rig& r) { r.q->allSpritesCanBeCorrect = true; },
         "You have enabled allSpritesCanBeCorrect, but something is wrong in the Question properties section!"},
        {"any correct, both, no sounds",
         [](Rig& r) {
             r.q->allSpritesCanBeCorrect = true;
             // BOTH needs pictures and sounds; the pictures and their display are filled in here
             // so that the sounds alone are lacking.
             r.q->questionMode = QuestionAction::QuestionMode::BOTH;
             r.q->questionSprites = r.q->options;
             r.q->questionDisplay = r.q->optionDisplays[0];
         },
         "You have enabled allSpritesCanBeCorrect, but something is wrong in the Question properties section!"},
        {"a click area short", [](Rig& r) { r.q->ClickArea.pop_back(); }, "Each display must have a designated click area!"},
        {"display not beside its area",
         [](Rig& r) { r.q->optionDisplays[1]->sceneObject().transform().setParent(&r.areas[0]->transform()); },
         "SpriteRenderers used to display options must be either on/a direct child of the click area!"},
        {"animation without length", [](Rig& r) { r.q->ActionOnBadClick = QuestionAction::ActionOnClick::FADE; },
         "If you want to run an animation when a user answers the question, actionOnClickLength cannot be 0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case keeps one case's change out of the next.
        Rig rig(3, 5);
        c.change(rig);
        EXPECT_EQ(rig.q->SanityCheck(), c.answer);
        rig.q->Init();
        const bool sane = c.answer == "ACTION_IS_SANE";
        EXPECT_EQ(rig.q->shownOptions().size(), sane ? 3u : 0u);
        // This goes over the rig's own areas, so the one taken out of ClickArea is looked at as
        // well.
        for (std::size_t i = 0; i < rig.areas.size(); ++i) {
            EXPECT_EQ(rig.areas[i]->getComponent<MouseEventSystem>() != nullptr, sane);
            if (i < rig.q->optionDisplays.size()) {
                EXPECT_EQ(rig.q->optionDisplays[i]->sprite != nullptr, sane);
            }
        }
    }
}

TEST(QuestionAction, ShowsOneRightPictureAndDistractorsOnlyFromOutsideTheCorrectSetForEverySeed) {
    platform::testing::Harness h;
    // These gather what came up over all the seeds; the comparisons after the loop show that each
    // allowed outcome occurred, while the checks inside show that no seed broke a rule.
    std::set<int> drawnCorrect, distractors, correctPlaces;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // The seed must be set before Init, which draws the correct option, the distractors and
        // their places.
        platform::Random::instance().seed(seed);
        Rig rig(3, 6);
        // With 1 and 3 correct, the options 0, 2, 4 and 5 remain as distractors, and each question
        // takes two of them.
        rig.q->correctSpriteIndexes = {1, 3};
        rig.q->Init();
        const auto& shown = rig.q->shownOptions();
        ASSERT_EQ(shown.size(), 3u);
        ASSERT_EQ(std::set<int>(shown.begin(), shown.end()).size(), 3u);  // no picture twice
        ASSERT_TRUE(rig.q->correctIndex == 1 || rig.q->correctIndex == 3);
        drawnCorrect.insert(rig.q->correctIndex);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            // Entry i of the shown options is the option index whose picture stands in display i.
            EXPECT_EQ(rig.optionOf(rig.q->optionDisplays[i]->sprite), shown[i]);
            if (shown[i] == rig.q->correctIndex) {
                correctPlaces.insert(static_cast<int>(i));
                // The answer is held as the click area's object, not as the display below it.
                EXPECT_EQ(rig.q->correctAnswer.get(), rig.areas[i]);
            } else {
                // The correct option not drawn this time must stay away too: when 1 is asked for,
                // 3 may not stand beside it as a wrong answer.
                ASSERT_NE(shown[i], 1) << "a right picture offered as a wrong one";
                ASSERT_NE(shown[i], 3) << "a right picture offered as a wrong one";
                distractors.insert(shown[i]);
            }
        }
    }
    EXPECT_EQ(drawnCorrect, (std::set<int>{1, 3}));
    EXPECT_EQ(distractors, (std::set<int>{0, 2, 4, 5}));
    EXPECT_EQ(correctPlaces, (std::set<int>{0, 1, 2}));
}

TEST(QuestionAction, TheSameSeedLaysOutTheSameQuestionAndAnyCorrectOptionPosesItsOwnPicture) {
    platform::testing::Harness h;
    std::vector<std::vector<int>> layouts;
    for (int run = 0; run < 2; ++run) {
        // Seeding again inside the loop puts the generator back to the same state, so both runs
        // make the same draws.
        platform::Random::instance().seed(42);
        Rig rig(3, 5);
        rig.q->allSpritesCanBeCorrect = true;
        rig.q->questionMode = QuestionAction::QuestionMode::IMAGE;
        // There is one question picture for each option, at the same index. They are separate
        // sprites from the options, so posing an option's picture instead would be noticed.
        for (int i = 0; i < 5; ++i) rig.q->questionSprites.push_back(picture(10 + i));
        auto& asked = platform::SceneObject::create("Asked");
        rig.q->questionDisplay = &asked.addComponent<platform::SpriteRenderer>();
        rig.q->Init();
        ASSERT_EQ(rig.q->shownOptions().size(), 3u);
        const int correct = rig.q->correctIndex;
        EXPECT_EQ(rig.q->questionDisplay->sprite, rig.q->questionSprites[static_cast<std::size_t>(correct)]);
        EXPECT_EQ(std::count(rig.q->shownOptions().begin(), rig.q->shownOptions().end(), correct), 1);
        std::vector<int> layout = rig.q->shownOptions();
        // The correct index is added at the end, so the comparison covers which option is right as
        // well as where the pictures stand.
        layout.push_back(correct);
        layouts.push_back(layout);
        // The rig's destructor does not know this object, so it is removed here before the next
        // run creates another.
        platform::destroyImmediate(asked);
    }
    EXPECT_EQ(layouts[0], layouts[1]);
}

namespace {

// A book of one slide: an intro, a question of three pictures (the sun is right; a wrong one
// drops away with a sound), and a last action.
J questionBook(int introGroup, int questionGroup) {
    // The fixture supplies the slide with its intro of 0.5 seconds and last action of 0.1; the
    // objects of the question are added to its list below.
    J json = comic_test::book({{{"Intro", introGroup, true, 0.5f}, {"After", 2, true, 0.1f}}});
    auto& objects = json["objects"];
    J areas = J::array(), displays = J::array();
    for (int i = 0; i < 3; ++i) {
        const std::string a = "area" + std::to_string(i), d = "display" + std::to_string(i);
        objects.push_back({{"id", a}, {"name", a}, {"position", {i * 3 - 3, 0, 0}},
                           {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 2}}}}}});
        objects.push_back({{"id", d}, {"name", d}, {"parent", a}, {"components", {{{"type", "SpriteRenderer"}}}}});
        // References are the id with a leading #. Both lists are filled in the same order, so
        // entry i of one belongs to entry i of the other.
        areas.push_back("#" + a);
        displays.push_back("#" + d);
    }
    // Option 0, the sun, is the one correct index, which leaves three distractors for the two
    // remaining displays.
    objects.push_back({{"id", "ask"}, {"name", "Ask"}, {"parent", "slide1"},
                       {"components", {{{"type", "QuestionAction"}, {"ActionTag", "which is the sun"},
                                        {"SkipGroup", questionGroup}, {"optionDisplays", displays}, {"ClickArea", areas},
                                        {"options", {"interface/sun", "interface/cloud", "interface/star", "interface/book"}},
                                        {"correctSpriteIndexes", {0}}, {"ActionOnBadClick", "TAKE_OUT"},
                                        {"actionOnBadClickLength", 0.5}, {"badClickSound", "sounds/click"}}}}});
    // The question stands between the intro and the last action.
    for (auto& o : objects)
        if (o.value("id", "") == "slide1") o["components"][0]["actions"] = {"#Intro", "#ask", "#After"};
    return json;
}

}  // namespace

// The intro and the question share group 0, so a single click skips the intro and then meets the
// question. The skip has to stop there with the question open for answers and the last action not
// begun.
TEST(QuestionAction, ASkipThatMeetsAQuestionInItsGroupAsksTheQuestion) {
    Book b;
    b.load(questionBook(0, 0));
    b.h.step();
    auto& q = *platform::findObjectOfType<QuestionAction>();
    b.h.click(960, 1000);  // above the pictures
    EXPECT_EQ(comic_test::action("Intro").forceFinished, 1);
    // The text is compared as the log spells it, so it must change together with the message.
    EXPECT_TRUE(b.h.log().contains("Gound QuestionAction that cannot be skipped, stoping!"));
    EXPECT_TRUE(q.canClick);  // asked, rather than the slide waiting for ever
    EXPECT_TRUE(q.badClicks.empty());
    EXPECT_EQ(comic_test::action("After").started, 0);
}

TEST(QuestionAction, AChildAnswersWronglyThenRightlyAndTheSlideGoesOn) {
    Book b;
    // The intro cannot be skipped, so that a click during it reaches a question not yet asked.
    b.load(questionBook(-1, 1));
    b.h.step();

    auto& q = *platform::findObjectOfType<QuestionAction>();
    ASSERT_EQ(q.shownOptions().size(), 3u);
    // The places are drawn at random, so the test asks the question which area is right instead of
    // assuming one.
    platform::SceneObject* right = q.correctAnswer.get();
    ASSERT_NE(right, nullptr);
    // The loop keeps the last area that is not the right one; with three areas there are two such,
    // so it finds one wherever the right picture stands.
    platform::SceneObject* wrong = nullptr;
    for (auto& area : q.ClickArea)
        if (&area->sceneObject() != right) wrong = &area->sceneObject();
    // One unit is 100 pixels around the centre at 960, so an area at x 3 is clicked at 1260. The
    // height 540 is the middle of the screen, and y grows upwards.
    auto screenX = [](platform::SceneObject* o) { return 960 + 100 * o->transform().position().x; };

    b.h.click(screenX(wrong), 540);  // before the question is asked: ignored
    EXPECT_TRUE(q.badClicks.empty());
    // The intro lasts half a second, after which the question is asked and takes clicks.
    b.h.advance(0.5);
    ASSERT_TRUE(q.canClick);

    b.h.click(screenX(wrong), 540);
    // One wrong click is noted once and starts one sound.
    ASSERT_EQ(q.badClicks.size(), 1u);
    ASSERT_EQ(q.playingBad.size(), 1u);
    // The drop takes 0.5 seconds, so after 0.2 the picture is on its way but not yet at its end of
    // -15. The wide bounds below leave the exact speed open.
    b.h.advance(0.2);
    const float y = wrong->transform().position().y;
    EXPECT_LT(y, -1);
    EXPECT_GT(y, -14);
    // The same wrong picture again, clicked where it is now (it is falling): nothing more.
    b.h.click(screenX(wrong) + 10, 540 + 100 * wrong->transform().position().y);
    // A repeated wrong click adds neither a second sound nor a second tween, and it does not end
    // the question.
    EXPECT_EQ(q.playingBad.size(), 1u);
    EXPECT_EQ(q.allBadTweens.size(), 1u);
    EXPECT_FALSE(q.isComplete);

    // The right answer completes the question within the click itself, while the wrong picture is
    // still falling.
    b.h.click(screenX(right), 540);
    EXPECT_TRUE(q.isComplete);
    EXPECT_FALSE(q.canClick);
    EXPECT_FLOAT_EQ(wrong->transform().position().y, -15);  // the drop ended at once
    // The sound of the wrong answer is cut off together with its drop.
    EXPECT_FALSE(q.playingBad[0]->isPlaying());
    EXPECT_TRUE(b.h.log().contains("Starting action:After"));
    // Scene clicks never skipped the question.
    EXPECT_FALSE(b.h.log().contains("Calling skip for"));
    EXPECT_FALSE(b.h.log().contains("This type of action cannot be skiped!"));
    // The last action takes 0.1 seconds, so 0.3 is enough for it and the slide to end.
    b.h.advance(0.3);
    EXPECT_TRUE(comic_test::scene().currentSceneFinishedState());
}
