// How a game ends: once, through the outro, to the scene it named; the outro movie of the second
// family of bases; the star score; and the hand-back to the play-list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "interface/ActionList.h"
#include "interface/GameControl.h"
#include "interface/MovieConfig.h"
#include "minigames/ComicBookGameScript.h"
#include "minigames/DefaultStarsScoreGeter.h"
#include "minigames/GameButton.h"
#include "minigames/GameOutro.h"
#include "minigames/GameSceneName.h"
#include "minigames/GenericMainGameScript.h"
#include "minigames/MainGameScript.h"
#include "minigames/PictureChoiceGame.h"
#include "minigames/PlayListHandBack.h"
#include "minigames/StarsPictureChoiceGame.h"
#include "minigames/StarsScoreDisplay.h"
#include "minigames/StarsMainGameScript.h"
#include "minigames/StarsScoreHelper.h"
#include "navigation/ILoadingScreen.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteEffects.h"
#include "support/Harness.h"

using platform::LogLevel;
using platform::SceneObject;
using namespace VetraUtils::Interface;

namespace {

// Adds nothing to its base, so whatever a test sees on it is the behaviour of ComicBookGameScript
// itself. The three classes after it do the same for the other bases.
class TestGame : public ComicBookGameScript {
    PLATFORM_COMPONENT(TestGame)
};

class TestMainGame : public MainGameScript {
    PLATFORM_COMPONENT(TestMainGame)
};

// Answers are identified by int here, which lets the tests use plain numbers or a loop counter as
// answers.
class TestStarsGame : public StarsMainGameScript<int> {
    PLATFORM_COMPONENT(TestStarsGame)
};

class TestGenericGame : public GenericMainGameScript<std::string> {
    PLATFORM_COMPONENT(TestGenericGame)
};

// The percentage itself, so a test reads what the game stored.
class Identity : public IStarsScoreGeter {
public:
    int GetScore(int originalScore) override { return originalScore; }
};

// A loading screen that takes a fifth of a second for each fade.
class QuickLoadingScreen : public platform::Component, public ILoadingScreen {
    PLATFORM_COMPONENT(QuickLoadingScreen)
public:
    // Fading in only reports back after 0.2 seconds, with 1 as the argument of FadeDone; the end
    // of the fade-out reports 0.
    void startFadeIn() override {
        invoke([this] { FadeDone.raise(*this, 1); }, 0.2);
    }
    // The fade-out is a routine because it first has to wait for the load, whose length is not
    // known when it starts.
    void startFadeOut(std::shared_ptr<const platform::AsyncOperation> op) override { startRoutine(fadeOut(this, op)); }
    void ShowLoadingText() override {}
    float getDuration() const override { return 0.2f; }

protected:
    // The screen has to outlive the scene it was created in, since its fade-out ends only after
    // the next scene is up.
    void onCreate() override { sceneObject().setPersistent(); }

private:
    // The operation is taken by value, so the suspended routine holds its own share of it and can
    // go on asking isDone after the caller has returned.
    static platform::Routine fadeOut(QuickLoadingScreen* self, std::shared_ptr<const platform::AsyncOperation> op) {
        while (!op->isDone()) co_yield platform::waitEndOfFrame();
        // For these 0.2 seconds the new scene is already active while the screen still covers it.
        // The outro test relies on this gap to click too early.
        co_yield platform::waitSeconds(0.2);
        // The event is raised before the object is destroyed, because the screen itself is the
        // sender handed to the listeners.
        self->FadeDone.raise(*self, 0);
        platform::destroy(self->sceneObject());
    }
};

// Gives each test its own small product on disk and a navigator with a short loading screen, so
// that games end through real scene loads.
struct GameEnd : ::testing::Test {
    // The harness starts without a product, since the constructor below writes one and sets it.
    platform::testing::Harness h{{.product = std::nullopt, .asyncLoadFrames = 3}};
    std::filesystem::path product = h.dataDir() / "product";

    // The scene files must be complete before the product is loaded from the folder. Each scene
    // gets a camera, and only GameOutro and PlayListNext get a second object with the component
    // that makes them work.
    GameEnd() {
        std::filesystem::create_directories(product / "scenes");
        std::ofstream(product / "product.json") << R"({"name": "games", "firstScene": "Interface", "saveFileKey": "t3stK3y1"})";
        const std::pair<const char*, const char*> scenes[] = {
            {"Interface", ""}, {"Interface_Capitol", ""}, {"VideoPlayer", ""}, {"GameOutro", "GameOutro"},
            {"Outro", ""}, {"cap3game2", ""}, {"cap3game3", ""}, {"Arcade", ""}, {"PlayListNext", "PlayListHandBack"}};
        for (auto [scene, component] : scenes) {
            // An empty component name adds nothing, so Arcade holds just its camera, while
            // PlayListNext gets an object named Scene with a PlayListHandBack on it.
            std::string extra = *component ? std::string(R"(, {"name": "Scene", "components": [{"type": ")") +
                                                 component + "\"}]}"
                                           : "";
            std::ofstream(product / "scenes" / (std::string(scene) + ".json"))
                << R"({"objects": [{"name": "Main Camera", "position": [0, 0, -10],
                       "components": [{"type": "Camera", "orthographicSize": 5.4}]})" + extra + "]}";
        }
        h.engine().scenes().setProduct(platform::Product::load(product));
        // The template is a factory, so a new loading screen is built on request; the old one
        // destroys itself at the end of its fade-out.
        Navigator::getInstance().setLoadingScreenTemplate<QuickLoadingScreen>(
            platform::Template::fromFactory("Loading", []() -> SceneObject& {
                auto& o = SceneObject::create("LoadingScreen");
                o.addComponent<QuickLoadingScreen>();
                return o;
            }));
    }
    std::string active() { return h.engine().scenes().activeSceneName(); }
    // Waits until the scene is up and its loading screen gone.
    void reach(const std::string& scene) {
        // Being active is not enough, because the navigator still counts as loading until the
        // fade-out is over. A failed assertion here returns from this helper only, and the calling
        // test goes on.
        ASSERT_TRUE(h.stepUntil([&] { return active() == scene && !Navigator::getInstance().isLoading(); }, 300))
            << "still on " << active() << dump();
    }
    // Joins the log lines into one text, so a failed wait shows what the program reported up to
    // then.
    std::string dump() {
        std::string out;
        for (auto& l : h.log().lines()) out += "\n  " + l.text;
        return out;
    }
    // A step runs while the button is down and another after its release, so the press is seen in
    // a frame and the next call is a new click.
    void press(int button) {
        platform::Input::pressButton(button);
        h.step();
        platform::Input::releaseButton(button);
        h.step();
    }
    // The scene is loaded first and the game is put into it afterwards. The order matters because
    // ending a game reads the chapter and game numbers from the name of the active scene.
    template <class T>
    T& gameIn(const std::string& scene) {
        h.loadScene(scene);
        return SceneObject::create("Game").addComponent<T>();
    }
};

}  // namespace

TEST(GameSceneNames, ChapterAndGameComeFromTheName) {
    struct Case {
        std::string name;
        bool parsed;
        std::optional<int> chapter;
        int game;
    };
    // The text before the last "cap" may be anything, as in capcap1game4, and text after the
    // game's digits is ignored, so cap1game2game3 gives game 2. Without a chapter, xgame5 still
    // parses and leaves the chapter empty. A name with no digits after "game" does not parse at
    // all.
    const Case cases[] = {{"cap3game2", true, 3, 2},     {"cap12game10", true, 12, 10}, {"capcap1game4", true, 1, 4},
                          {"cap1game2game3", true, 1, 2}, {"xgame5", true, {}, 5},      {"Arcade", false, {}, 0},
                          {"cap3game", false, {}, 0},     {"cap3gamex", false, {}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = GameSceneName::parse(c.name);
        ASSERT_EQ(p.has_value(), c.parsed);
        // Names that are meant to fail have no value to look into, so the comparisons below are
        // skipped for them.
        if (!p) continue;
        EXPECT_EQ(p->chapter, c.chapter);
        EXPECT_EQ(p->game, c.game);
    }
}

TEST_F(GameEnd, DieEndsOnceAndTheOutroWaitsForAClickWithNoLoadPending) {
    struct Case {
        std::string nextLevel;
        std::string opened;
        int button;
    };
    // The first case names its next scene, the second leaves it empty and lands on Interface. They
    // use different mouse buttons, so both 0 and 1 are shown to leave the outro.
    const Case cases[] = {{"cap3game3", "cap3game3", 0}, {"", "Interface", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("NextLevel \"" + c.nextLevel + "\"");
        auto& game = gameIn<TestGame>("cap3game2");
        reach("cap3game2");
        // These are static and keep their values between the cases. Without the reset, the second
        // case would pass on the 3 and 2 left by the first.
        GameControl::lastOutroCapIndex = 0;
        GameControl::lastOutroGameIndex = 0;
        game.NextLevel = c.nextLevel;
        // The log is not cleared between the cases, so the new warning is counted from this
        // starting value.
        const std::size_t warned = h.log().count(LogLevel::Warning, "Cannot call die more than 1 time!!!");
        game.die(1);
        // The second call must change nothing except for the warning; the outro and the next scene
        // are those of the first call.
        game.die(1);
        EXPECT_EQ(h.log().count(LogLevel::Warning, "Cannot call die more than 1 time!!!"), warned + 1);
        EXPECT_TRUE(game.isDead());
        EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "GameOutro");
        // The next scene is handed over in a static field, since the game object does not follow
        // into the outro scene.
        EXPECT_EQ(GameOutro::NextLevel.get(), c.nextLevel);
        // The restart button after the game reopens it.
        EXPECT_EQ(GameControl::lastOutroCapIndex, 3);
        EXPECT_EQ(GameControl::lastOutroGameIndex, 2);

        // Up, but its loading screen still fading out: a click does nothing.
        ASSERT_TRUE(h.stepUntil([&] { return active() == "GameOutro"; }, 120));
        ASSERT_TRUE(Navigator::getInstance().isLoading());
        // The same button that opens the next scene further down is used here, so it is the
        // pending load, and not the choice of button, that makes this click do nothing.
        press(c.button);
        reach("GameOutro");
        EXPECT_EQ(Navigator::getInstance().previouseScene, "cap3game2");
        // Without a click it stays.
        h.advance(2.0);
        EXPECT_EQ(active(), "GameOutro");
        press(c.button);
        EXPECT_EQ(Navigator::getInstance().sceneToLoad(), c.opened);
        reach(c.opened);
    }
}

TEST_F(GameEnd, AGameSceneOfAnotherNameStillEndsButCannotBeRestarted) {
    // Values other than 3, 2 and 0 are set beforehand, so the checks below can tell "left alone"
    // from "written" and from "cleared".
    GameControl::lastOutroCapIndex = 1;
    GameControl::lastOutroGameIndex = 3;
    auto& game = gameIn<TestGame>("Arcade");
    game.die(1);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "\"Arcade\" is not named cap<chapter>game<game>"));
    EXPECT_EQ(GameControl::lastOutroCapIndex, 1);
    EXPECT_EQ(GameControl::lastOutroGameIndex, 3);
    reach("GameOutro");
}

TEST_F(GameEnd, AGameButtonOpensTheSceneItIsNamedAfterOnceNoLoadIsPending) {
    h.loadScene("Interface");
    auto& button = SceneObject::create("cap3game3");
    // The button stands at the origin, which the scene's camera at (0, 0, -10) faces, so the click
    // at (960, 540) falls inside its 2 by 2 collider.
    button.addComponent<platform::BoxCollider2D>().size = {2, 2};
    auto& game = button.addComponent<GameButton>();
    h.step();
    // The button gets its mouse events by the end of the first step, so a click sent before that
    // step would not be a fair test.
    ASSERT_TRUE(game.mouseEventSystem);
    h.click(960, 540);
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "cap3game3");
    h.click(960, 540);  // during the load: ignored, without the navigator's refusal
    // The navigator would warn if it were asked again during a load. The missing warning shows
    // that the button itself held the second click back.
    EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Could not load level cap3game3"));
    reach("cap3game3");
}

TEST_F(GameEnd, TheOutroMovieOfAMainGameIsNamedAfterTheChapterAndGameAndThePlayListMovesOn) {
    // Two empty chapters come first so that the list for cap3 sits at index 2, matching the index
    // set below.
    ActionList::AddCapitol({});
    ActionList::AddCapitol({});
    ActionList::AddCapitol({InterfaceAction(ActionType::GAME, "cap3game2", ActionSubType::NONE),
                            InterfaceAction(ActionType::GAME, "cap3game3", ActionSubType::NONE)});
    ActionList::currentChapterIndex = 2;
    struct Case {
        int state;
        std::string movie;
    };
    // The movie name is built from the scene name and the state: cap3game2 gives c3o2, then g for
    // state 1 or b for state 0.
    for (const Case& c : {Case{1, "c3o2g.mp4"}, Case{0, "c3o2b.mp4"}}) {
        SCOPED_TRACE(c.movie);
        // The case before has moved the play-list on to entry 1, so it is set back for the advance
        // to be seen again.
        ActionList::currentChapter()->currentIndex = 0;
        auto& game = gameIn<TestMainGame>("cap3game2");
        std::vector<NavigationEventParams> requests;
        NavigationEventSystem::getInstance().NavigationStartEvent.add(
            [&](const NavigationParamsPtr& p) { requests.push_back(*p); });
        game.die(c.state);
        game.die(c.state);
        ASSERT_TRUE(MovieConfig::Exists());
        // Taking the request also removes it, which the check for no request at the end of this
        // test depends on.
        auto request = MovieConfig::Consume();
        EXPECT_EQ(request->targetMovie, c.movie);
        EXPECT_EQ(request->targetScene, "Interface_Capitol");
        // There is no scene to go back to in the request; the restart below works from the chapter
        // and game numbers that the game stored.
        EXPECT_EQ(request->prevScene, "");
        EXPECT_TRUE(request->skipable && request->useLoadingScreen && request->showRestartAndContinue &&
                    request->useActionListForNavigation);
        EXPECT_FALSE(request->showControlUI || request->hideBackButton);
        EXPECT_EQ(request->type, MovieConfig::MovieType::NORMAL);
        ASSERT_GE(requests.size(), 1u);
        EXPECT_EQ(requests[0].targetType, NavigationTargetType::MOVIE);
        // The event only announces that a movie is wanted. Which movie it is travels in the
        // MovieConfig request, so the target stays empty.
        EXPECT_EQ(requests[0].navigationTarget, "");
        EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);  // advanced once
        EXPECT_EQ(GameControl::lastOutroCapIndex, 3);
        EXPECT_EQ(GameControl::lastOutroGameIndex, 2);
        reach("VideoPlayer");
        // The restart button shown with the outro movie reopens the game.
        SceneObject::create("Controls").addComponent<GameControl>().doRestartClick(nullptr, MouseEventType::CLICK);
        reach("cap3game2");
    }

    // A scene whose game number cannot be read ends nothing more.
    auto& game = gameIn<TestMainGame>("Arcade");
    // The movie's name needs the numbers of the scene, so Arcade gets an error and no request. The
    // game still counts as dead and cannot end a second time.
    game.die(1);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "\"Arcade\" is not named cap<chapter>game<game>"));
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_TRUE(game.isDead());
}

TEST_F(GameEnd, TheStarScoreAtItsBoundaries) {
    struct Case {
        int questions, good, percentage, stars;
    };
    // The percentage is rounded before it is turned into stars, and the cases sit near the steps.
    // 5 of 6 is 83.3, stored as 83 and worth 100, while 8 of 10 is 80 and worth 75. 1 of 6 is
    // 16.7, rounded up to 17 and just enough for 50, while 1 of 7 is 14 and worth nothing.
    const Case cases[] = {
        {10, 8, 80, 75}, {6, 5, 83, 100}, {6, 1, 17, 50}, {7, 1, 14, 0}, {8, 1, 12, 0},  // 12.5 rounds to even
        {8, 3, 38, 50},                                                                // 37.5 rounds to even
        {6, 3, 50, 75},  {6, 6, 100, 100}, {6, 0, 0, 0},  {0, 0, 0, 0},                  // no question: 0
    };
    StarsScoreHelper helper;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.good) + " of " + std::to_string(c.questions));
        // Each case gets a new game, so its question and answer counts start at zero.
        auto& game = gameIn<TestStarsGame>("cap3game2");
        for (int q = 0; q < c.questions; ++q) {
            game.RegisterQuestion();
            // Using the question number as the answer keeps the answers distinct, so none is
            // refused as a repeat. The first c.good questions are answered rightly and the rest
            // wrongly.
            EXPECT_TRUE(game.RegisterAnswer(q, q < c.good));
        }
        game.die();
        EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "Outro");
        EXPECT_TRUE(h.log().contains(LogLevel::Info, "GAME DONE WITH SCORE: " + std::to_string(c.stars) +
                                                         " out of 100, should load outro screen"));
        EXPECT_EQ(StarsScoreHelper::GetScore(), c.stars);
        // What is stored is the percentage, and the getter is applied when the score is read.
        // Swapping it therefore turns the 75 for 8 of 10 into 80 without another game.
        StarsScoreHelper::setIGeter(std::make_shared<Identity>());
        EXPECT_EQ(StarsScoreHelper::GetScore(), c.percentage);
        // The getter is shared by all readers of the score, so the default has to be back before
        // the next case compares stars.
        helper.ResetScoreGeter();
        EXPECT_EQ(StarsScoreHelper::GetScore(), c.stars);  // the default again
        reach("Outro");
    }

    // The default mapping on both sides of each step.
    DefaultStarsScoreGeter geter;
    // Each pair of neighbours straddles a step: 50 stars start at 17 percent, 75 at 50 and 100 at
    // 83.
    const std::pair<int, int> steps[] = {{16, 0}, {17, 50}, {49, 50}, {50, 75}, {82, 75}, {83, 100}, {100, 100}};
    for (auto [percentage, stars] : steps) EXPECT_EQ(geter.GetScore(percentage), stars) << percentage;

    // The outro lights one star fewer for each 25 points short of 100, for any score a score
    // getter gives, and never fewer than none or more than it has.
    struct Lit {
        int score, starCount, lit;
    };
    // Only whole steps of 25 put a star out: 76 is 24 short and keeps all three, 75 is 25 short
    // and loses one. With five stars a score of 0 is four steps down and leaves one lit. Scores of
    // -40 and 130 show the limits at none and at the full count.
    const Lit lit[] = {{100, 3, 3}, {76, 3, 3}, {75, 3, 2}, {60, 3, 2}, {51, 3, 2}, {50, 3, 1},
                       {26, 3, 1},  {25, 3, 0}, {0, 3, 0},  {0, 5, 1},  {-40, 5, 0}, {130, 5, 5}};
    for (const Lit& c : lit)
        EXPECT_EQ(StarsScoreDisplay::litStars(c.score, c.starCount), c.lit) << c.score << " on " << c.starCount;
}

TEST_F(GameEnd, OnlyTheFirstAnswerOfAQuestionScores) {
    auto& game = gameIn<TestStarsGame>("cap3game2");
    // No question is open yet, so even a right answer is refused, and the count below stays at 0.
    EXPECT_FALSE(game.RegisterAnswer(1, true));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Call RegisterQuestion first!"));
    EXPECT_EQ(game.goodAnswerCount, 0);

    const char* kRefused = "Did not register good answer, since one was already registered for this question!";
    game.RegisterQuestion();
    EXPECT_TRUE(game.RegisterAnswer(2, false));  // a wrong first answer uses the question up
    // The right answer comes second here, so it is refused with a warning and does not count.
    EXPECT_FALSE(game.RegisterAnswer(1, true));
    EXPECT_EQ(h.log().count(LogLevel::Warning, kRefused), 1u);
    EXPECT_TRUE(game.RegisterAnswer(3, false));   // another wrong one is still noted
    EXPECT_FALSE(game.RegisterAnswer(3, false));  // the same one again is not
    // The two calls above add one warning between them, which brings the total from 1 to 2.
    EXPECT_EQ(h.log().count(LogLevel::Warning, kRefused), 2u);
    EXPECT_EQ(game.goodAnswerCount, 0);

    // A new question makes scoring possible again: the same answer 1 that was refused before now
    // counts, but only the first time. Both questions stay in the total, so this game stands at 1
    // of 2.
    game.RegisterQuestion();
    EXPECT_TRUE(game.RegisterAnswer(1, true));
    EXPECT_FALSE(game.RegisterAnswer(1, true));
    EXPECT_EQ(game.goodAnswerCount, 1);
    EXPECT_EQ(game.totalAskedQuestions, 2);
}

TEST_F(GameEnd, KeepBadAnswersCarriesWrongAnswersToTheNextQuestion) {
    // Both settings run the same steps on a new game, so the flag alone accounts for the
    // difference.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        auto& game = gameIn<TestStarsGame>("cap3game2");
        game.keepBadAnswers = keep;
        game.RegisterQuestion();
        EXPECT_TRUE(game.RegisterAnswer(4, false));
        game.RegisterQuestion();
        // With keepBadAnswers the 4 from the first question is still known, so it is not unique
        // and registering it again returns false. Without it the new question starts with an empty
        // list and the same 4 is accepted.
        EXPECT_EQ(game.IsUniqueBadAnswer(4), !keep);
        EXPECT_EQ(game.RegisterAnswer(4, false), !keep);
    }
}

TEST_F(GameEnd, MoreRightAnswersThanQuestionsStoresNoScoreAndLoadsNothing) {
    // A complete game comes first, so that a known score of 100 is stored for the last check of
    // this test.
    auto& game = gameIn<TestStarsGame>("cap3game2");
    game.RegisterQuestion();
    game.RegisterAnswer(1, true);
    game.die();  // 100
    reach("Outro");
    auto& broken = gameIn<TestStarsGame>("cap3game2");
    broken.RegisterQuestion();
    // The field is set directly because RegisterAnswer accepts at most one right answer per
    // question and could not bring about 2 of 1.
    broken.goodAnswerCount = 2;
    // The state passed in plays no part in the score: after the warning the call runs into the
    // same count check as die() would.
    broken.die(1);
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Use die() without int param isntead!"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Correct answer count cannot be bigger than the number of questions asked!"));
    EXPECT_TRUE(broken.isDead());
    // The game is dead, yet no load has begun, so the scene stays where it is after this error.
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    EXPECT_EQ(StarsScoreHelper::GetScore(), 100);  // the last game's
}

TEST_F(GameEnd, WrongAnswersOfTheGenericBase) {
    auto& game = gameIn<TestGenericGame>("cap3game2");
    // Before the first registration or reset the answer is false together with a warning. Here
    // false does not mean that "cat" was given before.
    EXPECT_FALSE(game.IsUniqueBadAnswer("cat"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Call RegisterBadAnswer or ResetBadAnswers first!"));
    EXPECT_TRUE(game.RegisterBadAnswer("cat"));
    EXPECT_FALSE(game.RegisterBadAnswer("cat"));
    EXPECT_FALSE(game.IsUniqueBadAnswer("cat"));
    EXPECT_TRUE(game.IsUniqueBadAnswer("dog"));
    // The reset leaves an empty list rather than none, so "cat" is unique again and the early
    // warning case does not return.
    game.ResetBadAnswers();
    EXPECT_TRUE(game.IsUniqueBadAnswer("cat"));
}

TEST_F(GameEnd, TheHandBackSceneStartsThePlayListsNextEntryPastMarkers) {
    ActionList::AddCapitol({InterfaceAction(ActionType::GAME, "cap3game2", ActionSubType::NONE),
                            InterfaceAction(ActionType::NONE, "cap3end", ActionSubType::NONE),
                            InterfaceAction(ActionType::GAME, "cap3game3", ActionSubType::NONE)});
    // The play-list starts at its first entry. The hand-back moves past the NONE entry at index 1
    // and opens the game at index 2.
    ActionList::currentChapterIndex = 0;
    h.loadScene("PlayListNext");
    reach("cap3game3");
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);

    // Past the last chapter: the home screen.
    h.loadScene("PlayListNext");
    reach("Interface");
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "end reached, resetting progress!"));

    // An index of -1 stands for no current chapter. The hand-back then warns and falls back to
    // Interface instead of looking for an entry.
    ActionList::currentChapterIndex = -1;
    h.loadScene("PlayListNext");
    // The hand-back acts in the steps after its scene is loaded, so the test allows up to 10 of
    // them.
    EXPECT_TRUE(h.stepUntil([&] { return Navigator::getInstance().sceneToLoad() == "Interface"; }, 10));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "PlayListHandBack: there is no current chapter"));
}

TEST_F(GameEnd, ThePictureGamesCountOnlyTheFirstPickOfAQuestion) {
    // One question: a wrong picture greys out and counts once; the right one bursts into stars
    // and ends the game.
    h.loadSceneText("cap3game2", R"({"objects": [
        {"id": "a", "name": "Pear", "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
        {"id": "b", "name": "Apple", "position": [2, 1, 0], "components": [{"type": "SpriteRenderer"}, {"type": "BoxCollider2D"}]},
        {"id": "game", "name": "Game", "components": [
            {"type": "PictureChoiceGame", "answers": ["#a", "#b"], "correctAnswer": 1, "NextLevel": "cap3game3"}]}]})");
    // The scene's components need a step to start before the game can take a pick.
    h.step();
    auto& game = *platform::findObjectByName("Game")->getComponent<PictureChoiceGame>();
    int bursts = 0;
    // The factory counts how often it is used, which shows both that a wrong pick makes no burst
    // and that a repeated right pick makes no second one.
    game.starsFX = platform::Template::fromFactory("Burst", [&]() -> SceneObject& {
        ++bursts;
        return SceneObject::create("Burst");
    });
    // Index 0 is Pear while the right answer is 1. The second pick finds Pear already marked, so
    // the log has one entry.
    game.pick(0);
    game.pick(0);
    EXPECT_EQ(h.log().count(LogLevel::Info, "Wrong answer: Pear"), 1u);
    EXPECT_TRUE(platform::SpriteEffects::hasGrayscale(*platform::findObjectByName("Pear")));
    EXPECT_EQ(bursts, 0);
    game.pick(1);
    game.pick(1);
    EXPECT_EQ(h.log().count(LogLevel::Info, "Right answer: Apple"), 1u);
    EXPECT_FALSE(platform::SpriteEffects::hasGrayscale(*platform::findObjectByName("Apple")));
    EXPECT_EQ(bursts, 1);  // once, on the right picture
    // Apple was placed at (2, 1, 0) and Pear has no position of its own, so this would fail if the
    // burst appeared on the wrong picture or stayed at its default place.
    EXPECT_EQ(platform::findObjectByName("Burst")->transform().position(),
              platform::findObjectByName("Apple")->transform().position());
    EXPECT_FALSE(game.isDead());  // the right picture shows first
    // The game ends by itself a moment after the right pick; 1.3 seconds is long enough for that
    // delay.
    h.advance(1.3);
    EXPECT_TRUE(game.isDead());
    EXPECT_EQ(GameOutro::NextLevel.get(), "cap3game3");
    reach("GameOutro");

    // Three questions, the first answered wrongly first: 2 of 3 right, 67 %, a star score of 75.
    h.loadSceneText("cap3game2", R"({"objects": [
        {"id": "r1", "name": "R1", "components": []},
        {"id": "r1a", "name": "R1A", "parent": "#r1", "components": [{"type": "BoxCollider2D"}]},
        {"id": "r1b", "name": "R1B", "parent": "#r1", "components": [{"type": "BoxCollider2D"}]},
        {"id": "r2", "name": "R2", "components": []},
        {"id": "r2a", "name": "R2A", "parent": "#r2", "components": [{"type": "BoxCollider2D"}]},
        {"id": "r2label", "name": "R2Label", "parent": "#r2", "components": []},
        {"id": "r2b", "name": "R2B", "parent": "#r2", "components": [{"type": "BoxCollider2D"}]},
        {"id": "r3", "name": "R3", "components": []},
        {"id": "r3a", "name": "R3A", "parent": "#r3", "components": [{"type": "BoxCollider2D"}]},
        {"id": "game", "name": "Game", "components": [
            {"type": "StarsPictureChoiceGame", "rounds": ["#r1", "#r2", "#r3"], "correctAnswers": [0, 1, 0]}]}]})");
    h.step();
    auto& stars = *platform::findObjectByName("Game")->getComponent<StarsPictureChoiceGame>();
    // An unknown name throws, so a misspelt object fails the test instead of passing for a hidden
    // one.
    auto shown = [](const std::string& name) {  // hidden objects too
        for (SceneObject* o : platform::Engine::current().objects())
            if (o->name() == name) return o->activeSelf();
        throw std::runtime_error("no object " + name);
    };
    // Only the first round is visible at the start; the game switches the others on as it reaches
    // them.
    EXPECT_TRUE(shown("R1"));
    EXPECT_FALSE(shown("R2"));
    // Index 1 is R1B, which is wrong, and it uses up the first question. The right pick that
    // follows moves the game on but scores nothing.
    stars.pick(1);
    stars.pick(1);  // the same wrong picture again: it is already marked, nothing happens
    EXPECT_EQ(h.log().count(LogLevel::Info, "Wrong answer: R1B"), 1u);
    stars.pick(0);
    stars.pick(0);  // while the next question comes: ignored
    // The round number changes only after the pause that follows a right pick, and picks made
    // during that pause are dropped.
    EXPECT_EQ(stars.currentRound(), 0);
    h.advance(1.1);
    EXPECT_EQ(stars.currentRound(), 1);
    EXPECT_FALSE(shown("R1"));
    EXPECT_TRUE(shown("R2"));
    // R2Label stands between R2A and R2B but has no collider, so it takes no index.
    stars.pick(1);  // the label is no answer: R2B is the second
    h.advance(1.1);
    stars.pick(0);
    h.advance(1.1);
    EXPECT_EQ(stars.totalAskedQuestions, 3);
    EXPECT_EQ(stars.goodAnswerCount, 2);
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "GAME DONE WITH SCORE: 75 out of 100, should load outro screen"));
    reach("Outro");
}

// A game whose right answer is not one of its pictures cannot be won: it says so and, without its
// outro, goes on to the scene it names (the play-list's hand-back), else the play-list's next
// entry, else the chapter screen.
TEST_F(GameEnd, AGameThatCannotBeWonIsSkippedToWhatFollowsIt) {
    struct Case {
        const char* what;
        const char* game;
        bool inPlayList;
        const char* next;     // the scene that opens
        const char* message;  // the error that says why and where it goes
    };
    // The first case names PlayListNext, whose hand-back moves the play-list on, so the scene that
    // finally opens is cap3game3. The second has neither a next scene nor a chapter and ends at
    // Interface_Capitol. The last two name no scene, and the play-list goes on directly. An index
    // equal to the number of pictures is already out of range, since they count from 0.
    const Case cases[] = {
        {"a picture game's answer past its pictures",
         R"({"type": "PictureChoiceGame", "answers": ["#a", "#b"], "correctAnswer": 2, "NextLevel": "PlayListNext"})",
         true, "cap3game3",
         "PictureChoiceGame on Game: correctAnswer 2 is not one of its 2 answers: the game cannot be won; it is "
         "skipped and PlayListNext opens."},
        {"a negative answer outside a play-list, no scene named",
         R"({"type": "PictureChoiceGame", "answers": ["#a"], "correctAnswer": -1})", false, "Interface_Capitol",
         "correctAnswer -1 is not one of its 1 answers: the game cannot be won; it is skipped and "
         "Interface_Capitol opens."},
        {"a stars game's round answer past its pictures",
         R"({"type": "StarsPictureChoiceGame", "rounds": ["#r"], "correctAnswers": [2]})", true, "cap3game3",
         "round 0's right answer 2 is not one of its 2 pictures: the game cannot be won; it is skipped and the "
         "play-list goes on."},
        {"a stars game without the right answers of its rounds",
         R"({"type": "StarsPictureChoiceGame", "rounds": ["#r"], "correctAnswers": []})", true, "cap3game3",
         "1 rounds and 0 right answers; each round needs its right answer: the game cannot be won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Chapters are appended, so those of the case before must go first for index 0 to mean the
        // one added here.
        ActionList::chapters().clear();
        ActionList::AddCapitol({InterfaceAction(ActionType::GAME, "cap3game2", ActionSubType::NONE),
                                InterfaceAction(ActionType::GAME, "cap3game3", ActionSubType::NONE)});
        ActionList::currentChapterIndex = c.inPlayList ? 0 : -1;
        // Only a case inside the play-list has a current chapter whose position can be set.
        if (c.inPlayList) ActionList::currentChapter()->currentIndex = 0;
        // All cases share the same pictures and round, and only the game component is put in from
        // the case. Pear and Apple serve the picture games, the two children of Round the stars
        // games.
        h.loadSceneText("cap3game2", std::string(R"({"objects": [
            {"id": "a", "name": "Pear", "components": [{"type": "BoxCollider2D"}]},
            {"id": "b", "name": "Apple", "components": [{"type": "BoxCollider2D"}]},
            {"id": "r", "name": "Round", "components": []},
            {"id": "ra", "name": "RA", "parent": "#r", "components": [{"type": "BoxCollider2D"}]},
            {"id": "rb", "name": "RB", "parent": "#r", "components": [{"type": "BoxCollider2D"}]},
            {"id": "game", "name": "Game", "components": [)") + c.game + "]}]}");
        // The game judges its own settings as it starts, so the error is in the log after this
        // step, without a single pick.
        h.step();
        EXPECT_TRUE(h.log().contains(LogLevel::Error, c.message)) << dump();
        reach(c.next);
        // A skipped game was not played, so the outro must not have been loaded on the way to the
        // next scene.
        EXPECT_FALSE(h.log().contains(LogLevel::Info, "Loading:GameOutro")) << dump();
        // An error or a load line left from this case could satisfy or break the checks of the
        // next one.
        h.log().clear();
    }
}
