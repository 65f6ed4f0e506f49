/*
 * Checks the debug scene's state mark and scene button, the settings it sets up as the first scene
 * of a run, and which scenes show a way into the author's tools. Tests that need a started program
 * build a Home, whose constructor runs the start-up, skips the intro and waits for the home
 * screen. The first-scene case drives a bare Harness instead, because there the settings must
 * still be unset.
 */
#include <filesystem>
#include <set>

#include "HomeFixture.h"
#include "interface/DebugBuildGameEndState.h"
#include "interface/DebugBuildStateIndicator.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

using namespace interface_test;

TEST(DebugTools, TheMarkShowsTheLastGamesEndAndAButtonOpensItsSceneDirectly) {
    Home home;
    struct Case {
        int lastState;
        platform::Color color;
    };
    const platform::Color star = platform::Color::white();
    // White goes with -1, green with 1 and red with 0; the 7 shows that red is not tied to 0
    // alone.
    for (Case c : {Case{-1, star}, Case{1, {0, 1, 0, 1}}, Case{0, {1, 0, 0, 1}}, Case{7, {1, 0, 0, 1}}}) {
        // Set before the load, so that each freshly loaded scene colours its mark from this case's
        // value.
        DebugBuildGameEndState::lastState.get() = c.lastState;
        home.h.loadScene("Debug");
        home.h.step();
        EXPECT_EQ(component<platform::SpriteRenderer>("StateMark").color, c.color) << c.lastState;
    }
    // The button's first child shows the scene's name; a click loads it with no loading screen.
    EXPECT_EQ(component<platform::ui::Text>("InterfaceLabel").text, "Interface");
    home.click("Interface");
    // There is no waiting between the click and this check: the scene must already be active when
    // the click returns.
    EXPECT_EQ(home.h.engine().scenes().activeSceneName(), "Interface");
    // The loop left 7 here, so -1 proves the value was reset on the way.
    EXPECT_EQ(DebugBuildGameEndState::lastState.get(), -1);
}

TEST(DebugTools, AsTheFirstSceneTheMarkSetsUpTheSettingsOnlyWhenNoneAreSet) {
    {
        // The inner scope destroys this harness before Home builds its own.
        platform::testing::Harness h({.product = "content/demo"});
        ASSERT_EQ(VetraUtils::Data::SettingsFactory::Settings(), nullptr);
        h.loadScene("Debug");
        h.step();
        EXPECT_EQ(VetraUtils::Data::SettingsFactory::Settings(), &VetraUtils::Data::SaveDataManager::getInstance());
        EXPECT_FALSE(DebugBuildStateIndicator::firstConstruct.get());
    }
    // After the start-up the settings stay the start-up's (no "already set" error).
    Home home;
    auto* before = VetraUtils::Data::SettingsFactory::Settings();
    home.h.loadScene("Debug");
    home.h.step();
    EXPECT_EQ(VetraUtils::Data::SettingsFactory::Settings(), before);
    EXPECT_FALSE(home.h.log().contains("Settings reference already set!"));
}

// The author's tools have no door a child can use: with the default options no scene shows a
// button into the debug scene or the area-drawing tool; an author's run (--debug) reaches both.
TEST(DebugTools, OnlyADebugRunOffersDoorsIntoTheAuthorsTools) {
    const std::set<std::string> tools = {"Debug", "RevistaDesen"};
    {
        Home home;
        for (const auto& file : std::filesystem::directory_iterator(home.h.sourceDir() / "content/demo/scenes")) {
            const std::string scene = file.path().stem().string();
            if (scene == "Startup" || tools.count(scene)) continue;
            SCOPED_TRACE(scene);
            home.h.loadScene(scene);
            home.h.step(2);
            for (platform::SceneObject* o : platform::Engine::current().objects()) {
                if (!tools.count(o->name()) || !o->activeInHierarchy()) continue;
                // An active object that merely bears a tool's name is allowed; it counts as a door
                // only with a collider or a button.
                const bool door = o->getComponent<platform::Collider2D>() || o->getComponent<platform::ui::Button>();
                EXPECT_FALSE(door) << "a door into " << o->name();
            }
        }
    }
    Home home({}, {"magazine", "--debug"});
    auto reach = [&](const std::string& scene) {
        auto& scenes = home.h.engine().scenes();
        ASSERT_TRUE(home.h.stepUntil([&] { return scenes.activeSceneName() == scene && !scenes.loadPending(); }, 900))
            << "still on " << scenes.activeSceneName();
        home.h.advance(1.0);
    };
    home.click("cap1");
    reach("Interface_Capitol");
    home.click("Debug");
    reach("Debug");
    // Loaded directly, because the second tool is reached by another path: home screen, Revista,
    // then RevistaDesen.
    home.h.loadScene("Interface");
    reach("Interface");
    home.click("Revista");
    reach("Revista");
    home.click("RevistaDesen");
    reach("RevistaDesen");
}
