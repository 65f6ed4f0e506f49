/*
 * Checks the screen that covers a scene change, using a small product written to disk and scene
 * loads that take several frames. The usual order is to fade in, start the asynchronous load and
 * hand its operation to the fade-out, which waits for the new scene before uncovering it. The
 * tests follow the reported states, 1 for covered and 0 for uncovered, along with mouse capture,
 * the loading text and the removal of the screen. The last test runs the demo product from its
 * startup scene.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "input/MouseEventProccessor.h"
#include "navigation/LoadingScreen.h"
#include "navigation/LoadingScreenTextConfig.h"
#include "navigation/Navigator.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneManager.h"
#include "support/Harness.h"
#include "platform/text/TextRenderer.h"

using platform::Color;
using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

namespace {

// Creates a child with a one-pixel white sprite. It returns the renderer so that the caller can
// store it in a field of the screen or change the sorting layer first.
platform::SpriteRenderer& addSprite(SceneObject& parent, const std::string& name) {
    auto& o = SceneObject::create(name);
    o.transform().setParent(&parent.transform(), false);
    auto& r = o.addComponent<platform::SpriteRenderer>();
    r.sprite = platform::Sprite::create(platform::Texture::create(1, 1, {platform::Rgba{255, 255, 255, 255}}), {0, 0, 1, 1});
    r.sortingLayerName = "foreground9";
    return r;
}

// The template as a product authors it: a background, two figures and an animated element.
platform::Template screenTemplate(bool withSprites = true) {
    // The flag is captured by value because the factory runs at instantiation, after this function
    // has returned.
    return platform::Template::fromFactory("Loading", [withSprites]() -> SceneObject& {
        auto& root = SceneObject::create("LoadingScreen");
        root.setActive(false);  // the fields are set before the screen comes to life
        auto& screen = root.addComponent<LoadingScreen>();
        // Without sprites the references stay unset, which is the case where no sorting layer can
        // be found for the text.
        if (withSprites) {
            screen.bg = Ref<platform::SpriteRenderer>(addSprite(root, "bg"));
            screen.characters = {Ref<platform::SpriteRenderer>(addSprite(root, "a")),
                                 Ref<platform::SpriteRenderer>(addSprite(root, "b"))};
            screen.animObject = Ref<SceneObject>(addSprite(root, "anim").sceneObject());
        }
        root.setActive(true);
        return root;
    });
}

struct Loading : ::testing::Test {
    // Scene loads take several frames, as they do on a device.
    platform::testing::Harness h{{.product = std::nullopt, .asyncLoadFrames = 10}};
    // Must follow the harness in declaration order, since its data directory is needed to build
    // the path.
    std::filesystem::path product = h.dataDir() / "product";
    std::vector<int> states;

    Loading() {
        // The folders have to exist before the first write: an output file stream does not create
        // directories, and its failure would go unnoticed here.
        std::filesystem::create_directories(product / "scenes");
        std::filesystem::create_directories(product / "resources");
        write("product.json", R"({"name": "loading", "firstScene": "Start",
            "sortingLayers": ["Default", "foreground7", "foreground8", "foreground9"], "saveFileKey": "dEm0kEy1"})");
        for (const char* scene : {"Start", "Interface", "Other"})
            write(std::string("scenes/") + scene + ".json", R"({"objects": []})");
        // The product is loaded after its files are written, and the start scene can be opened by
        // name only once the product is set.
        h.engine().scenes().setProduct(platform::Product::load(product));
        h.loadScene("Start");
        // Connects the settings to the save data manager, so a test can switch offline video
        // storage on and off.
        VetraUtils::Data::SettingsFactory::setSettingsReference(&VetraUtils::Data::SaveDataManager::getInstance());
    }
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file when this returns. An existing file is replaced.
    void write(const std::string& rel, const std::string& text) { std::ofstream(product / rel) << text; }
    // The recorder is attached after instantiation, so it sees the fades a test starts. States of
    // several screens made in one test gather in the same list.
    LoadingScreen& make(bool withSprites = true) {
        auto& screen = *screenTemplate(withSprites).instantiate().getComponent<LoadingScreen>();
        screen.FadeDone.add([this](ILoadingScreen&, int s) { states.push_back(s); });
        return screen;
    }
    bool capture() { return MouseEventProccessor::Instance().captureEvents(); }
};

}  // namespace

TEST_F(Loading, StartsInvisibleAndSurvivesTheSceneChange) {
    LoadingScreen& screen = make();
    EXPECT_EQ(screen.bg->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(screen.characters[1]->color, (Color{1, 1, 1, 0}));
    EXPECT_TRUE(screen.sceneObject().persistent());
    // The other tests advance by 0.6 after a fade-in because that is just past this duration.
    EXPECT_FLOAT_EQ(screen.getDuration(), 0.5f);
}

TEST_F(Loading, EachFadeReportsOnceAndTheScreenRemovesItself) {
    LoadingScreen& screen = make();
    // This reference turns false when the object is destroyed. The plain reference to the screen
    // must not be used after the fade-out has finished, so the removal is checked through this
    // one.
    Ref<SceneObject> object(screen.sceneObject());
    screen.startFadeIn();
    EXPECT_FALSE(capture());  // no clicks reach the scene during the change
    h.advance(0.6);
    EXPECT_EQ(states, std::vector<int>{1});
    EXPECT_FLOAT_EQ(screen.bg->color.a, 1);
    auto op = h.engine().scenes().loadSceneAsync("Other");
    screen.startFadeOut(op);
    h.advance(1.0);
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
    EXPECT_FALSE(object);
    EXPECT_EQ(h.engine().scenes().activeSceneName(), "Other");
}

TEST_F(Loading, TheFadeOutWaitsUntilTheNewSceneIsActive) {
    LoadingScreen& screen = make();
    screen.startFadeIn();
    h.advance(0.6);
    auto op = h.engine().scenes().loadSceneAsync("Other");
    screen.startFadeOut(op);
    int pendingFrames = 0;
    // The limit of 100 frames ends the loop if the load never completes.
    while (!op->isDone() && pendingFrames < 100) {
        h.step();
        ++pendingFrames;
        // The old scene stays hidden behind the whole screen while the new one is read.
        if (!op->isDone()) {
            EXPECT_EQ(h.engine().scenes().activeSceneName(), "Start");
            EXPECT_FLOAT_EQ(screen.bg->color.a, 1.0f) << "frame " << pendingFrames;
        }
    }
    // Matches the ten load frames set in the fixture and proves that the loop really watched a
    // pending load.
    EXPECT_GE(pendingFrames, 10);
    EXPECT_EQ(states, std::vector<int>{1});
    h.advance(1.0);
    EXPECT_EQ(states, (std::vector<int>{1, 0}));
}

TEST_F(Loading, FadingOutSetsTheNewScenesCaptureOnlyWhereItShould) {
    struct Case {
        std::string scene;
        bool offline;
        bool captureAfter;
    };
    // Capture comes back only for an ordinary scene while videos are streamed. The Interface scene
    // and offline storage each leave it as the new scene set it.
    const Case cases[] = {{"Other", false, true}, {"Interface", false, false}, {"Other", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + (c.offline ? " offline" : " streaming"));
        VetraUtils::Data::SettingsFactory::Settings()->setOfflineVideoStorage(c.offline);
        LoadingScreen& screen = make();
        screen.startFadeIn();
        h.advance(0.6);
        auto op = h.engine().scenes().loadSceneAsync(c.scene);
        screen.startFadeOut(op);
        ASSERT_TRUE(h.stepUntil([&] { return op->isDone(); }, 20));  // the new scene is active;
                                                                      // its processor starts with capture on
        MouseEventProccessor::Instance().setCaptureEvents(false);  // as the new scene might
        // Capture was just switched off by hand, so a true value after this can come only from the
        // fade-out itself.
        h.advance(1.0);
        EXPECT_EQ(capture(), c.captureAfter);
    }
}

TEST_F(Loading, TheDefaultLoadingTextWhenNoConfigurationIsThere) {
    LoadingScreen& screen = make();
    screen.ShowLoadingText();
    // Asserted rather than expected, because the next line dereferences it.
    ASSERT_TRUE(screen._textMesh);
    auto& text = *screen._textMesh;
    EXPECT_EQ(text.text, "Vă rugăm să așteptați!\nSe verifică fișierele...");
    EXPECT_FLOAT_EQ(text.fontSize, 11);
    EXPECT_EQ(text.alignment, platform::TextAlignment::Center);
    // Copied from the background, which was given this layer when the template was built.
    EXPECT_EQ(text.sortingLayerName, "foreground9");
    EXPECT_EQ(text.sortingOrder, 5);
    EXPECT_FLOAT_EQ(text.color.a, 0);
    platform::Vec3 p = text.transform().position();
    EXPECT_FLOAT_EQ(p.y, -3.5f);
    EXPECT_EQ(text.boxSize, (platform::Vec2{16, 2.5f}));
    EXPECT_EQ(text.sceneObject().name(), "LoadingText");
    // In this raw string the backslash and the n are two characters, as the logged JSON escapes
    // them, whereas the text compared above holds a real line break.
    EXPECT_TRUE(h.log().contains(LogLevel::Info, R"("Text":"Vă rugăm să așteptați!\nSe verifică fișierele...")"));
    screen.startFadeIn();
    h.advance(0.6);
    EXPECT_FLOAT_EQ(text.color.a, 1);  // the text fades in with the screen
}

TEST_F(Loading, TheTextTakesTheSortingLayerOfTheBackgroundThenTheAnimationThenTheFirstFigure) {
    struct Case {
        bool bg, anim;
        const char* expected;
    };
    // In the last case the two figures have different layers, "Default" and "foreground9", so the
    // expected value shows that the first figure decides.
    for (const Case& c : {Case{true, true, "foreground7"}, Case{false, true, "foreground8"}, Case{false, false, "Default"}}) {
        auto& root = SceneObject::create("LoadingScreen");
        // Inactive while the fields are filled, so the screen comes to life with its sprites
        // already in place.
        root.setActive(false);
        auto& screen = root.addComponent<LoadingScreen>();
        auto layered = [&](const char* name, const char* layer) {
            auto& r = addSprite(root, name);
            r.sortingLayerName = layer;
            return Ref<platform::SpriteRenderer>(r);
        };
        if (c.bg) screen.bg = layered("bg", "foreground7");
        if (c.anim) screen.animObject = Ref<SceneObject>(layered("anim", "foreground8")->sceneObject());
        screen.characters = {layered("a", "Default"), layered("b", "foreground9")};
        root.setActive(true);
        screen.ShowLoadingText();
        ASSERT_TRUE(screen._textMesh);
        EXPECT_EQ(screen._textMesh->sortingLayerName, c.expected);
        // Removed at once rather than at a later frame, so the next case starts without the
        // previous screen.
        platform::destroyImmediate(root);
    }
}

TEST_F(Loading, TheConfigurationsAlignmentMustBeAnExactName) {
    // "center" is refused for its lower-case c alone, while "BottomRight" matches a name exactly.
    for (auto [name, warned] : {std::pair{"center", true}, std::pair{"BottomRight", false}}) {
        // Otherwise the warning from the first pass would still be in the log and fail the second,
        // which expects none.
        h.log().clear();
        write("resources/loadingScreenTextConfig.json",
              std::string(R"({"Text": "Încărcăm...", "FontSize": 9, "TextAlignment": ")") + name + "\"}");
        LoadingScreenTextConfig c = LoadingScreenTextConfig::GetConfig();
        EXPECT_EQ(c.Text, "Încărcăm...");
        EXPECT_EQ(c.FontSize, 9);
        EXPECT_FLOAT_EQ(c.Width, 0);  // missing members are zero, not the built-in default
        EXPECT_EQ(h.log().contains(LogLevel::Warning, "Invalid TextAlignment value, defaulting to Center"), warned);
        EXPECT_EQ(c.GetAlignment(), warned ? platform::TextAlignment::Center : platform::TextAlignment::BottomRight);
        // The fallback is also written back into the field, so the text and the parsed alignment
        // agree.
        if (warned) {
            EXPECT_EQ(c.TextAlignment, "Center");
        }
    }
}

TEST_F(Loading, ATemplateWithoutSpritesCannotShowText) {
    LoadingScreen& screen = make(false);
    EXPECT_THROW(
        {
            try {
                screen.ShowLoadingText();
            } catch (const std::runtime_error& e) {
                // The message is checked here and the exception thrown on, so that the outer check
                // still sees its type.
                EXPECT_STREQ(e.what(), "No sprite renderer to copy sorting layer from");
                throw;
            }
        },
        std::runtime_error);
    // Its fades still end.
    screen.startFadeIn();
    // The fade completes on time with nothing to draw, so a caller waiting for the report is not
    // left hanging.
    h.advance(0.6);
    EXPECT_EQ(states, std::vector<int>{1});
}

// Uses its own harness with the demo content instead of the fixture's small product, and lets the
// demo start its scene change itself.
TEST(LoadingDemo, EverySceneChangeOfTheDemoFadesThroughTheLoadingScreen) {
    platform::testing::Harness h({.product = "content/demo", .asyncLoadFrames = 10});
    h.loadScene("Startup");
    ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface"; }, 300));
    // Has to be checked in the frame where the new scene becomes active, before further steps let
    // the fade-out finish and the screen disappear.
    EXPECT_NE(platform::findObjectByName("LoadingScreen"), nullptr);  // fading out over the new scene
    ASSERT_TRUE(h.stepUntil([&] { return !Navigator::getInstance().isLoading(); }, 120));
    EXPECT_FALSE(h.log().contains(LogLevel::Warning, "Loading screen template is not set"));
    EXPECT_EQ(platform::findObjectByName("LoadingScreen"), nullptr);
}
