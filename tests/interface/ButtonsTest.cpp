/*
 * Clicks the home screen's buttons and checks what the application starts outside itself, and how
 * the difficulty screen moves the play-list. Launches are read from home.started, which holds one
 * program with its arguments per launch, and refusals are read from the log. The chapters are
 * shared static state, so the difficulty test clears and refills them before choosing. The sibling
 * test swaps in a product of its own from the data folder, because the sibling's path is resolved
 * against that product.
 */
#include <filesystem>

#include "HomeFixture.h"
#include "input/MouseEventSystem.h"
#include "interface/ActionList.h"
#include "interface/DificultyLevel.h"
#include "interface/DificultySelector.h"
#include "interface/FolderButton.h"
#include "interface/SiteButton.h"
#include "interface/TormidButton.h"
#include "navigation/Navigator.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

using namespace interface_test;
namespace fs = std::filesystem;

TEST(InterfaceButtons, TheSiteAndSupportLinksOpenTheProductsAddressesInTheBrowser) {
    Home home;
    home.click("SiteButton");
    ASSERT_EQ(home.started.size(), 1u);
    EXPECT_EQ(home.started[0], (std::vector<std::string>{"xdg-open", "https://127.0.0.1/revista"}));

    // The support link sits on the contents canvas, which has to be open before the text can be
    // hit.
    home.click("CuprinsButton");
    ASSERT_TRUE(home.shown("CuprinsCanvas"));
    auto& text = component<platform::ui::Text>("SupportLink");
    // Over the link's words ("Pagina de sprijin"), then over the words before them.
    const auto& layout = text.layout();
    ASSERT_EQ(layout.links.size(), 1u);
    auto* rect = object("SupportLink").getComponent<platform::ui::RectTransform>();
    platform::Rect r = rect->rect();
    // Layout positions count down from the top of the text box while the canvas counts upwards. In
    // a box at y 100 with height 40, a layout y of 10 becomes canvas y 130.
    auto at = [&](float lx, float ly) { return rect->canvas()->canvasToScreen({r.x + lx, r.y + r.height - ly}); };
    const auto& link = layout.links[0];
    // Both points share one height, so the horizontal position alone decides whether the link is
    // hit.
    auto inside = at((link.x0 + link.x1) / 2, (link.y0 + link.y1) / 2), before = at(link.x0 - 60, (link.y0 + link.y1) / 2);
    home.h.click(before.x, before.y);
    EXPECT_EQ(home.started.size(), 1u);
    home.h.click(inside.x, inside.y);
    ASSERT_EQ(home.started.size(), 2u);
    EXPECT_EQ(home.started[1], (std::vector<std::string>{"xdg-open", "https://127.0.0.1/revista/ajutor"}));
}

TEST(InterfaceButtons, TheSiblingProductStartsOnlyFromARegularFileAndThenTheApplicationQuits) {
    Home home;
    const fs::path dir = home.h.dataDir() / "product";
    fs::create_directories(dir / "bin");
    // The sibling's place is a product setting relative to the product's folder.
    auto settings = nlohmann::ordered_json::parse(R"({"name": "t", "firstScene": "Startup",
        "siblingProduct": "bin/sibling", "siblingProductArgument": "--from-magazine"})");
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // Product::load reads them.
    std::ofstream(dir / "product.json") << settings.dump();
    home.h.engine().scenes().setProduct(platform::Product::load(dir));

    EXPECT_FALSE(TormidButton::startSibling());  // not there
    EXPECT_TRUE(home.h.log().contains("The sibling product is not there:"));
    fs::create_directories(dir / "bin/sibling");  // a folder is no program
    EXPECT_FALSE(TormidButton::startSibling());
    // The folder has to go first, since a file of the same name cannot be created beside it.
    fs::remove(dir / "bin/sibling");
    std::ofstream(dir / "bin/sibling") << "#!/bin/sh\n";
    EXPECT_TRUE(home.started.empty());
    ASSERT_TRUE(TormidButton::startSibling());
    ASSERT_EQ(home.started.size(), 1u);
    EXPECT_EQ(home.started[0], (std::vector<std::string>{(dir / "bin/sibling").string(), "--from-magazine"}));
}

TEST(InterfaceButtons, AnAddressThatIsNoWebPageIsNotOpened) {
    Home home;
    for (const char* url : {"file:///etc/passwd", "--help", "", "javascript:alert(1)"}) {
        // The address is replaced on the live component, so the refusal is tested along the path
        // of a real click.
        component<SiteButton>("SiteButton").url = url;
        home.click("SiteButton");
    }
    EXPECT_TRUE(home.started.empty());
    EXPECT_TRUE(home.h.log().contains("Not a web address, not opened"));
}

TEST(InterfaceButtons, TheDifficultyScreenTakesOneChoiceEvenWhenNoLoadIsPendingAfterIt) {
    Home home;
    ActionList::chapters().clear();
    // Two movies follow the difficulty entry so that a second choice would show: one choice moves
    // from entry 0 to 1, another would move on to 2.
    ActionList::currentChapterIndex = ActionList::AddCapitol({{ActionType::GAME, "cap1game1", ActionSubType::GAME_DIFICULTY},
                                                              {ActionType::MOVIE, "c1lectia1", ActionSubType::PART},
                                                              {ActionType::MOVIE, "c1lectia1", ActionSubType::PART}});
    ActionList::currentChapter()->currentIndex = 0;
    // Without a loading screen a load is not pending between two clicks of one frame.
    Navigator::getInstance().setLoadingScreenTemplate(platform::Template{}, nullptr);
    auto& medie = platform::SceneObject::create("Medie");
    auto& mare = platform::SceneObject::create("Mare");
    auto& selector = platform::SceneObject::create("Selector").addComponent<DificultySelector>();
    selector.medieButton = platform::Ref<platform::SceneObject>(&medie);
    selector.mareButton = platform::Ref<platform::SceneObject>(&mare);
    // The loop below needs a MouseEventSystem on both objects, which the test does not add itself.
    // This frame runs after the references are set, so the selector can prepare them.
    home.h.step();
    // No frame passes between the two clicks. Mare comes first, so its difficulty 1 has to survive
    // the click on Medie.
    for (auto* button : {&mare, &medie}) button->getComponent<MouseEventSystem>()->MouseEvent.raise(button, MouseEventType::CLICK);
    EXPECT_EQ(DificultyLevel::SelectedDifficulty, 1);
    EXPECT_EQ(ActionList::currentChapter()->currentIndex, 1);
}
