/*
 * Drives the home screen as a player would and checks what it leaves behind. Each test builds its
 * own Home, puts saves, settings or the scene's JSON into a starting state, then clicks, presses
 * keys and steps frames. Results are read from the screen's objects and from state shared through
 * singletons and statics: the pending movie request, the navigator's current target, the chapter
 * list and the saves. A movie request is gone once consumed, so tests take it before checking that
 * no second one follows. Loads and clicks take effect over frames, so steps must come between an
 * action and its check.
 */
#include "HomeFixture.h"
#include "input/MouseEventProccessor.h"
#include "input/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/MovieConfig.h"
#include "navigation/Navigator.h"
#include "persistence/ActionListSave.h"
#include "platform/device/Screen.h"
#include "platform/ui/Text.h"
#include "visual/ObjectSequenceNumberDisplay.h"

using namespace interface_test;
using VetraUtils::Data::ActionListSave;

TEST(MainInterface, TheFirstVisitWithAnIntroAsksForItOnceAndWiresNothing) {
    Home home;
    ASSERT_TRUE(home.settings().playedIntro());  // the demo's intro, skipped on the way home
    // Makes the intro due again. Consuming next drops any request still pending, so the one read
    // after the load can only come from this visit.
    home.settings().setPlayedIntro(false);
    MovieConfig::Consume();
    home.h.loadSceneText("Interface", interfaceScene([](auto& scene) {
        for (auto& o : scene["objects"])
            if (o["id"] == "interface") o["components"][0]["hasIntro"] = true;
    }));
    home.h.step(2);
    auto request = MovieConfig::Consume();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->targetMovie, "intro.mp4");
    EXPECT_EQ(request->targetScene, "Interface");
    EXPECT_TRUE(request->skipable);
    EXPECT_TRUE(request->useLoadingScreen);
    EXPECT_FALSE(request->showControlUI);
    EXPECT_EQ(request->type, MovieConfig::MovieType::NORMAL);
    EXPECT_TRUE(home.settings().playedIntro());
    EXPECT_TRUE(VetraUtils::Data::SaveDataManager::getInstance().playedIntro());
    // One request, and no button works on that visit.
    auto asked = Navigator::getInstance().currentNavParam;
    // Kept to compare after the clicks below: a button that navigated would have put another
    // target in its place. The movie request was already consumed, so a pending one would also
    // have to come from those clicks.
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->targetType, NavigationTargetType::MOVIE);
    EXPECT_EQ(asked->navigationTarget, "intro");
    home.click("AutoPlay");
    home.click("SettingsButton");
    home.h.step(5);
    EXPECT_EQ(Navigator::getInstance().currentNavParam, asked);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_FALSE(home.shown("SettingsCanvas"));
    // The next visit has played it: the buttons work.
    home.h.loadSceneText("Interface", interfaceScene([](auto& scene) {
        for (auto& o : scene["objects"])
            if (o["id"] == "interface") o["components"][0]["hasIntro"] = true;
    }));
    // The scene still says hasIntro, so the played flag set by the first visit is all that holds
    // the intro back here.
    home.h.step(2);
    EXPECT_FALSE(MovieConfig::Exists());
    home.click("SettingsButton");
    EXPECT_TRUE(home.shown("SettingsCanvas"));
}

TEST(MainInterface, AutoPlayContinuesTheChapterButNotWhileALoadIsPending) {
    Home home;
    auto& navigator = Navigator::getInstance();
    ASSERT_TRUE(navigator.LoadLevel("Interface"));
    // The handler is called directly, with no frame stepped since LoadLevel, so the load is still
    // pending when it runs.
    home.main().doAutoPlay(nullptr, MouseEventType::CLICK);
    EXPECT_TRUE(home.navigations.empty());
    home.reachInterface();
    // Forgets whatever was recorded on the way, so the count of one below belongs to the AutoPlay
    // click alone.
    home.navigations.clear();
    home.click("AutoPlay");
    ASSERT_EQ(home.navigations.size(), 1u);
    // Chapter 1, entry 0: its lesson movie is asked for.
    EXPECT_EQ(home.navigations[0]->targetType, NavigationTargetType::MOVIE);
    EXPECT_EQ(home.navigations[0]->navigationTarget, "");
    auto request = MovieConfig::Consume();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->targetMovie, "c1lectia1.mp4");
    EXPECT_TRUE(request->useActionListForNavigation);
    EXPECT_TRUE(request->showControlUI);
}

TEST(MainInterface, ResetProgressThenCloseShowsChapterOneTwoFramesLater) {
    Home home;
    auto& save = ActionListSave::getInstance();
    // Indexes count from 0 while the marks count from 1: chapter index 1 is the one that shows
    // Chapter2Mark.
    save.setCurrentChapterIndex(1);
    save.setCurrentActionIndex(1);
    save.applySettingsChange();
    home.h.loadScene("Interface");
    home.h.step(2);
    EXPECT_TRUE(home.shown("Chapter2Mark"));
    EXPECT_FALSE(home.shown("Chapter1Mark"));
    EXPECT_EQ(ActionList::currentChapterIndex.get(), 1);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);

    home.click("SettingsButton");
    ASSERT_TRUE(home.shown("SettingsCanvas"));
    EXPECT_FALSE(MouseEventProccessor::Instance().captureEvents());
    home.click("ResetButton");
    // The save goes back to chapter 0 at once, but the screen keeps its old mark until the canvas
    // has closed and two more frames have run.
    EXPECT_EQ(save.currentChapterIndex(), 0);
    home.click("SettingsClose");  // press in one frame, release (and close) in the next
    EXPECT_FALSE(home.shown("SettingsCanvas"));
    EXPECT_TRUE(home.shown("Chapter2Mark"));  // not yet
    home.h.step(2);
    EXPECT_TRUE(home.shown("Chapter1Mark"));
    EXPECT_FALSE(home.shown("Chapter2Mark"));
    EXPECT_EQ(ActionList::currentChapterIndex.get(), 0);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 0);
    EXPECT_TRUE(MouseEventProccessor::Instance().captureEvents());
    EXPECT_FALSE(home.main().activeCanvas);
}

TEST(MainInterface, AnUnansweredResolutionChangeReturnsAfterFifteenSecondsCountingDown) {
    Home home;
    const auto old = platform::Screen::currentResolution();
    auto& text = component<platform::ui::Text>("MessageText");
    home.main().resolutionChangeRequested("1024x768");
    EXPECT_EQ(platform::Screen::width(), 1024);
    EXPECT_EQ(platform::Screen::height(), 768);
    ASSERT_TRUE(home.shown("MessageBox"));
    EXPECT_FALSE(home.shown("MessageOk"));
    // Starts with the text shown on opening; the loop adds a text only when it differs from the
    // last, so the many frames within one second count once. Seconds 15 down to 0 make 16 texts,
    // with 15 at seen[0] and 0 at seen[15]. The 20 second bound ends the loop if the box never
    // hides.
    std::vector<std::string> seen{text.text};
    const double opened = home.h.engine().time().time();
    while (home.shown("MessageBox") && home.h.engine().time().time() < opened + 20) {
        home.h.step();
        if (text.text != seen.back()) seen.push_back(text.text);
    }
    ASSERT_EQ(seen.size(), 16u);
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(15 - i)],
                  "Dorești să păstrezi această rezoluție?\r\nÎn " + std::to_string(i) +
                      " secunde vei reveni la rezoluția anterioară.");
    // The tolerance of one and a half frames accepts about 14.992 to 15.042 seconds.
    EXPECT_NEAR(home.h.engine().time().time() - opened, 15 + 1.0 / 60, 1.5 / 60);  // NO at 15 s, hidden a frame later
    EXPECT_EQ(platform::Screen::width(), old.width);
    EXPECT_EQ(platform::Screen::height(), old.height);
    EXPECT_FALSE(home.main().activeCanvas);

    // Answered yes: kept and stored. A text of the wrong form changes nothing.
    home.main().resolutionChangeRequested("1280x720");
    home.click("MessageYes");
    home.h.step();
    EXPECT_EQ(platform::Screen::width(), 1280);
    EXPECT_EQ(home.settings().resolution().width, 1280);
    home.main().resolutionChangeRequested("1280by720");
    EXPECT_FALSE(home.shown("MessageBox"));
    EXPECT_EQ(platform::Screen::width(), 1280);
}

TEST(MainInterface, EachVisitListensToTheSettingsOnlyWhileItLasts) {
    Home home;
    // This count already includes the current home screen's listener. A visit that failed to
    // remove its own would raise it by one each time, and leaving for Intro1, which adds none,
    // must lower it by one.
    const std::size_t listening = home.settings().SettingsChanged.size();
    for (int visit = 0; visit < 2; ++visit) {
        home.h.loadScene("Interface");
        home.reachInterface();
        EXPECT_EQ(home.settings().SettingsChanged.size(), listening) << "visit " << visit;
    }
    home.h.loadScene("Intro1");
    EXPECT_EQ(home.settings().SettingsChanged.size(), listening - 1);
}

TEST(MainInterface, EscapeAndTheCloseButtonQuit) {
    {
        // The inner block ends this Home before the next is built, since its engine has stopped
        // and the close button needs a running one.
        Home home;
        home.key(platform::KeyCode::Escape);
        EXPECT_TRUE(home.h.engine().stopped());
        EXPECT_EQ(home.h.engine().exitCode(), 0);
    }
    Home home;
    home.click("CloseButton");
    EXPECT_TRUE(home.h.engine().stopped());
}

// The home screen's counter counts the stars won: chapter 2's stars game played with every first
// pick right lights three stars and raises it by three; played again with a wrong first pick (two
// stars), the game's best stays and so does the counter.
TEST(MainInterface, TheStarCounterCountsTheStarsWonInTheStarsGames) {
    Home home;
    auto counter = [] { return component<ObjectSequenceNumberDisplay>("Counter").currentNumber; };
    auto& scenes = home.h.engine().scenes();
    // ASSERT_TRUE leaves only this lambda, not the test: after a failed wait the test carries on,
    // and later failures may just follow from the first.
    auto reach = [&](const std::string& scene) {
        ASSERT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == scene && !scenes.loadPending(); }, 900))
            << "still on " << scenes.activeSceneName();
        home.h.advance(1.0);
    };
    home.h.step();
    const int before = counter();
    struct Play {
        std::vector<std::string> picks;
        int expected;  // the counter afterwards
    };
    // Both plays expect the same number, measured from the count before either. Marul is the wrong
    // first pick of the second play; if its two stars were added to the first play's three, the
    // counter would show before + 5.
    for (const Play& play : {Play{{"Inima", "Pasarea", "Para"}, before + 3}, Play{{"Marul", "Inima", "Pasarea", "Para"}, before + 3}}) {
        home.click("cap2");
        reach("Interface_Capitol");
        home.click("JocNumere");
        home.click("Play");
        reach("cap2game3");
        for (const std::string& pick : play.picks) {
            home.click(pick);
            home.h.advance(1.3);
        }
        reach("Outro");
        // The counter is read on a freshly loaded home screen, so it has to come from what the
        // game stored and not from a number left on display.
        home.h.loadScene("Interface");
        reach("Interface");
        EXPECT_EQ(counter(), play.expected);
    }
}
