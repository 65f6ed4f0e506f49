// Whole comic books of scripted actions: order, parallel runs, skips, checks and the book's end.
#include <gtest/gtest.h>

#include "BookFixture.h"
#include "navigation/FadeScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

using comic_test::action;
using comic_test::Book;
using comic_test::book;
using comic_test::scene;
using J = nlohmann::ordered_json;

namespace {

// The "Starting action:" lines so far, as the names they start.
std::vector<std::string> startedNames(platform::testing::Harness& h) {
    std::vector<std::string> names;
    const std::string prefix = "Starting action:";
    for (auto& line : h.log().lines())
        if (line.text.rfind(prefix, 0) == 0) names.push_back(line.text.substr(prefix.size()));
    return names;
}

}  // namespace

TEST(ComicBookScene, ActionsRunInOrderAndANonWaitingOneStartsWithTheNext) {
    Book b;
    b.load(book({{{"A", 0, false, 1.0f}, {"B", 0, true, 0.5f}, {"C", 0, true, 0.3f}}, {{"D", 0, true, 0.2f}}}));
    b.h.step();
    EXPECT_EQ(startedNames(b.h), (std::vector<std::string>{"A", "B"}));
    b.h.advance(0.6);  // B is done, A still runs beside C
    EXPECT_EQ(startedNames(b.h), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(action("A").running);
    b.h.advance(0.3);  // C is done: the slide does not wait for A
    EXPECT_EQ(startedNames(b.h), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_TRUE(action("A").running);
    EXPECT_EQ(scene().currentSlideIndex, 1);
    b.h.advance(0.3);
    EXPECT_EQ(scene().currentSlideIndex, 2);
    EXPECT_TRUE(scene().currentSceneFinishedState());
    EXPECT_EQ(b.h.log().count("Scene done!"), 1u);
}

TEST(ComicBookScene, ActionsThatEndInTheFrameTheyStartDoNotStopTheSlide) {
    Book b;
    // Inside DoAction, at the end of the starting frame, then a short one.
    b.load(book({{{"Now", 0, true, 0.0f},
                  {"FrameEnd", 0, true, 1.0f, J{{"endOfFrame", true}}},
                  {"Short", 0, true, 0.05f}}}));
    ASSERT_TRUE(b.h.stepUntil([] { return scene().currentSceneFinishedState(); }, 30));
    EXPECT_EQ(startedNames(b.h), (std::vector<std::string>{"Now", "FrameEnd", "Short"}));
    for (const char* name : {"Now", "FrameEnd", "Short"}) {
        EXPECT_EQ(action(name).started, 1) << name;
        EXPECT_TRUE(action(name).isComplete) << name;
    }
}

TEST(ComicBookScene, AnEmptyOrMissingSlideIsPassedOver) {
    Book b;
    J json = book({{{"A", 0, true, 0.1f}}, {}, {{"B", 0, true, 0.1f}}});
    for (auto& o : json["objects"])
        if (o.value("id", "") == "book") o["components"][0]["allSlides"].insert(o["components"][0]["allSlides"].begin() + 1, nullptr);
    b.load(json);
    b.h.advance(1.0);
    EXPECT_TRUE(b.h.log().contains(platform::LogLevel::Error, "Slide 1 of ComicBook is missing."));
    EXPECT_TRUE(b.h.log().contains(platform::LogLevel::Warning, "Slide2 has no actions; it is complete at once."));
    EXPECT_EQ(action("B").started, 1);
    EXPECT_TRUE(scene().currentSceneFinishedState());
    EXPECT_EQ(scene().currentSlideIndex, 4);
}

TEST(ComicBookScene, AClickFinishesTheGroupAndPassesOverWhatStandsBetween) {
    Book b;
    b.load(book({{{"A", 2, true, 5}, {"B", -1, true, 5}, {"C", 2, true, 5}, {"D", 3, true, 5}}}));
    b.h.step();
    b.click();
    EXPECT_EQ(action("A").forceFinished, 1);
    EXPECT_EQ(action("C").forceFinished, 1);
    EXPECT_EQ(action("C").started, 0);
    EXPECT_EQ(action("B").started, 0);
    EXPECT_EQ(action("B").forceFinished, 0);
    EXPECT_EQ(action("D").started, 1);
    EXPECT_EQ(action("D").forceFinished, 0);
    EXPECT_EQ(scene().allSlides[0]->CurrentActionIndex, 3);
    EXPECT_TRUE(b.h.log().contains("Calling skip for SkipGroup: 2"));
    EXPECT_TRUE(b.h.log().contains("Calling skip for: Slide1 - C"));
}

TEST(ComicBookScene, ASkipDuringAParallelRunEndsOnlyTheGroupsMembers) {
    Book b;
    // P (group 0) runs beside the whole slide; A and B (group 1) start together with it.
    b.load(book({{{"P", 0, false, 10}, {"A", 1, false, 5}, {"B", 1, true, 5}, {"C", 2, true, 5}}}));
    b.h.step();
    EXPECT_EQ(startedNames(b.h), (std::vector<std::string>{"P", "A", "B"}));
    b.click();
    EXPECT_EQ(action("A").forceFinished, 1);
    EXPECT_EQ(action("B").forceFinished, 1);
    EXPECT_EQ(action("P").forceFinished, 0);
    EXPECT_TRUE(action("P").running);
    EXPECT_EQ(action("C").started, 1);
    // A second click skips C's group only.
    b.click();
    EXPECT_EQ(action("C").forceFinished, 1);
    EXPECT_EQ(action("P").forceFinished, 0);
    EXPECT_TRUE(scene().currentSceneFinishedState());
}

TEST(ComicBookScene, AGroupSkippedBeforeItsLaterActionsStartedLeavesThemInTheirEndState) {
    // A panel fades in; its star grows, its caption fades in and a bird flies in after it, all of
    // one group. A click during the panel's fade ends the group: what had not started yet must
    // still end where it would have, or the page shows an empty panel.
    platform::testing::Harness h({.product = "content/demo"});
    J objects = J::parse(R"([
      {"id": "camera", "name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5.4}]},
      {"id": "panel", "name": "Panel", "components": [{"type": "SpriteRenderer", "sprite": "interface/star"}]},
      {"id": "star", "name": "Star", "scale": [0, 0, 1], "components": [{"type": "SpriteRenderer", "sprite": "interface/star"}]},
      {"id": "caption", "name": "Caption", "components": [{"type": "SpriteRenderer", "sprite": "interface/star"}]},
      {"id": "bird", "name": "Bird", "components": [{"type": "SpriteRenderer", "sprite": "interface/star"}]},
      {"id": "s1", "name": "Slide1", "components": [{"type": "ComicBookSlide", "actions": ["#fade", "#grow", "#caption1", "#fly"]}]},
      {"id": "fade", "name": "PanelFades", "parent": "#s1", "components": [{"type": "FadeAction", "SkipGroup": 0,
        "ObjectToFade": "#panel/SpriteRenderer", "LengthPerLoop": 1, "delayBeforeStart": 0}]},
      {"id": "grow", "name": "StarGrows", "parent": "#s1", "components": [{"type": "ScaleAction", "SkipGroup": 0,
        "ObjectToAnimate": "#star", "startVector": [0, 0, 1], "endVector": [1, 1, 1], "LengthPerLoop": 0.5, "delayBeforeStart": 0}]},
      {"id": "caption1", "name": "CaptionFades", "parent": "#s1", "components": [{"type": "FadeAction", "SkipGroup": 0,
        "ObjectToFade": "#caption/SpriteRenderer", "startAlpha": 0, "targetAlpha": 1, "LengthPerLoop": 0.5, "delayBeforeStart": 0}]},
      {"id": "fly", "name": "BirdFlies", "parent": "#s1", "components": [{"type": "MoveAction", "SkipGroup": 0,
        "ObjectToAnimate": "#bird", "startVector": [-5, 0, 0], "endVector": [2, 1, 0], "LengthPerLoop": 0.5,
        "moveToStartOnPlay": false, "delayBeforeStart": 0}]},
      {"id": "book", "name": "ComicBook", "components": [{"type": "ComicBookScene", "allSlides": ["#s1"], "AdvanceSceneOnlyWithClick": true}]}
    ])");
    h.loadSceneText("SkipTest", J{{"objects", objects}}.dump());
    h.advance(0.3);  // the panel fades; nothing else has started
    EXPECT_EQ(startedNames(h), std::vector<std::string>{"PanelFades"});
    h.click(960, 540);
    h.advance(0.1);
    EXPECT_TRUE(h.log().contains("Calling skip for SkipGroup: 0"));
    auto named = [](const std::string& name) {
        for (platform::SceneObject* o : platform::Engine::current().objects())
            if (o->name() == name) return o;
        throw std::runtime_error("no object " + name);
    };
    EXPECT_FLOAT_EQ(named("Star")->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(named("Caption")->getComponent<platform::SpriteRenderer>()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(named("Bird")->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(named("Bird")->transform().position().y, 1.0f);
    h.advance(1.0);  // nothing moves them afterwards
    EXPECT_FLOAT_EQ(named("Star")->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(named("Bird")->transform().position().x, 2.0f);
}

TEST(ComicBookScene, GroupMinusOneSkipsNothing) {
    Book b;
    b.load(book({{{"A", -1, true, 1}, {"B", 0, true, 1}}}));
    b.h.step();
    b.click();
    EXPECT_TRUE(b.h.log().contains(platform::LogLevel::Info, "Current action has skipGroup -1, will not skip anything"));
    EXPECT_FALSE(b.h.log().contains("Calling skip for SkipGroup"));
    EXPECT_EQ(action("A").forceFinished, 0);
    EXPECT_TRUE(action("A").running);
    EXPECT_EQ(action("B").started, 0);
    b.h.advance(1.0);
    EXPECT_EQ(action("B").started, 1);
}

TEST(ComicBookScene, AClickOnTheCloseButtonNeverSkips) {
    Book b;
    J json = book({{{"A", 0, true, 5}, {"B", 0, true, 5}}});
    json["objects"].push_back({{"name", "closebtn"},
                               {"position", {0, 0, 0}},
                               {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}}}});
    b.load(json);
    b.h.step();
    b.click();  // the middle of the screen: on the close button
    EXPECT_EQ(action("A").forceFinished, 0);
    b.h.click(300, 300);
    EXPECT_EQ(action("A").forceFinished, 1);
    EXPECT_EQ(action("B").forceFinished, 1);
}

TEST(ComicBookScene, EveryFaultOfTheBookIsLoggedAtTheStartWithItsPlaceAndItsSlideNeverStarts) {
    Book b;
    b.load(book({{{"A", 0, true, 0.1f}, {"B", 0, true, 0.1f}, {"M", -1, true, 0.1f}, {"N", 1, true, 0.1f},
                  {"O", 1, true, 0.1f}},                                   // 0, 0, -1, 1, 1 is in order
                 {{"Bad", 1, true, 0.1f, J{{"answer", "the target is missing"}}}, {"Back", 0, true, 0.1f}}}));
    b.h.step();
    const auto& log = b.h.log();
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Bad Failed sanity check because: the target is missing [slide 'Slide2', action 0, tag 'Bad tag']"));
    EXPECT_TRUE(log.contains(platform::LogLevel::Error,
                             "Failed sanity check. Skip Group must be incremental, Back has SkipGroupd 0 while action "
                             "before it had 1 [slide 'Slide2', action 1, tag 'Back tag']"));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Failed sanity check"), 2u);  // slide 1 is sound
    EXPECT_TRUE(scene().allSlides[0]->problems().empty());
    EXPECT_EQ(scene().allSlides[1]->problems().size(), 2u);
    b.h.advance(1.0);
    EXPECT_EQ(scene().currentSlideIndex, 1);
    EXPECT_EQ(action("O").started, 1);
    EXPECT_EQ(action("Bad").started, 0);
    EXPECT_EQ(action("Back").started, 0);
    EXPECT_FALSE(log.contains("Scene done!"));
    b.click();  // a failed slide has nothing to skip
    EXPECT_EQ(action("Bad").forceFinished, 0);
    EXPECT_EQ(action("Back").started, 0);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Failed sanity check"), 2u);  // checked once
}

TEST(ComicBookScene, WithAdvanceSlideOnlyWithClickAFinishedSlideWaitsAndTheClickSkipsNothing) {
    Book b;
    b.load(book({{{"A", 0, true, 0.1f}}, {{"B", 0, true, 1}}}, J{{"AdvanceSlideOnlyWithClick", true}}));
    b.h.advance(1.0);
    EXPECT_TRUE(action("A").isComplete);
    EXPECT_TRUE(scene().currentSlideFinishedState());
    EXPECT_EQ(action("B").started, 0);
    b.click();
    EXPECT_EQ(action("B").started, 1);
    EXPECT_EQ(action("B").forceFinished, 0);
    EXPECT_EQ(action("A").forceFinished, 0);
}

TEST(ComicBookScene, TheEndWaitsTheDelayFadesToBlackAndLoadsTheNextScene) {
    Book b;
    b.load(book({{{"A", 0, true, 0.1f}}}, J{{"nextScene", "Debug"}}));
    ASSERT_TRUE(b.h.stepUntil([] { return scene().currentSceneFinishedState(); }, 30));
    auto* fade = scene().fadeScreen();
    ASSERT_NE(fade, nullptr);
    b.h.advance(0.95);
    EXPECT_EQ(fade->currentState, FadeState::INVISIBLE);
    b.h.advance(0.4);  // the fade to black is under way
    EXPECT_EQ(fade->currentState, FadeState::IN_TRANSITION);
    const float alpha = fade->sRenderer->color.a;
    EXPECT_GT(alpha, 0.2f);
    EXPECT_LT(alpha, 0.9f);
    EXPECT_EQ(b.h.engine().scenes().activeSceneName(), "TestBook");
    b.h.advance(0.5);
    EXPECT_EQ(b.h.engine().scenes().activeSceneName(), "Debug");
}

TEST(ComicBookScene, WithAdvanceSceneOnlyWithClickTheEndWaitsForAClickAndThenHasNoDelay) {
    Book b;
    b.load(book({{{"A", 0, true, 0.1f}}}, J{{"nextScene", "Debug"}, {"AdvanceSceneOnlyWithClick", true}}));
    b.h.advance(3.0);
    EXPECT_TRUE(scene().currentSceneFinishedState());
    EXPECT_EQ(scene().fadeScreen()->currentState, FadeState::INVISIBLE);
    b.click();
    EXPECT_EQ(scene().fadeScreen()->currentState, FadeState::IN_TRANSITION);
    b.h.advance(0.75);
    EXPECT_EQ(b.h.engine().scenes().activeSceneName(), "Debug");
}

TEST(ComicBookScene, DebugModeStopsTheStartAfterTheSlidesAreReady) {
    Book b;
    b.load(book({{{"A", 0, true, 0.1f}}}, J{{"activateDebugMode", true}}));
    b.h.advance(0.5);
    EXPECT_TRUE(b.h.log().contains(platform::LogLevel::Exception, "Should not use debug mode outside of editor!"));
    EXPECT_EQ(action("A").started, 0);
    EXPECT_EQ(scene().currentSlideIndex, -1);
}
