/*
 * Follows the start-up from the product's configuration to the main interface. The first tests
 * load small scenes built from text and read the log for what the configuration reports; the next
 * drive the services layer by hand and collect what ServicesInit raises; the last run the demo
 * product's own start-up scene or call single steps of GlobalInit. The log is the main witness
 * throughout, so the wording and order of its lines are part of what is fixed here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "interface/ActionList.h"
#include "navigation/Navigator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Analytics.h"
#include "platform/device/Device.h"
#include "platform/services/ServicesLayer.h"
#include "support/Harness.h"
#include "interface/MovieConfig.h"
#include "startup/AndroidInit.h"
#include "startup/GlobalInit.h"
#include "persistence/SaveDataManager.h"
#include "persistence/SettingsFactory.h"
#include "startup/ProductConfig.h"
#include "startup/ServicesInit.h"

using platform::LogLevel;
using platform::ServicesLayer;

namespace {

// Every text field set, but those named.
std::string fieldsWithout(const std::vector<std::string>& left) {
    // The table is local to the function because kAllFields calls it while globals are still being
    // initialised; a global table would have to be defined before that one.
    const std::pair<const char*, const char*> all[] = {
        {"PRODUCT_NAME", "P"},  {"PRODUCT_ID", "id"},       {"VERSION_STRING", "2.3"},    {"SAVEFILE_FOLDER_NAME", "f"},
        {"SETTINGS_FILE_NAME", "s"}, {"STREAMING_URL_BASE", "u"}, {"DOWNLOAD_URL_BASE", "d"}, {"VERSION_FILE_NAME", "v"},
        {"UPDATE_URL", "up"},   {"CRASH_REPORTING_UUID", "c"}};
    std::string out;
    // The separator depends on whether anything was written yet, not on the position in the table,
    // so leaving out the first field gives no leading comma: without PRODUCT_NAME the text starts
    // with "PRODUCT_ID": "id".
    for (auto& [name, value] : all)
        if (std::find(left.begin(), left.end(), name) == left.end())
            out += (out.empty() ? "" : ", ") + std::string("\"") + name + "\": \"" + value + "\"";
    return out;
}
const std::string kAllFields = fieldsWithout({});

// A bare member without enclosing braces, to be joined to other members with a comma. It holds two
// chapters, of two elements and of one.
const char* kTwoChapters = R"("chapters": [
    {"elements": [{"type": "GAME", "target": "cap1game1"}, {"type": "MOVIE", "subType": "PART", "target": "c1lectia1"}]},
    {"elements": [{"type": "JUMPER", "subType": "PART", "target": "Cap2_Part1"}]}])";

// The members are spliced in right after the component's type and a comma, so they must not be
// empty or begin with a comma of their own.
std::string configScene(const std::string& objectName, const std::string& members) {
    return R"({"objects": [{"name": ")" + objectName + R"(", "components": [{"type": "ProductConfig", )" + members +
           "}]}]}";
}

}  // namespace

TEST(ProductConfigTest, CompletenessWarningAndChapters) {
    struct Case {
        std::string objectName;
        std::string members;
        std::string warning;  // empty: no warning
        std::size_t chapters;
    };
    const std::string allButTwo = fieldsWithout({"PRODUCT_NAME", "UPDATE_URL"});
    // A complete configuration is silent, and so is CONFIG_DEBUG with nearly everything missing.
    // An empty chapter list counts as undefined just like a text field left out, and several names
    // are joined by a comma without a space.
    const Case cases[] = {
        {"Config", kAllFields + ", " + kTwoChapters, "", 2},
        {"CONFIG_DEBUG", R"("VERSION_STRING": "1")", "", 0},
        {"Config", kAllFields + R"(, "chapters": [])", "The following are/is UNDEFINED: chapters", 0},
        {"Config", allButTwo + ", " + kTwoChapters, "The following are/is UNDEFINED: PRODUCT_NAME,UPDATE_URL", 2},
    };
    for (const Case& c : cases) {
        // A harness for each case gives it an empty log, so the count of warnings below belongs to
        // this case alone.
        platform::testing::Harness h;
        h.loadSceneText("Startup", configScene(c.objectName, c.members));
        SCOPED_TRACE(c.members);
        if (c.warning.empty()) {
            EXPECT_FALSE(h.log().contains(LogLevel::Warning, "The following are/is UNDEFINED"));
        } else {
            // However many fields are missing, they share one warning.
            EXPECT_EQ(h.log().count(LogLevel::Warning, "The following are/is UNDEFINED"), 1u);
            EXPECT_TRUE(h.log().contains(LogLevel::Warning, c.warning));
            // A comma after the expected text would mean a trailing separator or a further name in
            // the list, which the plain contains check above would let through.
            EXPECT_FALSE(h.log().contains(c.warning + ","));
        }
        // Asserted rather than expected, because the lines below index into the chapters.
        ASSERT_EQ(ActionList::chapters().size(), c.chapters);
        if (c.chapters == 2) {
            EXPECT_EQ(ActionList::chapters()[0]->actions.size(), 2u);
            EXPECT_EQ(ActionList::chapters()[0]->actions[0].ToString(), "cap1game1 - GAME - NONE");
            EXPECT_EQ(ActionList::chapters()[1]->actions[0].target, "Cap2_Part1");
        }
    }
}

TEST(ProductConfigTest, LogsTheVersionAndOutlivesSceneChanges) {
    platform::testing::Harness h;
    h.loadSceneText("Startup", configScene("Config", kAllFields + ", " + kTwoChapters));
    EXPECT_TRUE(h.log().contains(LogLevel::Info, "VERSION:2.3"));
    ProductConfig* config = ProductConfig::getInstance();
    ASSERT_NE(config, nullptr);
    // The second scene holds no objects, so the instance found afterwards can only be the one from
    // the first.
    h.loadSceneText("Other", R"({"objects": []})");
    EXPECT_EQ(ProductConfig::getInstance(), config);
    EXPECT_EQ(config->VERSION_STRING, "2.3");
}

struct ServicesInitTest : ::testing::Test {
    platform::testing::Harness h;
    std::vector<bool> results;
    // The listener is added before the test steps a frame, so it hears a result raised on the very
    // first one. Results are collected in a list to show how often the event came as well as its
    // value.
    ServicesInit& add() {
        auto& s = platform::SceneObject::create("services").addComponent<ServicesInit>();
        s.ServicesInitComplete.add([this](bool r) { results.push_back(r); });
        return s;
    }
};

TEST_F(ServicesInitTest, RaisedOnceFromTheFrameAfterTheLayerReported) {
    // Held, the layer stays in Initializing however many frames pass, which lets the test choose
    // the moment of the report.
    ServicesLayer::get().hold();
    auto& s = add();
    h.step(5);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(ServicesLayer::get().state(), ServicesLayer::State::Initializing);
    ServicesLayer::get().release();
    h.step();
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(s.dispatched);
    // Takes the layer through a second round that ends in failure; the component has already
    // dispatched, so no second result, and no false, may follow.
    ServicesLayer::get().setState(ServicesLayer::State::Initializing);
    h.step();
    ServicesLayer::get().setState(ServicesLayer::State::Failed);
    h.step(3);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(ServicesInitTest, AFailureIsLoggedAndReportedAsFalse) {
    // Set before the component is added, so that the failing initializer is in place when the
    // layer is started.
    ServicesLayer::get().setInitializer([] { throw std::runtime_error("no storage"); });
    add();
    h.step(3);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(h.log().contains(LogLevel::Exception, "no storage"));
}

TEST_F(ServicesInitTest, TheWaitIsBounded) {
    ServicesLayer::get().hold();
    auto& s = add();
    // Set before the first frame. At 0.9 seconds the limit of 1.0 is not reached; 0.2 more makes
    // 1.1, and the layer, still held, is given up on with false.
    s.timeoutSeconds = 1.0;
    h.advance(0.9);
    EXPECT_TRUE(results.empty());
    h.advance(0.2);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(StartupSequence, DemoReachesTheMainInterfaceInOrder) {
    platform::testing::Harness h({.product = "content/demo"});
    // Must come before the scene is loaded: analytics are checked as off straight after the load,
    // with no frame stepped in between.
    AndroidInit::registerLoadTimeHook();
    h.loadScene("Startup");
    EXPECT_FALSE(platform::Analytics::enabled());
    EXPECT_FALSE(platform::Analytics::initializeOnStartup());
    ASSERT_TRUE(h.stepUntil([&] { return h.engine().scenes().activeSceneName() == "Interface"; }, 120));

    std::vector<std::string> expected = {"VERSION:0.1.0", "Services initialised: True", "Created Navigator instance!",
                                         "Client has right version.", "Loading:Interface"};
    auto lines = h.log().lines();
    // Looks for the expected texts as a subsequence: other lines may lie between them, but each
    // must come after the one before. If "Client has right version." were logged ahead of "Created
    // Navigator instance!", the index would stop at 3 and the message would name the client line.
    std::size_t at = 0;
    for (auto& line : lines)
        if (at < expected.size() && line.text.find(expected[at]) != std::string::npos) ++at;
    EXPECT_EQ(at, expected.size()) << "missing or out of order: " << (at < expected.size() ? expected[at] : "");
    EXPECT_TRUE(platform::Device::neverSleep());
    EXPECT_FALSE(h.log().contains(LogLevel::Warning, "UNDEFINED"));
    EXPECT_EQ(ActionList::chapters().size(), 10u);
    EXPECT_NE(ProductConfig::getInstance(), nullptr);
    // The start-up scene's own objects went with it.
    EXPECT_EQ(platform::findObjectByName("GlobalInit"), nullptr);
}

TEST(StartupSequence, TheSequenceRunsItsStepAtTheEndOfTheReportingFrame) {
    platform::testing::Harness h({.product = "content/demo"});
    h.loadScene("Startup");
    // Zero stands for "not seen yet". The log is searched after each step, so each number is the
    // frame in which its line first appeared, and the loop ends once the second is found.
    std::uint64_t reportFrame = 0, loadFrame = 0;
    for (int i = 0; i < 10 && !loadFrame; ++i) {
        h.step();
        if (!reportFrame && h.log().contains("Services initialised")) reportFrame = h.engine().time().frameCount();
        if (!loadFrame && h.log().contains("Loading:Interface")) loadFrame = h.engine().time().frameCount();
    }
    ASSERT_NE(reportFrame, 0u);
    EXPECT_EQ(loadFrame, reportFrame);
}

TEST(StartupSequence, TheLogoRequestOpensTheVideoScene) {
    platform::testing::Harness h({.product = "content/demo"});
    auto& init = platform::SceneObject::create("init").addComponent<GlobalInit>();
    init.openLogo();
    // Consuming takes the request away, so it can be read once; that is why Exists is false right
    // after.
    auto request = MovieConfig::Consume();
    ASSERT_TRUE(request);
    EXPECT_FALSE(MovieConfig::Exists());
    EXPECT_EQ(request->targetMovie, "logo.mp4");
    EXPECT_EQ(request->targetScene, "VideoDownloader");
    EXPECT_EQ(request->prevScene, "VideoDownloader");
    EXPECT_FALSE(request->skipable);
    EXPECT_FALSE(request->useLoadingScreen);
    EXPECT_EQ(request->type, MovieConfig::MovieType::STREAMING_ASSETS);
    EXPECT_TRUE(request->hideBackButton);
    EXPECT_TRUE(h.log().contains("Loading:VideoPlayer"));
}

TEST(StartupSequence, ThePrivacyPolicyOpensUntilItIsAccepted) {
    platform::testing::Harness h({.product = "content/demo"});
    auto& init = platform::SceneObject::create("init").addComponent<GlobalInit>();
    // The factory is told where the settings live before it is asked for them.
    VetraUtils::Data::SettingsFactory::setSettingsReference(&VetraUtils::Data::SaveDataManager::getInstance());
    auto* settings = VetraUtils::Data::SettingsFactory::Settings();
    // The log is not cleared between the passes; each looks for a different line, so the first
    // cannot satisfy the second.
    for (bool accepted : {false, true}) {
        settings->setAcceptedPrivacyPolicy(accepted);
        init.loadPrivacyPolicy();
        EXPECT_TRUE(h.log().contains(accepted ? "Loading:Interface" : "Loading:PrivacyPolicy"));
    }
}
