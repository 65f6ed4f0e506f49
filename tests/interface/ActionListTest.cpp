// The chapter play-list (chapters whose screens stand in beside the demo's), on the demo's real start-up and its real progress file.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "HomeFixture.h"
#include "interface/ActionList.h"
#include "interface/InterfaceActionNameParser.h"
#include "interface/MovieConfig.h"
#include "interface/VirtualElement.h"
#include "navigation/Navigator.h"
#include "persistence/ActionListSave.h"
#include "SaveFiles.h"
#include "persistence/Crypto.h"
#include "platform/storage/Folders.h"

using interface_test::Home;
using interface_test::storedProgress;
using VetraUtils::Data::ActionListSave;

namespace {

using A = ActionType;
using S = ActionSubType;


// Both indexes count from 0, and neither is checked against the chapters here, so a test can write
// a pair such as 7/9 and leave the rejection to the code that restores it. Nothing counts as
// stored until applySettingsChange has run.
void store(int chapter, int action) {
    auto& save = ActionListSave::getInstance();
    save.setCurrentChapterIndex(chapter);
    save.setCurrentActionIndex(action);
    save.applySettingsChange();
}

struct PlayList : ::testing::Test {
    // Chapters 7 and 8 open stand-in scenes (tests/interface/fixtures/standins).
    Home home{{platform::testing::Harness::sourceDir() / "tests/interface/fixtures/standins"}};
    PlayList() {
        ActionList::chapters().clear();
        ActionList::AddCapitol({{A::MOVIE, "cap7part1", S::PART},
                                {A::GAME, "cap7game1", S::NONE},
                                {A::GAME, "cap7game2", S::GAME_DIFICULTY},
                                {A::GAME, "cap7game2", S::NONE},
                                {A::JUMPER, "cap7comic3", S::NONE},
                                {A::NONE, "end", S::NONE}});
        ActionList::AddCapitol({{A::NONE, "start", S::NON_VISUAL},
                                {A::MOVIE, "cap8intro1", S::GAME_INTRO},
                                {A::GAME, "cap8game1", S::PART},
                                {A::NONE, "m1", S::NONE},
                                {A::NONE, "m2", S::NONE}});
        ActionList::currentChapterIndex = 0;
        // Loads are plain and wait for the next frame: the requests of a walk are looked at
        // before any scene of the demo takes them.
        Navigator::getInstance().setLoadingScreenTemplate(platform::Template{}, nullptr);
        home.navigations.clear();
        MovieConfig::Consume();
    }
    ActionList& chapter(int i) { return *ActionList::chapters()[static_cast<std::size_t>(i)]; }
};

}  // namespace

TEST(NameParser, TrailingNumberAndKind) {
    struct Case {
        InterfaceAction action;
        std::optional<std::pair<CapElementType, int>> element;
    };
    // Only the digits at the end count, so cap3game12 gives 12 and the 3 is ignored; a name
    // without them gives -1. A movie is a lesson as PART but belongs to a game as GAME_INTRO. In
    // the long row ten nines would pass 2147483647, the usual int limit, so nine are kept.
    const Case cases[] = {
        {{A::GAME, "cap3game2", S::NONE}, {{CapElementType::GAME, 2}}},
        {{A::GAME, "cap3game12", S::GAME_DIFICULTY}, {{CapElementType::GAME, 12}}},
        {{A::MOVIE, "cap1part4", S::PART}, {{CapElementType::LESSON, 4}}},
        {{A::MOVIE, "cap1intro4", S::GAME_INTRO}, {{CapElementType::GAME, 4}}},
        {{A::JUMPER, "cap2comic3", S::NONE}, {{CapElementType::GAME, 3}}},
        {{A::GAME, "intro", S::NONE}, {{CapElementType::GAME, -1}}},
        {{A::GAME, "x99999999999", S::NONE}, {{CapElementType::GAME, 999999999}}},  // the longest suffix that fits
        {{A::MOVIE, "cap1part5", S::NON_VISUAL}, std::nullopt},
        {{A::NONE, "cap1part5", S::PART}, std::nullopt},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.action.ToString());
        auto e = c.action.parseName();
        // The assertion ends the test when only one side has a result, so after the continue both
        // e and c.element can be dereferenced.
        ASSERT_EQ(static_cast<bool>(e), c.element.has_value());
        if (!e) continue;
        EXPECT_EQ(e->getElementType(), c.element->first);
        EXPECT_EQ(e->getElementID(), c.element->second);
    }
    EXPECT_EQ(InterfaceAction(A::GAME, "cap1game1", S::NONE).ToString(), "cap1game1 - GAME - NONE");
}

TEST_F(PlayList, WalkingBothChaptersSavesOnlyAtMoviesJumpersAndPartsAndResetsAtTheEnd) {
    store(1, 1);
    struct Step {
        bool advance;
        NavigationTargetType asked;  // what the entry announces
        std::string target;          // for MAIN: the marker stood on, nothing announced
        std::pair<int, int> stored;  // the progress file afterwards
    };
    const Step steps[] = {
        {false, NavigationTargetType::MOVIE, "", {0, 0}},                      // lesson movie: saved
        {true, NavigationTargetType::GAME, "cap7game1", {0, 0}},               // game: not saved
        {true, NavigationTargetType::GAME_DIFICULTY, "cap7game2", {0, 0}},     // difficulty screen first
        {true, NavigationTargetType::GAME, "cap7game2", {0, 0}},
        {true, NavigationTargetType::GAME, "cap7comic3", {0, 4}},              // jumper: saved
        {true, NavigationTargetType::MAIN, "end", {0, 4}},                     // a marker: stood on, not started
        {true, NavigationTargetType::MAIN, "start", {0, 4}},                   // past the end: chapter 2's marker
        {true, NavigationTargetType::MOVIE, "", {1, 1}},                       // chapter 2's intro movie
        {true, NavigationTargetType::GAME, "cap8game1", {1, 2}},               // a game marked as a part: saved
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.target);
        home.navigations.clear();
        ActionList::currentChapter()->ProccessAction(s.advance);
        if (s.asked == NavigationTargetType::MAIN) {
            EXPECT_TRUE(home.navigations.empty());
            EXPECT_EQ(ActionList::currentChapter()->CurrentAction()->target, s.target);
        } else {
            ASSERT_EQ(home.navigations.size(), 1u);
            EXPECT_EQ(home.navigations[0]->targetType, s.asked);
            EXPECT_EQ(home.navigations[0]->navigationTarget, s.target);
        }
        EXPECT_EQ(storedProgress(), s.stored);
    }
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Info, "Processing:cap8game1 - GAME - PART"));
    EXPECT_EQ(ActionList::currentChapterIndex, 1);
    auto movie = MovieConfig::Consume();
    ASSERT_TRUE(movie);
    EXPECT_EQ(movie->targetMovie, "cap8intro1.mp4");
    EXPECT_FALSE(movie->showControlUI);  // not a lesson part

    // Past the last entry of the last chapter: back to the home screen with 0/0 written.
    home.navigations.clear();
    ActionList::currentChapter()->ProccessAction(true);  // the two closing markers
    ActionList::currentChapter()->ProccessAction(true);
    EXPECT_EQ(chapter(1).currentIndex, 4);
    EXPECT_EQ(storedProgress(), std::make_pair(1, 2));
    ActionList::currentChapter()->ProccessAction(true);
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Info, "end reached, resetting progress!"));
    EXPECT_EQ(storedProgress(), std::make_pair(0, 0));
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
    EXPECT_EQ(chapter(1).currentIndex, 0);
    home.h.step();  // the loads asked for on the way apply in order: the home screen is the last
    EXPECT_EQ(home.h.engine().scenes().activeSceneName(), "Interface");
    EXPECT_TRUE(home.navigations.empty());
}

// An entry whose scene the product lacks is named at start-up; reached, it is skipped with an
// error and the next entry starts, so the screen that asked (a movie's skip, a chapter button)
// never stays where it was.
TEST_F(PlayList, AnEntryNamingAMissingSceneIsSkippedAndTheNextOneStarts) {
    ActionList::AddCapitol({{A::MOVIE, "cap99part1", S::PART},
                            {A::GAME, "cap99game1", S::NONE},
                            {A::JUMPER, "cap99comic2", S::NONE},
                            {A::GAME, "cap7game1", S::NONE}});
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning,
                                      "Chapter 3, entry 1 (cap99game1 - GAME - NONE) names the scene \"cap99game1\", "
                                      "which the product does not have."));
    EXPECT_FALSE(home.h.log().contains(platform::LogLevel::Warning, "names the scene \"cap1"));  // the demo's own
    EXPECT_FALSE(home.h.log().contains(platform::LogLevel::Warning, "names the scene \"cap7"));  // the stand-ins
    ActionList::currentChapterIndex = 2;
    chapter(2).currentIndex = 0;
    home.navigations.clear();
    chapter(2).ProccessAction(true);  // the movie ends: the two missing entries are passed over
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Error,
                                      "Chapter 3, entry 1 (cap99game1 - GAME - NONE) opens the scene \"cap99game1\", "
                                      "which the product does not have: it is skipped and the play-list goes on."));
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Error, "entry 2 (cap99comic2 - JUMPER - NONE) opens the scene"));
    EXPECT_EQ(chapter(2).currentIndex, 3);
    ASSERT_EQ(home.navigations.size(), 1u);
    EXPECT_EQ(home.navigations[0]->navigationTarget, "cap7game1");

    // The last entry missing: past the end of the last chapter, home with the progress reset.
    ActionList::AddCapitol({{A::GAME, "cap99game9", S::NONE}});
    chapter(2).currentIndex = 3;
    home.navigations.clear();
    chapter(2).ProccessAction(true);
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Error, "Chapter 4, entry 0 (cap99game9 - GAME - NONE)"));
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Info, "end reached, resetting progress!"));
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
}

TEST_F(PlayList, RunningPastTheEndStopsOnTheLastEntryThatIsNotAMarker) {
    ActionList::AddCapitol({{A::MOVIE, "cap9part1", S::PART}});
    // Chapter 2 ends in two markers; chapter 3 follows.
    ActionList::currentChapterIndex = 1;
    chapter(1).currentIndex = 4;
    // There is no entry 5, so the chapter steps back from 4 over m2 and m1 to the game at 2, and
    // chapter index 2 takes over. Its first entry is a lesson movie, which is started and saved as
    // 2/0.
    chapter(1).ProccessAction(true);
    EXPECT_EQ(chapter(1).currentIndex, 2);
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    EXPECT_EQ(chapter(2).currentIndex, 0);
    EXPECT_EQ(storedProgress(), std::make_pair(2, 0));
}

TEST_F(PlayList, ChapterZeroStartingOnAMarkerIsSavedButNotStarted) {
    ActionList::currentChapterIndex = 1;
    chapter(1).currentIndex = 0;
    // With false the marker at entry 0 is processed where it stands: no navigation, no
    // "Processing" line, and 1/0 is not written.
    chapter(1).ProccessAction(false);
    EXPECT_TRUE(home.navigations.empty());
    EXPECT_FALSE(home.h.log().contains(platform::LogLevel::Info, "Processing:start"));
    EXPECT_NE(storedProgress(), std::make_pair(1, 0));  // a marker is neither a movie, a jumper nor a part
}

TEST_F(PlayList, ElementsMovesAndIndexes) {
    ActionList& c = chapter(0);
    // Elements are matched by what the entry names parse to. Entries 2 and 3 both give GAME 2, so
    // the search order decides between them.
    c.setCurrentActionFromElement(VirtualElement(CapElementType::GAME, 2));
    EXPECT_EQ(c.currentIndex, 2);  // the first entry of game 2 is its difficulty entry
    c.setCurrentActionFromElement(VirtualElement(CapElementType::LESSON, 1));
    EXPECT_EQ(c.currentIndex, 0);
    try {
        c.setCurrentActionFromElement(VirtualElement(CapElementType::LESSON, 2));
        ADD_FAILURE() << "no lesson 2";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not find action with same definition as element!");
    }
    // A failed search throws before touching the position, so the chapter still stands on lesson
    // 1.
    EXPECT_EQ(c.currentIndex, 0);
    EXPECT_EQ(c.getActionAt(-1), nullptr);
    EXPECT_EQ(c.getActionAt(6), nullptr);
    ASSERT_NE(c.getActionAt(5), nullptr);
    EXPECT_EQ(c.getActionAt(5)->target, "end");
    c.currentIndex = 5;
    // On the last entry NextAction only reports false; leaving the chapter is up to
    // ProccessAction.
    EXPECT_FALSE(c.NextAction());
    EXPECT_EQ(c.currentIndex, 5);
    c.currentIndex = 4;
    EXPECT_TRUE(c.NextAction());
    EXPECT_EQ(c.currentIndex, 5);
    // Stepping back skips markers and never goes below entry 0.
    ActionList& two = chapter(1);
    two.currentIndex = 4;
    two.stepBack();
    EXPECT_EQ(two.currentIndex, 2);
    two.currentIndex = 1;
    two.stepBack();
    // Entry 0 is a marker too, but with nothing before it the step back has to end there.
    EXPECT_EQ(two.currentIndex, 0);
    two.stepBack();
    EXPECT_EQ(two.currentIndex, 0);
}

TEST_F(PlayList, ResetTakesTheSavedEntryOnlyForTheSavedChapterAndBadSavesStartOver) {
    store(1, 2);
    ActionList::currentChapterIndex = 0;
    chapter(0).currentIndex = 3;
    // The save names chapter 1 while chapter 0 is current, so its entry 2 is not applied and the
    // chapter starts at 0. The save itself stays, as the second Reset still finds 1/2.
    chapter(0).Reset();
    EXPECT_EQ(chapter(0).currentIndex, 0);
    ActionList::currentChapterIndex = 1;
    chapter(1).Reset();
    EXPECT_EQ(chapter(1).currentIndex, 2);

    // One pair for each limit: chapter 2 of two chapters, a negative chapter, entry 5 where the
    // last is 4, and a negative entry.
    const std::pair<int, int> bad[] = {{2, 0}, {-1, 0}, {1, 5}, {0, -1}};
    for (auto [c, a] : bad) {
        SCOPED_TRACE(std::to_string(c) + "/" + std::to_string(a));
        store(c, a);
        ActionList::currentChapterIndex = 0;
        // A position other than 0 is set first, so that the 0 expected below must come from Reset.
        chapter(0).currentIndex = 3;
        chapter(0).Reset();
        EXPECT_EQ(chapter(0).currentIndex, 0);
        EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning, "is outside the chapters; it is reset to 0/0."));
        EXPECT_EQ(storedProgress(), std::make_pair(0, 0));
    }
    // The home screen restores through the same check.
    store(7, 9);
    home.h.loadScene("Interface");
    home.h.step(2);
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
    EXPECT_EQ(chapter(0).currentIndex, 0);
    EXPECT_EQ(storedProgress(), std::make_pair(0, 0));
}

TEST_F(PlayList, MovieRequestsAreOneShotAndTheOpenVideoScreenTakesThemWithoutNavigation) {
    MovieConfig::Create("a.mp4", "", "", true, true, false, false, true, MovieConfig::MovieType::NORMAL, false);
    // A single request is held at a time: this one replaces a.mp4, which is never delivered.
    MovieConfig::Create("b.mp4", "", "", true, true, false, false, true, MovieConfig::MovieType::NORMAL, false);
    EXPECT_TRUE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::Consume()->targetMovie, "b.mp4");
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(MovieConfig::Consume(), nullptr);

    // With a scene of this name active, a movie entry only leaves its request in MovieConfig. In
    // the walk above, from another scene, the same entry also announced a MOVIE navigation.
    home.h.loadSceneText("VideoPlayer", R"({"objects": []})");
    home.h.step();
    home.navigations.clear();
    chapter(0).currentIndex = 0;
    chapter(0).ProccessAction(false);
    EXPECT_TRUE(home.navigations.empty());
    auto request = MovieConfig::Consume();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->targetMovie, "cap7part1.mp4");
    // The request names no scene to go to or return to; useActionListForNavigation is set instead.
    // The control UI is on because the entry is a PART, unlike the intro movie in the walk.
    EXPECT_EQ(request->targetScene, "");
    EXPECT_EQ(request->prevScene, "");
    EXPECT_TRUE(request->skipable);
    EXPECT_TRUE(request->useLoadingScreen);
    EXPECT_TRUE(request->showControlUI);
    EXPECT_FALSE(request->showRestartAndContinue);
    EXPECT_TRUE(request->useActionListForNavigation);
    EXPECT_EQ(request->type, MovieConfig::MovieType::NORMAL);
    EXPECT_FALSE(request->hideBackButton);
}
