// The video screen in the demo product: how a movie request reaches it, what its buttons show
// and where each way out leads.
#include <fstream>

#include "VideoFixture.h"

using platform::LogLevel;
using video_test::Demo;

namespace {

struct Screen : ::testing::Test {
    Demo demo;
    platform::testing::Harness& h = demo.h;
};

TEST_F(Screen, AMovieRequestBringsUpTheScreenWhichTakesItOnceBeforeAnythingElse) {
    demo.request("intro.mp4");
    auto made = MovieConfig::lastInstance();
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "VideoPlayer");
    ASSERT_TRUE(h.stepUntil([&] { return demo.active() == "VideoPlayer"; }, 300));
    h.step();  // the screen's start
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(demo.navigator().config, made);
    EXPECT_EQ(demo.screen().request(), made);
    EXPECT_EQ(demo.player().source(), (h.sourceDir() / "content/demo/streaming/intro.mp4").string());

    // A request made while the screen is up (the play-list makes one without a navigation) is
    // taken by the screen itself; a movie navigation then loads nothing.
    demo.idleOn("VideoPlayer");
    MovieConfig::Create("logo.mp4", "Interface", "", false, false, false, false, false,
                        MovieConfig::MovieType::STREAMING_ASSETS, true);
    auto later = MovieConfig::lastInstance();
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, ""));
    EXPECT_FALSE(Navigator::getInstance().isLoading());
    h.step();
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(demo.navigator().config, later);
    EXPECT_EQ(demo.player().source(), (h.sourceDir() / "content/demo/streaming/logo.mp4").string());
    EXPECT_FALSE(demo.shown("SkipButton"));
    EXPECT_FALSE(demo.shown("BackButton"));
}

TEST_F(Screen, WithoutARequestItWarnsAndGoesHome) {
    ASSERT_TRUE(Navigator::getInstance().LoadLevel("VideoPlayer"));
    demo.idleOn("Interface");
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "VideoPlayer: no movie was requested; going to Interface."));
}

TEST_F(Screen, TheRequestsFlagsDecideTheButtons) {
    struct Case {
        bool skipable, controls, restart, hideBack;
    };
    const Case cases[] = {{true, false, false, false}, {false, true, false, true}, {true, true, true, false},
                          {false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skipable << c.controls << c.restart << c.hideBack);
        demo.request("intro.mp4", "Interface", "Interface", c.skipable, true, c.controls, c.restart, false,
                     MovieConfig::MovieType::STREAMING_ASSETS, c.hideBack);
        demo.idleOn("VideoPlayer");
        EXPECT_EQ(demo.shown("SkipButton"), c.skipable);
        EXPECT_EQ(demo.shown("ControlBar"), c.controls);
        EXPECT_EQ(demo.shown("RestartButton"), c.restart);
        EXPECT_EQ(demo.shown("ContinueButton"), c.restart);
        EXPECT_EQ(demo.shown("BackButton"), !c.hideBack);
        ASSERT_TRUE(Navigator::getInstance().LoadLevel("Interface"));
        demo.idleOn("Interface");
    }
}

// The end of the movie, and a movie that cannot be had or played, lead where the request says.
TEST_F(Screen, TheEndAndAnUnplayableMovieBothLeaveForTheTarget) {
    struct Case {
        std::string movie;
        MovieConfig::MovieType type;
        std::string logged;  // an error, or empty
    };
    std::ofstream(h.dataDir() / "broken.mp4") << "not a movie";
    demo.settings().setOfflineVideoStorage(true);
    const Case cases[] = {
        {"logo.mp4", MovieConfig::MovieType::STREAMING_ASSETS, ""},
        {"nothere.mp4", MovieConfig::MovieType::STREAMING_ASSETS, "VideoPlayer: cannot play nothere.mp4: the product has no movie"},
        {"../logo.mp4", MovieConfig::MovieType::STREAMING_ASSETS, "\"../logo.mp4\" is not a plain file name"},
        {"broken.mp4", MovieConfig::MovieType::NORMAL, "VideoPlayer: cannot play broken.mp4: "},
        {"nothere.mp4", MovieConfig::MovieType::NORMAL, "the streaming folder has no"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        demo.request(c.movie, "Interface_Capitol", "Interface", true, false, false, false, false, c.type);
        ASSERT_TRUE(h.stepUntil([&] { return demo.active() == "VideoPlayer"; }, 300));
        ASSERT_TRUE(h.stepUntil([&] { return demo.active() == "Interface_Capitol"; }, 300));
        if (c.logged.empty()) {
            EXPECT_FALSE(h.log().contains(LogLevel::Error, "VideoPlayer: cannot play"));
        } else {
            EXPECT_TRUE(h.log().contains(LogLevel::Error, c.logged));
            EXPECT_TRUE(h.log().contains(LogLevel::Error, "it counts as ended"));
        }
        // Without the loading screen: the scene is loaded directly, with the request in the log.
        EXPECT_TRUE(h.log().contains(LogLevel::Info, "Loading Interface_Capitol MovieConfig{targetMovie=" + c.movie));
        h.log().clear();
        demo.idleOn("Interface_Capitol");
    }
}

TEST_F(Screen, AnUnplayableMovieShownBehindTheLoadingScreenStillLeavesForTheTarget) {
    // The screen's own loading screen is still fading out when the open fails: the way out
    // waits for it instead of being refused as a second load.
    for (const char* movie : {"nothere.mp4", "logo.mp4"}) {
        SCOPED_TRACE(movie);
        demo.request(movie, "Interface_Capitol", "Interface", true, true);
        ASSERT_TRUE(h.stepUntil([&] { return demo.active() == "VideoPlayer"; }, 300));
        ASSERT_TRUE(h.stepUntil([&] { return demo.active() == "Interface_Capitol"; }, 900)) << "stranded on the video screen";
        EXPECT_TRUE(h.log().contains(LogLevel::Info, "Loading:Interface_Capitol"));
        EXPECT_FALSE(h.log().contains(LogLevel::Warning, "is already loading"));
        h.log().clear();
        demo.idleOn("Interface_Capitol");
    }
}

// A movie of the chapters: the play-list decides what follows it.
struct PlayList : Screen {
    ActionList& chapter() { return *ActionList::currentChapter(); }
    // Chapter 1 of the demo: 0 the lesson movie, 1 the difficulty screen of game 1, 2 game 1, ...
    void startLesson() {
        ActionList::currentChapterIndex = 0;
        chapter().currentIndex = 0;
        chapter().ProccessAction(false);
        demo.idleOn("VideoPlayer");
        ASSERT_TRUE(demo.navigator().config->useActionListForNavigation);
    }
};

TEST_F(PlayList, TheEndOrASkipMovesThePlayListOn) {
    startLesson();
    EXPECT_TRUE(demo.shown("ControlBar"));  // a lesson part plays with its controls
    demo.press("SkipButton");
    demo.idleOn("DifficultySelector");
    EXPECT_EQ(chapter().currentIndex, 1);

    startLesson();
    h.advance(4.5);  // the lesson movie is 4 s long
    demo.idleOn("DifficultySelector");
    EXPECT_EQ(chapter().currentIndex, 1);
}

// The entry after the movie names a scene the product lacks: Skip passes over it, with an error,
// to the entry after it, and the child is never left on the movie.
TEST_F(PlayList, ASkipPastAnEntryNamingAMissingSceneGoesOnToTheNextOne) {
    ActionList::currentChapterIndex = ActionList::AddCapitol({{ActionType::MOVIE, "c1lectia1", ActionSubType::PART},
                                                              {ActionType::GAME, "cap9game9", ActionSubType::NONE},
                                                              {ActionType::JUMPER, "cap1comic4", ActionSubType::NONE}});
    chapter().currentIndex = 0;
    chapter().ProccessAction(false);
    demo.idleOn("VideoPlayer");
    demo.press("SkipButton");
    demo.idleOn("cap1comic4");
    EXPECT_EQ(chapter().currentIndex, 2);
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "(cap9game9 - GAME - NONE) opens the scene \"cap9game9\", which the "
                                                  "product does not have: it is skipped and the play-list goes on."));
}

TEST_F(PlayList, BackGoesToTheChapterScreen) {
    startLesson();
    demo.press("BackButton");
    demo.idleOn("Interface_Capitol");
    EXPECT_EQ(chapter().currentIndex, 0);
}

TEST_F(PlayList, RestartReplaysTheEntryBeforeTheMovieOrLoadsThePreviousScene) {
    // An outro after game 1 (entry 2): restart replays the game.
    ActionList::currentChapterIndex = 0;
    chapter().currentIndex = 3;
    demo.request("logo.mp4", "Interface_Capitol", "", true, true, false, true, true);
    demo.idleOn("VideoPlayer");
    demo.press("RestartButton");
    EXPECT_EQ(chapter().currentIndex, 2);
    demo.idleOn("cap1game1");

    // With a previous scene, restart goes there through the loading screen.
    demo.request("logo.mp4", "Interface", "Interface_Capitol", true, false, false, true, true);
    demo.idleOn("VideoPlayer");
    h.log().clear();
    demo.press("RestartButton");
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "Loading:Interface_Capitol"));
    demo.idleOn("Interface_Capitol");
    EXPECT_EQ(chapter().currentIndex, 2);

    // At the first entry it never goes below it.
    chapter().currentIndex = 0;
    demo.request("logo.mp4", "Interface", "", true, true, false, true, true);
    demo.idleOn("VideoPlayer");
    demo.press("RestartButton");
    EXPECT_EQ(chapter().currentIndex, 0);
    demo.idleOn("VideoPlayer");  // entry 0 is the lesson movie: it plays again
    EXPECT_EQ(demo.player().source(), (h.sourceDir() / "content/demo/streaming/c1lectia1.mp4").string());
}

TEST_F(PlayList, ADoneMovieDuringAGameChangesNothingUnlessItIsANonBlockingOutro) {
    ActionList::currentChapterIndex = 0;
    chapter().currentIndex = 2;  // game 1 runs
    demo.request("logo.mp4", "Interface_Capitol", "", true, true, false, true, true);
    demo.idleOn("VideoPlayer");
    demo.navigator().videoDone();
    h.step(30);
    EXPECT_EQ(demo.active(), "VideoPlayer");
    EXPECT_EQ(chapter().currentIndex, 2);
    // Continue is the same as the end.
    demo.press("ContinueButton");
    h.step(30);
    EXPECT_EQ(demo.active(), "VideoPlayer");

    // The outro of a game that does not block: its end moves the play-list on.
    ActionList::currentChapterIndex = ActionList::AddCapitol({{ActionType::GAME, "cap1game1", ActionSubType::NONE_BLOCKING_OUTRO},
                                                              {ActionType::JUMPER, "cap1comic4", ActionSubType::NONE}});
    chapter().currentIndex = 0;
    demo.request("logo.mp4", "Interface_Capitol", "", true, true, false, true, true);
    demo.idleOn("VideoPlayer");
    demo.navigator().videoDone();
    demo.idleOn("cap1comic4");
    EXPECT_EQ(chapter().currentIndex, 1);
}

TEST_F(PlayList, WithoutACurrentChapterSkipAndEndGoHome) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skip" : "end");
        ActionList::currentChapterIndex = 10;  // past the demo's ten chapters
        demo.request("logo.mp4", "", "", true, true, false, false, true);
        demo.idleOn("VideoPlayer");
        if (skip) demo.press("SkipButton");
        else h.advance(2.5);
        demo.idleOn("Interface");
    }
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "there is no current chapter; going to Interface."));
}

TEST_F(Screen, GoingBackWithoutThePlayListHonoursTheLoadingScreenFlag) {
    for (bool loadingScreen : {true, false}) {
        SCOPED_TRACE(loadingScreen);
        demo.request("intro.mp4", "Interface", "Interface_Capitol", true, loadingScreen);
        demo.idleOn("VideoPlayer");
        h.log().clear();
        demo.press("BackButton");
        EXPECT_EQ(h.log().contains(LogLevel::Info, "Loading:Interface_Capitol"), loadingScreen);
        EXPECT_EQ(h.log().contains(LogLevel::Info, "Loading Interface_Capitol MovieConfig{"), !loadingScreen);
        demo.idleOn("Interface_Capitol");
        // The screen leaves once: a second press in the same screen would do nothing.
    }
}

}  // namespace
