// The end of a comic book hands control back to the chapter play-list, on the demo's real
// start-up and its real progress file; the buttons that open and close books.
#include <gtest/gtest.h>

#include "../interface/HomeFixture.h"
#include "../interface/SaveFiles.h"
#include "BookFixture.h"
#include "comicbook/ComicBookButton.h"
#include "comicbook/ComicBookCloseButton.h"
#include "comicbook/ComicBookJumper.h"
#include "comicbook/ComicBookScene.h"
#include "input/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/MovieConfig.h"
#include "navigation/Navigator.h"

using comic_test::book;
using J = nlohmann::ordered_json;
using A = ActionType;
using S = ActionSubType;

namespace {

struct Jumper : ::testing::Test {
    // The chapters' books "cap<N>comic1" stand in beside the demo's scenes.
    interface_test::Home home{{platform::testing::Harness::sourceDir() / "tests/interface/fixtures/standins"}};
    Jumper() {
        platform::TypeRegistry::instance().add<comic_test::ScriptedAction>();
        ActionList::chapters().clear();
        ActionList::AddCapitol({{A::GAME, "cap1game1", S::NONE},
                                {A::JUMPER, "TestBook", S::NONE},
                                {A::MOVIE, "c1lectia1", S::PART}});
        Navigator::getInstance().setLoadingScreenTemplate(platform::Template{}, nullptr);
        MovieConfig::Consume();
    }
    // A book that ends by itself (or, with clickToLeave, on every click after its end).
    void loadBook(bool clickToLeave = false) {
        J json = book({{{"A", 0, true, 0.1f}}}, J{{"AdvanceSceneOnlyWithClick", clickToLeave}});
        json["objects"].back()["components"].push_back({{"type", "ComicBookJumper"}});
        home.h.loadSceneText("TestBook", json.dump());
        home.navigations.clear();
    }
};

}  // namespace

TEST_F(Jumper, TheEndOfTheBookMovesThePlayListOnAndSavesTheProgress) {
    ActionList::currentChapterIndex = 0;
    ActionList::currentChapter()->currentIndex = 1;
    loadBook();
    home.h.advance(0.9);  // the book is done, the delay not yet over
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
    EXPECT_FALSE(home.h.log().contains("Action list processing called!"));
    home.h.advance(0.3);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_EQ(interface_test::storedProgress(), std::make_pair(0, 2));
    EXPECT_EQ(home.h.log().count("Processing:c1lectia1 - MOVIE - PART"), 1u);
    // The next entry's screen takes over.
    auto& scenes = home.h.engine().scenes();
    EXPECT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == "VideoPlayer"; }, 60));
    EXPECT_TRUE(home.h.log().contains("Movie requested: c1lectia1.mp4"));
}

TEST_F(Jumper, LaterEndsOfTheSameBookDoNothing) {
    ActionList::currentChapterIndex = 0;
    ActionList::currentChapter()->currentIndex = 1;
    loadBook(true);
    home.h.advance(1.0);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);  // waits for a click
    // The clicks of one frame, before the next entry's screen takes over: each ends the book
    // again, and only the first may move the play-list on.
    auto* scene = platform::findObjectOfType<ComicBook::ComicBookScene>();
    ASSERT_NE(scene, nullptr);
    for (int i = 0; i < 3; ++i) scene->LastSceneFinished.raise();
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_EQ(home.h.log().count("Action list processing called!"), 1u);
    home.h.click(960, 540);
    home.h.click(960, 540);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 2);
    EXPECT_EQ(home.h.log().count("Action list processing called!"), 1u);
}

TEST_F(Jumper, WithoutACurrentChapterItWarnsAndGoesHome) {
    ActionList::currentChapterIndex = -1;
    loadBook();
    home.h.advance(1.2);
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning,
                                      "ComicBookJumper: there is no current chapter; going back to the home screen."));
    EXPECT_FALSE(home.h.log().contains("Action list processing called!"));
    auto& scenes = home.h.engine().scenes();
    EXPECT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == "Interface" && !scenes.loadPending(); }, 600));
}

TEST_F(Jumper, ABookWithANextSceneLeavesThePlayListAlone) {
    ActionList::currentChapterIndex = 0;
    ActionList::currentChapter()->currentIndex = 1;
    J json = book({{{"A", 0, true, 0.1f}}}, J{{"nextScene", "Debug"}});
    json["objects"].back()["components"].push_back({{"type", "ComicBookJumper"}});
    home.h.loadSceneText("TestBook", json.dump());
    home.h.advance(2.0);
    EXPECT_EQ(home.h.engine().scenes().activeSceneName(), "Debug");
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}

TEST_F(Jumper, BookButtonsOpenTheirChapterOrTheirSceneAndCloseButtonsGoHome) {
    ActionList::chapters().clear();
    for (int i = 0; i < 3; ++i)
        ActionList::AddCapitol({{A::JUMPER, "cap" + std::to_string(i + 1) + "comic1", S::NONE}});
    auto press = [&](const std::string& name, bool numeric) {
        auto& o = platform::SceneObject::create(name);
        auto& button = o.addComponent<ComicBook::ComicBookButton>();
        button.isNumeric = numeric;
        home.h.step();  // started: subscribed
        home.navigations.clear();
        button.mouseEventSystem->MouseEvent.raise(&o, MouseEventType::ENTER);  // not a click: nothing
        EXPECT_TRUE(home.navigations.empty());
        button.mouseEventSystem->MouseEvent.raise(&o, MouseEventType::CLICK);
    };
    press("cap3", true);
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    ASSERT_EQ(home.navigations.size(), 1u);
    EXPECT_EQ(home.navigations[0]->navigationTarget, "cap3comic1");
    {
        auto& scenes = home.h.engine().scenes();  // the book opens before the next button is made
        ASSERT_TRUE(home.h.stepUntil([&] {
            return scenes.activeSceneName() == "cap3comic1" && !scenes.loadPending() && !Navigator::getInstance().isLoading();
        }));
    }

    press("cap9", true);  // beyond the chapters: nothing runs, the chapter stays
    EXPECT_TRUE(home.navigations.empty());
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    EXPECT_TRUE(home.h.log().contains(platform::LogLevel::Warning, "ComicBookButton cap9: there is no chapter 9."));
    press("caps", true);  // no number: no effect
    EXPECT_TRUE(home.navigations.empty());

    for (bool gameButton : {false, true}) {
        auto& close = platform::SceneObject::create("close");
        if (gameButton) close.addComponent<ComicBook::ComicBookGameCloseButton>();
        else close.addComponent<ComicBook::ComicBookCloseButton>();
        home.h.step();
        const auto before = home.h.log().count("Loading:Interface");
        close.getComponent<MouseEventSystem>()->MouseEvent.raise(&close, MouseEventType::DOWN);
        EXPECT_EQ(home.h.log().count("Loading:Interface"), before);
        close.getComponent<MouseEventSystem>()->MouseEvent.raise(&close, MouseEventType::CLICK);
        EXPECT_EQ(home.h.log().count("Loading:Interface"), before + 1);
        auto& scenes = home.h.engine().scenes();
        ASSERT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == "Interface" && !scenes.loadPending(); }));
    }

    press("Intro", false);  // not numeric: the intro scene, the chapter as it was
    EXPECT_EQ(ActionList::currentChapterIndex, 2);
    EXPECT_EQ(home.h.log().count("Loading:Intro1"), 1u);
    auto& scenes = home.h.engine().scenes();
    EXPECT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == "Intro1"; }));
}
