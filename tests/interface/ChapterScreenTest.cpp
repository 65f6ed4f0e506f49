// The demo's reading programme through the screens a child uses: the home screen, the chapter
// screen, the difficulty screen, the video screen, the games and their outros and both chapters'
// comic books, with the real progress file.
#include <fstream>
#include <set>
#include <sstream>

#include "HomeFixture.h"
#include "comicbook/ComicBookScene.h"
#include "comicbook/actions/QuestionAction.h"
#include "interface/ActionList.h"
#include "interface/CapButtonResolver.h"
#include "interface/CapitolInterface.h"
#include "interface/DificultyLevel.h"
#include "interface/Element.h"
#include "interface/GameCloseButton.h"
#include "interface/GameControl.h"
#include "interface/MovieConfig.h"
#include "minigames/listen/ListenAndChooseRounds.h"
#include "minigames/listenfind/ListenAndFindGame.h"
#include "minigames/askandpick/InteractivityCap1Game2.h"
#include "minigames/presented/PresentedAnswerGame.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "navigation/Navigator.h"
#include "SaveFiles.h"
#include "persistence/Crypto.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/storage/Folders.h"

using interface_test::Home;
using interface_test::storedProgress;
using interface_test::object;

namespace {


struct Programme : ::testing::Test {
    Home home;
    std::string active() { return home.h.engine().scenes().activeSceneName(); }
    // Waits until the scene is up and its loading screen gone.
    void reach(const std::string& scene) {
        ASSERT_TRUE(home.h.stepUntil(
            [&] { return active() == scene && !Navigator::getInstance().isLoading(); }, 900))
            << "still on " << active();
        home.h.advance(0.2);
    }
    // In a presented-answer game, waits until its pictures have been presented and taps the
    // one showing `picture`; in an ask-and-pick game, waits until its cards have been named and
    // taps the one of that name; elsewhere taps the object of that name.
    void pick(const std::string& picture) {
        if (auto* ask = platform::findObjectOfType<InteractivityCap1Game2>()) {
            ASSERT_TRUE(home.h.stepUntil([&] { return ask->canClick; }, 1200)) << "the game never lets a child pick";
            // Every card holds every picture: the one to tap is the card showing it.
            auto* shown = platform::findObjectWhere(
                [&](const platform::SceneObject& o) { return o.name() == picture && o.activeInHierarchy(); });
            ASSERT_TRUE(shown) << "no card shows " << picture;
            auto at = platform::Camera::main()->worldToScreenPoint(shown->transform().position());
            return home.h.click(at.x, at.y);
        }
        auto* game = platform::findObjectOfType<PresentedAnswerGame>();
        if (!game) return home.click(picture);
        ASSERT_TRUE(home.h.stepUntil([&] { return game->canClick; }, 1200)) << "the game never lets a child pick";
        for (auto& slot : game->answers)
            if (slot->CurrentChild()->name() == picture) {
                platform::Vec3 at = platform::Camera::main()->worldToScreenPoint(slot->transform().position());
                return home.h.click(at.x, at.y);
            }
        FAIL() << "no slot shows " << picture;
    }
    // Plays the comic book on screen to its end as a child does: a click on the page whenever
    // it waits, and on the right picture when it asks.
    void playComicBook() {
        const std::string book = active();
        for (int i = 0; i < 400 && active() == book; ++i) {
            auto* question = platform::findObjectOfType<ComicBook::Actions::QuestionAction>();
            if (question && question->canClick && question->correctAnswer)
                home.click(question->correctAnswer->name());
            else
                home.h.click(960, 540);
            home.h.advance(0.3);
        }
    }
    // Plays a listen-and-choose game to its end: each round, once it takes clicks, the picture
    // the voice names (the log names it too).
    void playListenGame() {
        const std::string game = active();
        for (int i = 0; i < 4000 && active() == game; ++i) {
            auto* rounds = platform::findObjectOfType<ListenAndChooseRounds>();
            std::string asked;
            for (const auto& line : home.h.log().lines())
                if (auto at = line.text.find(" asks for "); at != std::string::npos) asked = line.text.substr(at + 10);
            // Every answer holds every picture; the one shown is the active one of that name.
            auto* shown = platform::findObjectWhere(
                [&](const platform::SceneObject& o) { return o.name() == asked && o.activeInHierarchy(); });
            if (rounds && rounds->canClick && shown) {
                auto at = platform::Camera::main()->worldToScreenPoint(shown->transform().position());
                home.h.click(at.x, at.y);
            }
            home.h.advance(0.1);
        }
    }
    // Finds each picture the listen-and-find game names, once its name has been said.
    void playListenAndFind() {
        const std::string game = active();
        for (int i = 0; i < 600 && active() == game; ++i) {
            auto* find = platform::findObjectOfType<ListenAndFindGame>();
            if (find && find->canClick && find->currentIndex >= 0) {
                // Each slot holds every picture, so a name alone does not say where the asked one is.
                const platform::Vec3 at = platform::Camera::main()->worldToScreenPoint(
                    find->answers[static_cast<std::size_t>(find->currentIndex)]->transform().position());
                home.h.click(at.x, at.y);
            }
            home.h.advance(0.1);
        }
    }
};

}  // namespace

TEST_F(Programme, AutoPlayWalksTheChaptersSavingAtMoviesJumpersAndPartsAndEndsAtHome) {
    struct Step {
        std::string press;
        std::string scene;              // the scene afterwards
        std::pair<int, int> stored;     // the progress file afterwards
        double after = 0.2;             // seconds before the next press
    };
    const Step steps[] = {
        {"AutoPlay", "VideoPlayer", {0, 0}},          // chapter 1's lesson movie
        {"SkipButton", "DifficultySelector", {0, 0}}, // game 1 asks for its difficulty
        {"Mare", "cap1game1", {0, 0}},                // games are not save points
        {"Marul", "GameOutro", {0, 0}},               // the right picture ends the game
        {"Trophy", "cap1game2", {0, 0}},              // the outro opens the game the first one names
        {"Steaua", "GameOutro", {0, 0}},              // once the shapes game has named its cards
        {"Trophy", "cap1game3", {0, 0}},              // it names the chapter's third game itself
        {"the farm game", "GameOutro", {0, 0}},      // every animal named, found
        {"Trophy", "Interface", {0, 0}},              // the farm game names no next level
        {"cap2", "Interface_Capitol", {0, 0}},
        {"Play", "VideoPlayer", {1, 1}},              // chapter 2's current entry: past its opening marker
        {"SkipButton", "DifficultySelector", {1, 1}},
        {"Medie", "cap2game1", {1, 1}},
        {"Pisica", "GameOutro", {1, 1}},
        {"Trophy", "cap2game2", {1, 1}},
        {"the listen-and-find game", "GameOutro", {1, 1}},
        {"Trophy", "cap2game3", {1, 1}},              // its outro opens the chapter's stars game
        {"Inima", "cap2game3", {1, 1}, 1.2},
        {"Pasarea", "cap2game3", {1, 1}, 1.2},
        {"Para", "Outro", {1, 1}},
        // The stars game hands back to the play-list, which still stands on game 1 (a game's
        // outro opens the game it names without moving the play-list): game 2 comes again.
        {"PlayListNext", "cap2game2", {1, 1}},
        {"the listen-and-find game", "GameOutro", {1, 1}},
        {"Trophy", "cap2game3", {1, 1}},
        {"Inima", "cap2game3", {1, 1}, 1.2},
        {"Pasarea", "cap2game3", {1, 1}, 1.2},
        {"Para", "Outro", {1, 1}},
        {"PlayListNext", "cap2comic4", {1, 5}},       // now past game 2: the comic book, a save point
        {"the comic book", "cap2game3", {1, 5}},     // chapter 2's, played to its end too
        {"Inima", "cap2game3", {1, 5}, 1.2},          // a stars game of three questions
        {"Pasarea", "cap2game3", {1, 5}, 1.2},
        {"Para", "Outro", {1, 5}},
        {"PlayListNext", "cap3game1", {2, 0}},        // chapter 3 has no movie: its first game is a save point
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(i++) + ": " + s.press + " -> " + s.scene);
        if (s.press == "the comic book")
            playComicBook();
        else if (s.press == "the farm game")
            playListenGame();
        else if (s.press == "the listen-and-find game")
            playListenAndFind();
        else
            pick(s.press);
        if (s.press == "Mare" || s.press == "Medie") {
            EXPECT_EQ(DificultyLevel::SelectedDifficulty, s.press == "Mare" ? 1 : 0);
            home.click(s.press == "Mare" ? "Medie" : "Mare");  // a second choice is ignored
            EXPECT_EQ(DificultyLevel::SelectedDifficulty, s.press == "Mare" ? 1 : 0);
        }
        reach(s.scene);
        home.h.advance(s.after - 0.2);
        EXPECT_EQ(storedProgress(), s.stored);
    }
    // Past the end of the last chapter: the progress goes back to the start and the home screen opens.
    ASSERT_EQ(ActionList::chapters().size(), 10u);
    ActionList::currentChapterIndex = 9;
    ActionList& last = *ActionList::chapters()[9];
    last.currentIndex = static_cast<int>(last.actions.size()) - 1;
    last.ProccessAction(true);
    reach("Interface");
    EXPECT_EQ(storedProgress(), std::make_pair(0, 0));
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Info, "end reached, resetting progress!"));
    EXPECT_TRUE(home.shown("Chapter1Mark"));
    EXPECT_FALSE(home.shown("Chapter2Mark"));
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
}

TEST_F(Programme, TheChapterScreenSelectsPlaysAndComesBackFromAGame) {
    home.click("cap2");
    reach("Interface_Capitol");
    EXPECT_TRUE(home.shown("Chapter2"));
    EXPECT_FALSE(home.shown("Chapter1"));
    auto& screen = interface_test::component<CapitolInterface>("ChapterScreen");
    EXPECT_EQ(screen.currentCapitolElements().size(), 5u);
    // Chapter 2 opens on its first entry, a marker with no element: the selection skips to the lesson.
    ASSERT_NE(screen.ActiveELement(), nullptr);
    EXPECT_EQ(screen.ActiveELement()->sceneObject().name(), "Lectie");
    EXPECT_TRUE(home.shown("LessonMark"));
    EXPECT_FALSE(home.shown("GameMark"));
    home.click("Poveste");
    EXPECT_EQ(screen.ActiveELement()->sceneObject().name(), "Poveste");
    EXPECT_TRUE(home.shown("GameMark"));
    EXPECT_FALSE(home.shown("LessonMark"));
    // A double click on an element that is not selected selects it and plays it.
    home.click("JocNumere");
    home.click("JocNumere");
    EXPECT_EQ(screen.ActiveELement()->sceneObject().name(), "JocNumere");
    reach("cap2game3");
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 6);

    // Escape twice: the game is left once, the play-list stepping back to the comic book.
    int requests = 0;  // the game scene's own navigation events
    NavigationEventSystem::getInstance().NavigationStartEvent.add([&](const NavigationParamsPtr&) { ++requests; });
    home.key(platform::KeyCode::Escape);
    home.key(platform::KeyCode::Escape);
    interface_test::component<GameCloseButton>("CloseGame").doExit();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 5);
    reach("Interface_Capitol");
    EXPECT_EQ(interface_test::component<CapitolInterface>("ChapterScreen").ActiveELement()->sceneObject().name(),
              "Poveste");
    home.key(platform::KeyCode::Escape);
    reach("Interface");
}

// Every chapter's screen offers each of its entries: no two elements start the same entry and
// no game, comic book or lesson of the play-list lacks its element (two entries standing for the
// same kind and number would leave the second one out of reach).
TEST_F(Programme, EveryChapterScreenOffersEachEntryOfItsPlayList) {
    for (int c = 1; c <= 10; ++c) {
        SCOPED_TRACE("chapter " + std::to_string(c));
        home.click("cap" + std::to_string(c));
        reach("Interface_Capitol");
        EXPECT_TRUE(home.shown("Chapter" + std::to_string(c)));
        ActionList& chapter = *ActionList::currentChapter();
        std::set<std::string> offered, listed;
        for (Element* e : interface_test::component<CapitolInterface>("ChapterScreen").currentCapitolElements()) {
            EXPECT_TRUE(offered.insert(chapter.getActionFromElement(*e).target).second)
                << e->sceneObject().name() << " starts an entry another element starts";
        }
        for (InterfaceAction& a : chapter.actions)
            if (a.parseName()) listed.insert(a.target);
        EXPECT_EQ(offered, listed);
        home.key(platform::KeyCode::Escape);
        reach("Interface");
    }
}

TEST_F(Programme, PlayWithoutASelectionRunsTheCurrentEntryAndUnknownChaptersDoNothing) {
    home.click("cap1");
    reach("Interface_Capitol");
    auto& screen = interface_test::component<CapitolInterface>("ChapterScreen");
    screen.setActiveELement(nullptr);
    ActionList::currentChapter()->currentIndex = 4;
    home.click("Play");
    reach("cap1comic4");
    EXPECT_EQ(storedProgress(), std::make_pair(0, 4));

    home.h.loadScene("Interface");
    reach("Interface");
    object("cap2").setName("cap11");
    home.navigations.clear();
    home.click("cap11");
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning, "CapButton: there is no chapter 11."));
    EXPECT_TRUE(home.navigations.empty());
    EXPECT_EQ(ActionList::currentChapterIndex, 0);
}

TEST_F(Programme, ARequestForAMissingSceneIsLoggedAndTheRunGoesOn) {
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::GAME, "cap9game9"));
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Error, "Could not load level cap9game9"));
    home.h.advance(1.0);
    EXPECT_EQ(active(), "Interface");
    EXPECT_FALSE(home.h.engine().quitting());
    home.click("AutoPlay");
    reach("VideoPlayer");
}

TEST_F(Programme, ElementIdentityFromNames) {
    struct Case {
        std::string name;
        CapElementType type;
        int id;
        bool box, circle, warned;
    };
    const Case cases[] = {
        {"Cap2_Part3", CapElementType::LESSON, 3, true, false, false},
        {"joc12", CapElementType::GAME, 2, false, true, true},
        {"LessonGame4", CapElementType::GAME, 4, true, true, false},
        {"Joc", CapElementType::GAME, 7, false, true, false},  // no digit: the number stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = platform::SceneObject::create(c.name);
        auto& e = o.addComponent<Element>();
        e.ElementID = 7;
        e.tryToResolve = true;
        home.h.step();
        EXPECT_FALSE(e.tryToResolve);
        EXPECT_EQ(e.type, c.type);
        EXPECT_EQ(e.ElementID, c.id);
        EXPECT_EQ(o.getComponent<platform::BoxCollider2D>() != nullptr, c.box);
        EXPECT_EQ(o.getComponent<platform::CircleCollider2D>() != nullptr, c.circle);
        EXPECT_EQ(home.h.log().contains(platform::LogLevel::Warning, "Element " + c.name + ": only its last digit"),
                  c.warned);
    }

    // Children named by numbers become lesson 1, game 1, lesson 2, game 2 in their numbers' order.
    auto& root = platform::SceneObject::create("Chapter");
    for (const char* n : {"10", "3", "x", "1", "2"}) platform::SceneObject::create(n).transform().setParent(&root.transform());
    root.addComponent<CapButtonResolver>();
    home.h.step();
    EXPECT_EQ(root.getComponent<CapButtonResolver>(), nullptr);
    const std::pair<const char*, std::pair<CapElementType, int>> expected[] = {
        {"1", {CapElementType::LESSON, 1}}, {"2", {CapElementType::GAME, 1}},
        {"3", {CapElementType::LESSON, 2}}, {"10", {CapElementType::GAME, 2}}};
    auto child = [&](const std::string& name) -> platform::SceneObject& {
        for (int i = 0; i < root.transform().childCount(); ++i)
            if (root.transform().child(i).sceneObject().name() == name) return root.transform().child(i).sceneObject();
        throw std::runtime_error("no child " + name);
    };
    for (auto& [name, want] : expected) {
        SCOPED_TRACE(name);
        auto* e = child(name).getComponent<Element>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->type, want.first);
        EXPECT_EQ(e->ElementID, want.second);
    }
    EXPECT_EQ(child("x").getComponent<Element>(), nullptr);
}

TEST_F(Programme, AfterAGameContinueOpensTheChapterScreenAndRestartTheLastGame) {
    auto& buttons = platform::SceneObject::create("Controls");
    auto& next = platform::SceneObject::create("Next");
    auto& again = platform::SceneObject::create("Again");
    buttons.setActive(false);
    auto& control = buttons.addComponent<GameControl>();
    control.continueButton = platform::Ref<platform::SceneObject>(next);
    control.restartButton = platform::Ref<platform::SceneObject>(again);
    buttons.setActive(true);
    GameControl::lastOutroCapIndex = 1;
    GameControl::lastOutroGameIndex = 3;
    auto record = std::make_shared<NavigationEventParams>(EventType::COMPLETE, NavigationTargetType::GAME, "cap1game3");
    Navigator::getInstance().currentNavParam = record;
    control.doRestartClick(&again, MouseEventType::CLICK);
    EXPECT_EQ(record->targetType, NavigationTargetType::CAPITOL);
    reach("cap1game3");
    Navigator::getInstance().currentNavParam = record;
    record->targetType = NavigationTargetType::GAME;
    auto& control2 = platform::SceneObject::create("Controls2").addComponent<GameControl>();
    control2.doContinueClick(nullptr, MouseEventType::CLICK);
    EXPECT_EQ(record->targetType, NavigationTargetType::CAPITOL);
    reach("Interface_Capitol");
}

TEST_F(Programme, TheVideoScreenTakesAMovieRequestOnceAndGoesWhereItSays) {
    MovieConfig::Create("intro.mp4", "Interface", "Interface", true, true, false, false, false,
                        MovieConfig::MovieType::NORMAL, false);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(
        std::make_shared<NavigationEventParams>(EventType::START, NavigationTargetType::MOVIE, "intro"));
    reach("VideoPlayer");
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Info, "Movie requested: intro.mp4"));
    home.click("SkipButton");
    reach("Interface");  // not through the play-list: the request's target scene
    EXPECT_EQ(storedProgress(), std::make_pair(0, 0));
}
