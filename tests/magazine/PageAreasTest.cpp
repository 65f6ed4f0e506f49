#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>

#include "MagazineFixture.h"
#include "input/MouseEventSystem.h"
#include "magazine/AreasFile.h"
#include "magazine/ClickablePageArea.h"
#include "magazine/DefaultAreaManager.h"
#include "magazine/MagazineChecks.h"
#include "magazine/PageAreaBoundsChecks.h"
#include "platform/scene/ContentChecker.h"

using namespace magazine_test;
namespace fs = std::filesystem;

namespace {

const std::vector<std::vector<int>> kSpreads = {{2, 3}, {4, 5}, {6, 7}};

// A reader with an area manager over resources/areas, and a white "Draw/rect" to cut overlays from.
struct AreasReader {
    MagazineProduct product{kSpreads, {}};
    std::unique_ptr<platform::testing::Harness> h;
    VirtualRevista* reader = nullptr;
    DefaultAreaManager* areas = nullptr;

    explicit AreasReader(const std::map<int, std::string>& files) {
        fs::create_directories(product.folder.path() / "resources/areas");
        fs::create_directories(product.folder.path() / "resources/Draw");
        platform::Image(400, 400, {255, 255, 255, 255}).savePng(product.folder.path() / "resources/Draw/rect.png");
        for (auto& [page, text] : files) std::ofstream(product.folder.path() / "resources/areas" / ("Page" + std::to_string(page) + ".json")) << text;
        h = std::make_unique<platform::testing::Harness>(platform::testing::HarnessOptions{.product = product.folder.path()});
        std::string scene = readerScene(kSpreads);
        scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas", "reader": "#reader/VirtualRevista"})");
        h->loadSceneText("Reader", scene);
        h->step();
        reader = platform::findObjectByName("Reader")->getComponent<VirtualRevista>();
        areas = platform::findObjectByName("Reader")->getComponent<DefaultAreaManager>();
    }
    std::vector<std::string> metadata() const {
        std::vector<std::string> out;
        for (auto* a : areas->PageAreas()) out.push_back(a->Metadata());
        return out;
    }
};

const char* kPage4 = R"({"Areas": [
    {"Rect": {"x": -3, "y": -1, "width": 2, "height": 1, "position": {"x": 0, "y": 0, "z": 0}}, "Metadata": "4_1"},
    {"Rect": {"x": 1, "y": 0.5, "width": 1.5, "height": 2}, "Metadata": "5_1"}]})";

}  // namespace

TEST(PageAreas, EachShownSpreadGetsTheAreasOfItsFileAndLosesThemOnTheNextPage) {
    AreasReader r({{4, kPage4}, {6, R"({"Areas": []})"}});
    EXPECT_TRUE(r.metadata().empty());  // no file for page 2: an ordinary case
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]areas/Page2.json not exits!"));
    r.reader->LoadPage(5);  // the odd page reads the spread's even file
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]Loading metadata from page 4!"));
    ASSERT_EQ(r.metadata(), (std::vector<std::string>{"4_1", "5_1"}));
    auto* first = r.areas->PageAreas()[0];
    EXPECT_EQ(first->sceneObject().name(), "ClickableArea_4_1");
    // Centred on its rectangle, its overlay and collider exactly cover it.
    EXPECT_FLOAT_EQ(first->transform().position().x, -2);
    EXPECT_FLOAT_EQ(first->transform().position().y, -0.5f);
    auto bounds = first->renderer()->bounds();
    EXPECT_FLOAT_EQ(bounds.size.x, 2);
    EXPECT_FLOAT_EQ(bounds.size.y, 1);
    EXPECT_EQ(first->renderer()->sortingLayerName, "layer5");
    auto* box = first->sceneObject().getComponent<platform::BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->size.x, 2);
    EXPECT_FLOAT_EQ(box->size.y, 1);

    r.reader->LoadPage(6);  // an empty "Areas" makes none, and the old ones are gone
    r.h->step();
    EXPECT_TRUE(r.metadata().empty());
    EXPECT_EQ(platform::findObjectByName("ClickableArea_4_1"), nullptr);
}

TEST(PageAreas, ABadAreasFileIsReportedWithItsMemberAndGivesNoAreas) {
    struct Case {
        const char* text;
        const char* member;
    } cases[] = {
        {"{not json", "(root): not JSON"},
        {R"({"Areas": {}})", "Areas: must be an array"},
        {R"({"Areas": [{"Rect": {"x": "1", "y": 0, "width": 1, "height": 1}, "Metadata": "4_1"}]})", "Areas[0].Rect.x: must be a number"},
        {R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "4_1"},
                       {"Rect": {"x": 0, "y": 0, "width": 1, "height": -2}, "Metadata": "4_2"}]})",
         "Areas[1].Rect.height: a size must not be negative"},
        {R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": 7}]})", "Areas[0].Metadata: must be a text"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AreasFile::read(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.member, 0), 0u) << error;
    }
    AreasReader r({{4, cases[3].text}, {6, kPage4}});
    r.reader->LoadPage(4);
    EXPECT_TRUE(r.metadata().empty());
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]Could not load metadata from page 4"));
    EXPECT_TRUE(r.h->log().contains("Page4.json: Areas[1].Rect.height: a size must not be negative"));
    r.reader->LoadPage(6);  // the reader goes on
    EXPECT_EQ(r.metadata().size(), 2u);
}

TEST(PageAreas, AnAreaReportsClickOverAndExitAndDarkensWhileThePointerIsOverIt) {
    AreasReader r({{2, kPage4}});
    ASSERT_EQ(r.metadata().size(), 2u);
    auto* area = r.areas->PageAreas()[0];
    r.h->step();  // its start subscribes it
    std::vector<std::string> seen;
    area->OnAreaClick.add([&](const std::string& m) { seen.push_back("click " + m); });
    area->OnAreaOver.add([&](const std::string& m) { seen.push_back("over " + m); });
    area->OnAreaExit.add([&] { seen.push_back("exit"); });
    auto* events = area->sceneObject().getComponent<MouseEventSystem>();
    ASSERT_NE(events, nullptr);
    events->dispatchMouse(MouseEventType::OVER);
    EXPECT_FLOAT_EQ(area->renderer()->color.a, 0.25f);
    events->dispatchMouse(MouseEventType::CLICK);
    events->dispatchMouse(MouseEventType::DOWN);  // ignored
    events->dispatchMouse(MouseEventType::EXIT);
    EXPECT_FLOAT_EQ(area->renderer()->color.a, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"over 4_1", "click 4_1", "exit"}));

    area->CaptureEvents = false;
    events->dispatchMouse(MouseEventType::OVER);
    events->dispatchMouse(MouseEventType::CLICK);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FLOAT_EQ(area->renderer()->color.a, 0);
}

TEST(MagazineCheck, ReportsMissingSpreadsAndDetailsAndBadAreasFilesByFileAndMember) {
    // 4-5 has no image; spread 2-3 has details 2_1 and 3_1, so its colliders' other slots (2_2,
    // 3_2) are missing; spread 4-5 has none and shows no details, unless an area names one.
    MagazineProduct product({{2, 3}}, {2, 3});
    fs::create_directories(product.folder.path() / "scenes");
    fs::create_directories(product.folder.path() / "resources/areas");
    std::ofstream(product.folder.path() / "resources/areas/Page2.json") << R"({"Areas": [{"Rect": {"x": 0}, "Metadata": "2_1"}]})";
    std::ofstream(product.folder.path() / "resources/areas/Page4.json")
        << R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 0.01, "height": 0.01}, "Metadata": "5_2"}]})";
    std::string scene = readerScene({{2, 3}, {4, 5}});
    scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas"})");
    scene.insert(scene.find("[") + 1, R"({"id": "cam", "name": "Cam", "components": [{"type": "Camera"}]}, )");
    std::ofstream(product.folder.path() / "scenes/Reader.json") << scene;
    platform::testing::Harness h;  // the engine registers the component types
    platform::ContentChecker checker(platform::Product::load(product.folder.path()));
    addMagazineChecks(checker);
    addPageAreaBoundsChecks(checker);
    auto report = checker.run();
    std::vector<std::string> lines;
    for (auto& issue : report.issues()) lines.push_back(issue.text());
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    const std::string all = ::testing::PrintToString(lines);
    EXPECT_EQ(count("pages[1]': no spread image \"4-5\""), 1) << all;
    EXPECT_EQ(count("no spread image \"2-3\""), 0) << all;
    for (const char* missing : {"\"2_2\" (looked for resources/details/2_2.png), and pageColliders[1] opens it",
                                "\"3_2\" (looked for resources/details/3_2.png), and pageColliders[3] opens it",
                                "\"5_2\" (looked for resources/details/5_2.png), and the area \"5_2\" names it"})
        EXPECT_EQ(count(std::string("no detail image ") + missing), 1) << missing << all;
    for (const char* quiet : {"\"2_1\"", "\"4_1\"", "\"4_2\"", "\"5_1\""})
        EXPECT_EQ(count(std::string("no detail image ") + quiet), 0) << quiet << all;
    EXPECT_EQ(count("resources/areas/Page2.json: field 'Areas[0].Rect.y': missing (a number)"), 1) << all;
    // Without the overlay texture and the overlays' layer: once each for the manager, not per area.
    EXPECT_EQ(count("components[1].DefaultAreaManager.JsonPath': the page areas have no overlay: the product has "
                    "no texture Draw/rect"), 1) << all;
    EXPECT_EQ(count("product.json: member 'sortingLayers': the page areas of scenes/Reader.json draw their overlays "
                    "on the sorting layer \"layer5\", which is not declared"), 1) << all;
    EXPECT_EQ(report.errors(), 3u) << all;
}
