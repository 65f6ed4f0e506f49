/*
 * Drives Navigator through whole scene changes on a small product written to the harness's data
 * folder. A load begins with a direct LoadLevel call or with a request dispatched through
 * NavigationEventSystem; with a template set, a loading screen fades in, the scene loads behind
 * it, and the fade-out ends the load. Time moves only when a test steps or advances the harness,
 * so the state between two stages can be checked. Event subscriptions belong to the system of the
 * current scene, so where a listener is added relative to a scene change decides what it hears.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "navigation/ILoadingScreen.h"
#include "navigation/NavigationEventManager.h"
#include "navigation/NavigationEventSystem.h"
#include "navigation/Navigator.h"
#include "network/ConnectivityChecker.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"
#include "support/Harness.h"

using platform::LogLevel;
using platform::Ref;
using platform::SceneObject;

namespace {

// A loading screen that takes `duration` seconds for each fade, as the real one does.
class FakeLoadingScreen : public platform::Component, public ILoadingScreen {
    PLATFORM_COMPONENT(FakeLoadingScreen)
public:
    // Half a second per fade: the first test looks 0.4 s after the start and relies on the fade-in
    // still running.
    float duration = 0.5f;
    bool fullyShown = false;
    bool textShown = false;
    // Returns at once; the flag and the event come together after `duration`. The flag is set
    // first, so a FadeDone listener already finds fullyShown true. The value 1 marks a fade-in, 0
    // a fade-out.
    void startFadeIn() override {
        invoke([this] {
            fullyShown = true;
            FadeDone.raise(*this, 1);
        }, duration);
    }
    void startFadeOut(std::shared_ptr<const platform::AsyncOperation> op) override { startRoutine(fadeOut(this, op)); }
    void ShowLoadingText() override { textShown = true; }
    float getDuration() const override { return duration; }

protected:
    // The screen has to outlive the scene it was opened in, because its fade-out finishes over the
    // new one.
    void onCreate() override { sceneObject().setPersistent(); }

private:
    // Looks at the operation once a frame until the load is done, and only then spends `duration`
    // on the fade. The operation is taken by value, so the coroutine keeps its own share of it.
    // FadeDone is raised before the object is destroyed, while listeners can still use the screen.
    static platform::Routine fadeOut(FakeLoadingScreen* self, std::shared_ptr<const platform::AsyncOperation> op) {
        while (!op->isDone()) co_yield platform::waitEndOfFrame();
        co_yield platform::waitSeconds(self->duration);
        self->FadeDone.raise(*self, 0);
        platform::destroy(self->sceneObject());
    }
};

// Each test starts idle in the scene "Start". The harness is declared before `product` because
// that path is taken from its data folder.
struct Navigation : ::testing::Test {
    // Scene loads take several frames, as they do on a device.
    platform::testing::Harness h{{.product = std::nullopt, .asyncLoadFrames = 10}};
    std::filesystem::path product = h.dataDir() / "product";

    // The files must be on disk before Product::load and the first scene load. VideoPlayer is not
    // among the five scenes: one test adds it, and others count on its absence.
    Navigation() {
        std::filesystem::create_directories(product / "scenes");
        write("product.json", R"({"name": "nav", "firstScene": "Start"})");
        for (const char* scene : {"Start", "Interface", "Interface_Capitol", "DifficultySelector", "cap1game2"})
            write(std::string("scenes/") + scene + ".json", R"({"objects": [{"name": "content"}]})");
        h.engine().scenes().setProduct(platform::Product::load(product));
        h.loadScene("Start");
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. It creates no folders; the parent must exist.
    void write(const std::string& rel, const std::string& text) { std::ofstream(product / rel) << text; }

    // Call this before the first load that should have a screen. The factory builds a new object
    // with its own FakeLoadingScreen each time it runs, so no fade state carries over from one
    // load to the next.
    Navigator& withTemplate() {
        Navigator& n = Navigator::getInstance();
        n.setLoadingScreenTemplate<FakeLoadingScreen>(platform::Template::fromFactory("Loading", [] () -> SceneObject& {
            auto& o = SceneObject::create("LoadingScreen");
            o.addComponent<FakeLoadingScreen>();
            return o;
        }));
        return n;
    }
    std::string active() { return h.engine().scenes().activeSceneName(); }
    // The record is shared with the navigator, which rewrites its type: a test that keeps the
    // pointer sees START turn into COMPLETE.
    static NavigationParamsPtr request(NavigationTargetType t, std::string target = "", EventType type = EventType::START) {
        return std::make_shared<NavigationEventParams>(type, t, std::move(target));
    }
};

}  // namespace

TEST_F(Navigation, ALoadRunsBehindTheLoadingScreenAndEndsWithTheCompletionEvent) {
    Navigator& n = withTemplate();
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "Created Navigator instance!"));
    // Holds copies, not pointers, so later changes to a record do not alter what was received.
    std::vector<NavigationEventParams> completed;
    NavigationEventSystem::getInstance().NavigationCompleteEvent.add(
        [&](const NavigationParamsPtr& p) { completed.push_back(*p); });
    ASSERT_TRUE(n.LoadLevel("Interface"));
    EXPECT_EQ(n.sceneToLoad(), "Interface");
    EXPECT_TRUE(n.isLoading());
    EXPECT_EQ(n.previouseScene, "Start");
    // 0.4 s is short of the 0.5 s fade, so the scene load must not have replaced "Start" yet.
    h.advance(0.4);
    EXPECT_EQ(active(), "Start");  // still fading in
    ASSERT_TRUE(h.stepUntil([&] { return active() == "Interface"; }, 60));
    EXPECT_TRUE(n.isLoading());  // fading out over the new scene
    ASSERT_TRUE(h.stepUntil([&] { return !n.isLoading(); }, 60));
    EXPECT_EQ(platform::Device::crashMetadata("LOADED_SCENE"), "Interface");
    // The completion event went to the system the navigator recorded (the old scene's).
    ASSERT_EQ(completed.size(), 0u);
    // No request was dispatched here, yet the navigator holds a record after a plain LoadLevel:
    // target type MAIN with an empty target.
    ASSERT_TRUE(n.currentNavParam);
    EXPECT_EQ(n.currentNavParam->type, EventType::COMPLETE);
    EXPECT_EQ(n.currentNavParam->targetType, NavigationTargetType::MAIN);
    EXPECT_EQ(n.currentNavParam->navigationTarget, "");
    // The screen destroys itself at the end of its fade-out; the extra frames let that take effect
    // before the lookup.
    h.step(2);
    EXPECT_EQ(platform::findObjectByName("LoadingScreen"), nullptr);  // removed itself
}

// The counterpart of the test above. Here the navigator is fetched in the new scene before the
// load ends, so the system it has recorded is the one the listener joins, and one event arrives
// instead of none.
TEST_F(Navigation, CompletionIsRaisedToSubscribersOfTheRecordedSystem) {
    Navigator& n = withTemplate();
    ASSERT_TRUE(n.LoadLevel("Interface"));
    ASSERT_TRUE(h.stepUntil([&] { return active() == "Interface"; }, 60));
    std::vector<NavigationEventParams> completed;
    Navigator::getInstance();  // the new scene's components reach the navigator: it re-subscribes
    NavigationEventSystem::getInstance().NavigationCompleteEvent.add(
        [&](const NavigationParamsPtr& p) { completed.push_back(*p); });
    ASSERT_TRUE(h.stepUntil([&] { return !n.isLoading(); }, 60));
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0].type, EventType::COMPLETE);
    EXPECT_EQ(completed[0].targetType, NavigationTargetType::MAIN);
}

TEST_F(Navigation, ASecondLoadIsRefusedButStillClearsTheForcedScreen) {
    Navigator& n = withTemplate();
    ASSERT_TRUE(n.LoadLevel("Interface"));
    h.step();
    // Asked for twice, the forced screen must still exist once: the count below expects a single
    // object of that name.
    n.ShowLoadingScreenTillNextScene(true);
    n.ShowLoadingScreenTillNextScene(true);
    h.step();
    auto forced = h.engine().objects();
    EXPECT_EQ(std::count_if(forced.begin(), forced.end(), [](SceneObject* o) { return o->name() == "FORCED_LOADING_SCREEN"; }), 1);
    // A Ref turns false when its object is destroyed, which the check after the refused load
    // depends on; a raw pointer could not tell.
    Ref<SceneObject> forcedObject(platform::findObjectByName("FORCED_LOADING_SCREEN"));
    ASSERT_TRUE(forcedObject);
    EXPECT_TRUE(forcedObject->getComponent<FakeLoadingScreen>()->textShown);
    int resets = platform::Device::cursorResets();
    // A marker value: finding "Start" afterwards proves that even a refused call records the
    // active scene.
    n.previouseScene = "stale";
    EXPECT_FALSE(n.LoadLevel("Interface_Capitol"));
    EXPECT_TRUE(h.log().contains(LogLevel::Warning,
                                 "Could not load level Interface_Capitol, because level: Interface is already loading."));
    EXPECT_EQ(n.previouseScene, "Start");
    EXPECT_EQ(platform::Device::cursorResets(), resets + 1);
    h.step();
    EXPECT_FALSE(forcedObject);
    EXPECT_EQ(n.sceneToLoad(), "Interface");
}

TEST_F(Navigation, RequestsBecomeLoads) {
    struct Case {
        NavigationTargetType type;
        std::string target;
        std::string loads;  // empty: nothing
    };
    // The order matters, as each case starts in the scene the previous one left. The fourth leaves
    // VideoPlayer active, which the fifth needs to load nothing. GAME takes its target as the
    // scene name, while GAME_DIFICULTY goes to DifficultySelector whatever game is named.
    const Case cases[] = {{NavigationTargetType::CAPITOL, "", "Interface_Capitol"},
                          {NavigationTargetType::GAME_DIFICULTY, "cap1game2", "DifficultySelector"},
                          {NavigationTargetType::GAME, "cap1game2", "cap1game2"},
                          {NavigationTargetType::MOVIE, "intro", "VideoPlayer"},
                          // The video screen is up: it takes the new request by itself.
                          {NavigationTargetType::MOVIE, "", ""},
                          {NavigationTargetType::MAIN, "", ""}};
    write("scenes/VideoPlayer.json", R"({"objects": [{"name": "content"}]})");
    Navigator& n = withTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " -> " + c.loads);
        auto param = request(c.type, c.target);
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(param);
        EXPECT_EQ(n.currentNavParam, param);
        EXPECT_EQ(n.sceneToLoad(), c.loads);
        // The load must finish before the next case, since a navigator that is still loading
        // refuses another one.
        if (!c.loads.empty()) {
            ASSERT_TRUE(h.stepUntil([&] { return !n.isLoading(); }, 120));
            EXPECT_EQ(active(), c.loads);
            EXPECT_EQ(param->type, EventType::COMPLETE);
        }
    }
    // A completion record given as a request is ignored.
    auto done = request(NavigationTargetType::CAPITOL, "", EventType::COMPLETE);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(done);
    EXPECT_NE(n.currentNavParam, done);
    EXPECT_FALSE(n.isLoading());
}

TEST_F(Navigation, TheMainInterfaceWaitsForTheConnectivityCheck) {
    Navigator& n = withTemplate();
    ConnectivityChecker::publishStatus(ConnectivityStatus::CHECKING);
    ASSERT_TRUE(n.LoadLevel("Interface"));
    // Six times the length of the fade-in, so only the CHECKING status can still be holding the
    // load back.
    h.advance(3.0);
    EXPECT_EQ(active(), "Start");
    // The navigator hands out the interface; the cast reaches the fake's own flag, which shows
    // that the wait happens behind a fully faded-in screen.
    auto* screen = dynamic_cast<FakeLoadingScreen*>(n.loadingScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->fullyShown);
    ConnectivityChecker::publishStatus(ConnectivityStatus::CONNECTED);
    ASSERT_TRUE(h.stepUntil([&] { return active() == "Interface"; }, 20));
    ASSERT_TRUE(h.stepUntil([&] { return !n.isLoading(); }, 60));

    // Any other scene goes ahead while the check runs.
    ConnectivityChecker::publishStatus(ConnectivityStatus::CHECKING);
    ASSERT_TRUE(n.LoadLevel("Interface_Capitol"));
    ASSERT_TRUE(h.stepUntil([&] { return active() == "Interface_Capitol"; }, 60));
}

TEST_F(Navigation, SubscriptionsEndWithTheirScene) {
    withTemplate();
    int oldScene = 0;
    NavigationEventSystem::getInstance().NavigationStartEvent.add([&](const NavigationParamsPtr&) { ++oldScene; });
    // Replaces the scene, and with it the event system the first listener joined. That listener
    // must stay at 0 while the one added afterwards counts 1.
    h.loadScene("Interface");
    EXPECT_FALSE(NavigationEventManager::Instance);
    int newScene = 0;
    NavigationEventSystem::getInstance().NavigationStartEvent.add([&](const NavigationParamsPtr&) { ++newScene; });
    // This product has no VideoPlayer scene, so the movie request reaches listeners but leaves the
    // navigator idle, and the CAPITOL request that follows is not refused.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(request(NavigationTargetType::MOVIE, "intro"));
    EXPECT_EQ(oldScene, 0);
    EXPECT_EQ(newScene, 1);
    EXPECT_TRUE(NavigationEventManager::Instance);
    // The navigator re-subscribed to the new scene's system: requests still load.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(request(NavigationTargetType::CAPITOL));
    EXPECT_EQ(Navigator::getInstance().sceneToLoad(), "Interface_Capitol");
}

TEST_F(Navigation, WithoutATemplateTheLoadIsPlain) {
    Navigator& n = Navigator::getInstance();
    int completions = 0;
    NavigationEventSystem::getInstance().NavigationCompleteEvent.add([&](const NavigationParamsPtr&) { ++completions; });
    auto param = request(NavigationTargetType::CAPITOL);
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(param);
    // With no fade to wait for, the record is already COMPLETE when the dispatch returns, although
    // the scene itself changes only with the next step.
    EXPECT_EQ(param->type, EventType::COMPLETE);
    EXPECT_EQ(n.sceneToLoad(), "");
    EXPECT_TRUE(h.log().contains(LogLevel::Warning, "Loading screen template is not set"));
    h.step();
    EXPECT_EQ(active(), "Interface_Capitol");
    EXPECT_EQ(completions, 0);
    // LoadScemeDelayed returns a reference to a screen, so with none to return it throws, where
    // LoadLevel carries on without one.
    EXPECT_THROW(n.LoadScemeDelayed("Interface"), std::runtime_error);
    n.ShowLoadingScreenTillNextScene(false);
    EXPECT_EQ(n.forcedLoadingScreen(), nullptr);
}

TEST_F(Navigation, ABrokenTemplateIsReportedAndLoadsGoOnWithoutIt) {
    Navigator& n = Navigator::getInstance();
    // The factory yields an object without the registered component. The load must report this,
    // remove the useless object and still reach its scene.
    n.setLoadingScreenTemplate<FakeLoadingScreen>(platform::Template::fromFactory(
        "Empty", []() -> SceneObject& { return SceneObject::create("NotAScreen"); }));
    EXPECT_TRUE(n.LoadLevel("Interface"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "has no component of the registered loading screen type"));
    EXPECT_FALSE(n.isLoading());
    h.step();
    EXPECT_EQ(active(), "Interface");
    EXPECT_EQ(platform::findObjectByName("NotAScreen"), nullptr);
    // The next load is not refused.
    EXPECT_TRUE(n.LoadLevel("Interface_Capitol"));
    h.step();
    EXPECT_EQ(active(), "Interface_Capitol");
    EXPECT_THROW(n.LoadScemeDelayed("Interface"), std::runtime_error);
    // The throw must leave no half-started load behind, or every later request would be refused.
    EXPECT_FALSE(n.isLoading());
}

TEST_F(Navigation, AMissingSceneIsLoggedAndTheCurrentSceneStays) {
    Navigator& n = withTemplate();
    // "../product" is the telling case: put into scenes/<name>.json it would lead to product.json,
    // a file that does exist, and it must still be refused as a scene name.
    for (const std::string name : {"cap9game9", "../product", "scenes/Interface", ""}) {
        SCOPED_TRACE(name);
        auto param = request(NavigationTargetType::GAME, name);
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(param);
        EXPECT_TRUE(h.log().contains(LogLevel::Error, "Could not load level " + name + ": the product has no scene"));
        EXPECT_FALSE(n.isLoading());
        EXPECT_EQ(n.loadingScreen(), nullptr);
        // A failed request is closed like a successful one, so whoever holds the record is not
        // left with START.
        EXPECT_EQ(param->type, EventType::COMPLETE);
        h.step(3);
        EXPECT_EQ(active(), "Start");
        EXPECT_FALSE(h.engine().quitting());
    }
    // A scene file that is a folder or a FIFO says so: the name is right, the file is not.
    std::filesystem::create_directories(product / "scenes/Folder.json");
    // Opening a FIFO for reading blocks until a writer appears, so a loader that simply opened
    // this file would hang the test.
    ASSERT_EQ(::mkfifo((product / "scenes/Pipe.json").c_str(), 0600), 0);
    for (auto [name, why] : {std::pair{"Folder", "scenes/Folder.json is a folder, not a scene file"},
                             std::pair{"Pipe", "scenes/Pipe.json is not a regular file"}}) {
        NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(request(NavigationTargetType::GAME, name));
        EXPECT_TRUE(h.log().contains(LogLevel::Error, std::string("Could not load level ") + name + ": " + why)) << name;
        h.step(3);
        EXPECT_EQ(active(), "Start");
    }
    // A movie request with no video screen in the product is the same case.
    NavigationEventSystem::getInstance().dispatchNavivigationStartEvent(request(NavigationTargetType::MOVIE, "intro"));
    EXPECT_TRUE(h.log().contains(LogLevel::Error, "Could not load level VideoPlayer"));
    // The navigator takes the next request.
    ASSERT_TRUE(n.LoadLevel("Interface"));
    ASSERT_TRUE(h.stepUntil([&] { return !n.isLoading(); }, 120));
    EXPECT_EQ(active(), "Interface");
}

TEST_F(Navigation, DelayedLoadLeavesTheRestToTheCaller) {
    Navigator& n = withTemplate();
    // Brings up the screen and records the scene, but starts no load. Twice the fade time passes
    // below and "Start" is still active.
    ILoadingScreen& screen = n.LoadScemeDelayed("Interface");
    EXPECT_EQ(n.sceneToLoad(), "Interface");
    h.advance(1.0);
    EXPECT_EQ(active(), "Start");  // nobody subscribed: the caller finishes the load
    // The caller's part: it starts the load and gives the operation to the screen, which holds its
    // fade-out until the operation is done.
    screen.startFadeOut(h.engine().scenes().loadSceneAsync("Interface"));
    ASSERT_TRUE(h.stepUntil([&] { return active() == "Interface"; }, 60));
    EXPECT_EQ(n.sceneToLoad(), "Interface");
}
