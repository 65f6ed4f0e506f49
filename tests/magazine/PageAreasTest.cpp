/*
 * Tests clickable page areas from their JSON files to the answer a click gets, and the content
 * checks that cover them. As the reader turns pages, the area manager reads the file of the spread
 * on show and replaces its areas; a click travels from an area through the manager to the answer,
 * which opens a detail or plays a voice. The other half writes products with deliberate mistakes
 * and looks for the checker's findings as parts of its report lines. Files have to be in the
 * folder before the harness or the checker is set to work on it.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>

#include "MagazineFixture.h"
#include "input/MouseEventSystem.h"
#include "magazine/AreasFile.h"
#include "magazine/ClickablePageArea.h"
#include "magazine/DefaultAreaManager.h"
#include "platform/scene/ContentChecker.h"
#include "magazine/PageAreaAnswer.h"
#include "platform/scene/ContentChecker.h"

using namespace magazine_test;
namespace fs = std::filesystem;

namespace {

// The first spread is on show as soon as the reader has started, so an areas file for page 2 is
// read without a LoadPage.
const std::vector<std::vector<int>> kSpreads = {{2, 3}, {4, 5}, {6, 7}};

// A reader with an area manager over resources/areas, and a white "Draw/rect" to cut overlays from.
struct AreasReader {
    // Without detail pictures, so these tests concern the areas alone.
    MagazineProduct product{kSpreads, {}};
    // Held by pointer because it can be created only after the constructor has written the files.
    // Being declared after the product, it is also destroyed before the folder.
    std::unique_ptr<platform::testing::Harness> h;
    VirtualRevista* reader = nullptr;
    DefaultAreaManager* areas = nullptr;

    // The key is the page number in the file name, so {4, text} becomes Page4.json. The text is
    // written unchanged, which lets a test supply a broken file.
    explicit AreasReader(const std::map<int, std::string>& files) {
        fs::create_directories(product.folder.path() / "resources/areas");
        fs::create_directories(product.folder.path() / "resources/Draw");
        platform::Image(400, 400, {255, 255, 255, 255}).savePng(product.folder.path() / "resources/Draw/rect.png");
        for (auto& [page, text] : files) std::ofstream(product.folder.path() / "resources/areas" / ("Page" + std::to_string(page) + ".json")) << text;
        h = std::make_unique<platform::testing::Harness>(platform::testing::HarnessOptions{.product = product.folder.path()});
        std::string scene = readerScene(kSpreads);
        // Adds a second component to the reader's object. The last "}]}" closes the component, the
        // list and the object; one character further is just behind the component and still inside
        // the list. If the ending of the scene text changed, the search would give npos, npos + 1
        // is 0, and the text would land in front of the whole scene.
        scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas", "reader": "#reader/VirtualRevista"})");
        h->loadSceneText("Reader", scene);
        h->step();
        reader = platform::findObjectByName("Reader")->getComponent<VirtualRevista>();
        areas = platform::findObjectByName("Reader")->getComponent<DefaultAreaManager>();
    }
    // In the manager's order, which follows the file. It uses `areas`, so it must not be called
    // once the manager has been destroyed.
    std::vector<std::string> metadata() const {
        std::vector<std::string> out;
        for (auto* a : areas->PageAreas()) out.push_back(a->Metadata());
        return out;
    }
};

// x and y are the lower left corner: the first area spans -3 to -1 across and -1 to 0 upwards. The
// second has no "position", which shows that this member may be absent.
const char* kPage4 = R"({"Areas": [
    {"Rect": {"x": -3, "y": -1, "width": 2, "height": 1, "position": {"x": 0, "y": 0, "z": 0}}, "Metadata": "4_1"},
    {"Rect": {"x": 1, "y": 0.5, "width": 1.5, "height": 2}, "Metadata": "5_1"}]})";

// The magazine checks run over a product folder: the report and its lines.
struct Checked {
    platform::ContentReport report;
    std::vector<std::string> lines;
    // Finds a part of a line, so a test can leave out wording it does not care about. It does not
    // tell how many lines match.
    bool has(const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    std::string all() const { return ::testing::PrintToString(lines); }
};

Checked checkProduct(const fs::path& folder) {
    platform::testing::Harness h;  // the engine registers the component types
    // Comes after the harness, since the checker needs the component types to be registered.
    platform::ContentChecker checker(platform::Product::load(folder));
    Checked out{checker.run(), {}};
    for (auto& issue : out.report.issues()) out.lines.push_back(issue.text());
    return out;
}

}  // namespace

TEST(PageAreas, EachShownSpreadGetsTheAreasOfItsFileAndLosesThemOnTheNextPage) {
    // Three situations in one reader: no file for the first spread, two areas for the second and
    // an empty list for the third.
    AreasReader r({{4, kPage4}, {6, R"({"Areas": []})"}});
    EXPECT_TRUE(r.metadata().empty());  // no file for page 2: an ordinary case
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]areas/Page2.json not exits!"));
    r.reader->LoadPage(5);  // the odd page reads the spread's even file
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]Loading metadata from page 4!"));
    // Stops the test if the areas are not there, because the next line takes the first of them.
    ASSERT_EQ(r.metadata(), (std::vector<std::string>{"4_1", "5_1"}));
    auto* first = r.areas->PageAreas()[0];
    EXPECT_EQ(first->sceneObject().name(), "ClickableArea_4_1");
    // Centred on its rectangle, its overlay and collider exactly cover it.
    EXPECT_FLOAT_EQ(first->transform().position().x, -2);
    // The lower edge plus half the height: -1 + 1 / 2 = -0.5. Across it is -3 + 2 / 2 = -2.
    EXPECT_FLOAT_EQ(first->transform().position().y, -0.5f);
    auto bounds = first->renderer()->bounds();
    EXPECT_FLOAT_EQ(bounds.size.x, 2);
    EXPECT_FLOAT_EQ(bounds.size.y, 1);
    EXPECT_EQ(first->renderer()->sortingLayerName, "layer5");
    auto* box = first->sceneObject().getComponent<platform::BoxCollider2D>();
    EXPECT_FLOAT_EQ(box->size.x, 2);
    EXPECT_FLOAT_EQ(box->size.y, 1);

    r.reader->LoadPage(6);  // an empty "Areas" makes none, and the old ones are gone
    // A frame passes before the old object is looked for, so a removal that waits for the frame's
    // end has taken place. `first` must not be used from here on.
    r.h->step();
    EXPECT_TRUE(r.metadata().empty());
    EXPECT_EQ(platform::findObjectByName("ClickableArea_4_1"), nullptr);
}

TEST(PageAreas, AManagerRemovedBeforeItsReaderNoLongerFollowsItsPages) {
    // Page 6 has a valid file too, so a manager that still listened would load it and give itself
    // away in the log.
    AreasReader r({{4, kPage4}, {6, kPage4}});
    r.reader->LoadPage(4);
    ASSERT_EQ(r.metadata().size(), 2u);
    // The reader lives on, so the manager has to end its subscription as it goes; otherwise the
    // next page turn would call into a destroyed component.
    platform::destroyImmediate(*r.areas);
    // Cleared because the object it pointed to no longer exists.
    r.areas = nullptr;
    r.reader->LoadPage(6);
    r.h->step();
    EXPECT_FALSE(r.h->log().contains("[DefaultAreaManager]Loading metadata from page 6!"));
    // The reader itself must keep turning pages without the manager.
    EXPECT_EQ(r.reader->CurrentPageNumber(), 6);
}

TEST(PageAreas, ABadAreasFileIsReportedWithItsMemberAndGivesNoAreas) {
    // `member` is how the error has to begin: the path to the faulty member, counted from 0, then
    // the reason. A fault in the whole text is placed at "(root)".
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
        // rfind with position 0 can match only at the start, so this asks whether the error begins
        // with the expected path.
        EXPECT_EQ(error.rfind(c.member, 0), 0u) << error;
    }
    {  // only a negative size is refused: an area of no size is read
        std::string error;
        EXPECT_TRUE(AreasFile::read(R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 0, "height": 0}, "Metadata": "4_1"}]})", &error))
            << error;
    }
    // cases[3] has a sound first area and a second one of height -2. One bad entry rejects the
    // whole file, so not even the first area may appear.
    AreasReader r({{4, cases[3].text}, {6, kPage4}});
    r.reader->LoadPage(4);
    EXPECT_TRUE(r.metadata().empty());
    EXPECT_TRUE(r.h->log().contains("[DefaultAreaManager]Could not load metadata from page 4"));
    // In the log the file name stands before the member, so an author knows which file to open.
    EXPECT_TRUE(r.h->log().contains("Page4.json: Areas[1].Rect.height: a size must not be negative"));
    r.reader->LoadPage(6);  // the reader goes on
    EXPECT_EQ(r.metadata().size(), 2u);
}

TEST(PageAreas, AnAreaReportsClickOverAndExitAndDarkensWhileThePointerIsOverIt) {
    // The file belongs to page 2 although its areas are named after pages 4 and 5: the manager
    // passes Metadata on without comparing it with the spread.
    AreasReader r({{2, kPage4}});
    ASSERT_EQ(r.metadata().size(), 2u);
    auto* area = r.areas->PageAreas()[0];
    r.h->step();  // its start subscribes it
    std::vector<std::string> seen;
    // The click and over handlers receive the area's Metadata, the exit handler nothing; that is
    // why the last entry is a bare "exit".
    area->OnAreaClick.add([&](const std::string& m) { seen.push_back("click " + m); });
    area->OnAreaOver.add([&](const std::string& m) { seen.push_back("over " + m); });
    area->OnAreaExit.add([&] { seen.push_back("exit"); });
    auto* events = area->sceneObject().getComponent<MouseEventSystem>();
    ASSERT_NE(events, nullptr);
    events->dispatchMouse(MouseEventType::OVER);
    // The overlay is present all the time; only its alpha changes, from 0 to 0.25 and back.
    EXPECT_FLOAT_EQ(area->renderer()->color.a, 0.25f);
    events->dispatchMouse(MouseEventType::CLICK);
    events->dispatchMouse(MouseEventType::DOWN);  // ignored
    events->dispatchMouse(MouseEventType::EXIT);
    EXPECT_FLOAT_EQ(area->renderer()->color.a, 0);
    // Exactly three entries, in order: the DOWN between the click and the exit has left no trace.
    EXPECT_EQ(seen, (std::vector<std::string>{"over 4_1", "click 4_1", "exit"}));

    // Switched off, the area neither reports nor darkens, although the events still arrive at its
    // object.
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
    // The product has an image for 2-3 only, while the scene below lists 4-5 as well; that gap is
    // the first finding.
    fs::create_directories(product.folder.path() / "scenes");
    fs::create_directories(product.folder.path() / "resources/areas");
    // The rectangle has x and nothing else. The finding expected below names y, the next member to
    // be missing.
    std::ofstream(product.folder.path() / "resources/areas/Page2.json") << R"({"Areas": [{"Rect": {"x": 0}, "Metadata": "2_1"}]})";
    std::ofstream(product.folder.path() / "resources/areas/Page4.json")
        << R"({"Areas": [{"Rect": {"x": 0, "y": 0, "width": 0.01, "height": 0.01}, "Metadata": "5_2"}]})";
    std::string scene = readerScene({{2, 3}, {4, 5}});
    // Becomes the second component of the reader's object, hence components[1] in the finding
    // below. No reader is given here, in contrast to the scenes that are actually run.
    scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas"})");
    scene.insert(scene.find("[") + 1, R"({"id": "cam", "name": "Cam", "components": [{"type": "Camera"}]}, )");
    // Written to a file instead of being loaded, because the checker reads the product from its
    // folder.
    std::ofstream(product.folder.path() / "scenes/Reader.json") << scene;
    platform::testing::Harness h;  // the engine registers the component types
    platform::ContentChecker checker(platform::Product::load(product.folder.path()));
    auto report = checker.run();
    std::vector<std::string> lines;
    for (auto& issue : report.issues()) lines.push_back(issue.text());
    // Counts rather than merely finds, since a finding that is repeated for each area would be
    // wrong too.
    auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    const std::string all = ::testing::PrintToString(lines);
    // pages[1] is the second spread, 4-5, counted from 0.
    EXPECT_EQ(count("pages[1]': no spread image \"4-5\""), 1) << all;
    EXPECT_EQ(count("no spread image \"2-3\""), 0) << all;
    for (const char* missing : {"\"2_2\" (looked for resources/details/2_2.png), and pageColliders[1] opens it",
                                "\"3_2\" (looked for resources/details/3_2.png), and pageColliders[3] opens it",
                                "\"5_2\" (looked for resources/details/5_2.png), and the area \"5_2\" names it"})
        EXPECT_EQ(count(std::string("no detail image ") + missing), 1) << missing << all;
    // "2_1" exists. The other three belong to a spread without a single detail picture, so their
    // absence alone is not reported; "5_2" above is, because an area asks for it.
    for (const char* quiet : {"\"2_1\"", "\"4_1\"", "\"4_2\"", "\"5_1\""})
        EXPECT_EQ(count(std::string("no detail image ") + quiet), 0) << quiet << all;
    EXPECT_EQ(count("resources/areas/Page2.json: field 'Areas[0].Rect.y': missing (a number)"), 1) << all;
    // Without the overlay texture and the overlays' layer: once each for the manager, not per area.
    EXPECT_EQ(count("components[1].DefaultAreaManager.JsonPath': the page areas have no overlay: the product has "
                    "no texture Draw/rect"), 1) << all;
    EXPECT_EQ(count("product.json: member 'sortingLayers': the page areas of scenes/Reader.json draw their overlays "
                    "on the sorting layer \"layer5\", which is not declared"), 1) << all;
    // Seven findings are looked for above, but only three count as errors, so the report also
    // grades what it finds.
    EXPECT_EQ(report.errors(), 3u) << all;
}

namespace {

// A short silent PCM WAV file.
void writeWav(const fs::path& file) {
    // Binary, so that no byte of the numbers is altered as a line end.
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order. WAV wants the lowest byte first, so this suits
    // a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // At 22050 samples a second this is a tenth of a second.
    const std::uint32_t samples = 2205;
    out << "RIFF";
    // The size of everything after this field: 36 bytes of headers plus 2205 x 2 = 4410 bytes of
    // samples, 4446 in all.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    // The format block: 16 bytes long, PCM, one channel, 22050 samples a second, 22050 x 2 = 44100
    // bytes a second, 2 bytes a sample frame, 16 bits a sample. The order is fixed by the format,
    // and the comma operator keeps it.
    u32(16), u16(1), u16(1), u32(22050), u32(44100), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

}  // namespace

TEST(PageAreaAnswer, AnAreaNamedLikeADetailOpensItAndAnyOtherSaysItsVoice) {
    // Two details on one spread, so that a second one can be asked for while the first is open.
    MagazineProduct product(kSpreads, {}, {"2_1", "3_2"});
    fs::create_directories(product.folder.path() / "resources/voices");
    // Looks like a detail's name, but there is no picture 2_3, so the voice is what remains.
    writeWav(product.folder.path() / "resources/voices/2_3.wav");
    fs::create_directories(product.folder.path() / "resources/areas");
    fs::create_directories(product.folder.path() / "resources/Draw");
    platform::Image(400, 400, {255, 255, 255, 255}).savePng(product.folder.path() / "resources/Draw/rect.png");
    // The rectangle runs from (-2, 1) to (0, 2); the badge is expected at that upper right corner
    // further down.
    std::ofstream(product.folder.path() / "resources/areas/Page2.json")
        << R"({"Areas": [{"Rect": {"x": -2, "y": 1, "width": 2, "height": 1}, "Metadata": "2_3"}]})";
    platform::testing::Harness h({.product = product.folder.path()});
    std::string scene = readerScene(kSpreads);
    scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas", "reader": "#reader/VirtualRevista"},
        {"type": "PageAreaAnswer", "areaManager": "#reader/DefaultAreaManager", "reader": "#reader/VirtualRevista",
         "voiceLocationInResources": "voices/", "speakingIndicator": "#speaking"})");
    // Put in front as the first object and inactive, so that the badge is visible only if the
    // answer switches it on.
    scene.insert(scene.find("[") + 1, R"({"id": "speaking", "name": "Speaking", "active": false, "components": []}, )");
    h.loadSceneText("Reader", scene);
    h.step();
    auto* reader = platform::findObjectByName("Reader")->getComponent<VirtualRevista>();
    auto* manager = platform::findObjectByName("Reader")->getComponent<DefaultAreaManager>();
    auto* answer = platform::findObjectByName("Reader")->getComponent<PageAreaAnswer>();
    using A = PageAreaAnswer::Answer;
    // A click reaches the answer through the manager's event.
    manager->AreaClicked.raise("3_2");
    ASSERT_TRUE(reader->detailOpen());
    EXPECT_EQ(reader->detailView->sprite->name, "3_2");
    EXPECT_TRUE(h.log().contains("Page area 3_2 opens its detail"));
    // Under an open detail, areas answer nothing: no swap, no voice.
    EXPECT_EQ(answer->answer("2_1"), A::None);
    // "2_3" does have a voice, as the same call shows after CloseDetail; only the open detail
    // keeps it silent.
    EXPECT_EQ(answer->answer("2_3"), A::None);
    EXPECT_EQ(reader->detailView->sprite->name, "3_2");
    reader->CloseDetail();
    EXPECT_EQ(answer->answer("2_3"), A::Voice);
    EXPECT_TRUE(h.log().contains("Page area 2_3 says its caption"));
    // The badge shows at the area's upper right corner while it speaks, and goes with the page.
    ASSERT_TRUE(answer->speakingIndicator->activeSelf());
    EXPECT_NEAR(answer->speakingIndicator->transform().position().x, 0, 1e-3);
    // The upper edge of the area: y 1 plus height 1 is 2. The right edge is -2 + 2 = 0.
    EXPECT_NEAR(answer->speakingIndicator->transform().position().y, 2, 1e-3);
    // The area goes away with its spread, so a badge left standing would point at nothing.
    reader->LoadPage(4);
    EXPECT_FALSE(answer->speakingIndicator->activeSelf());
    reader->LoadPage(2);
    EXPECT_EQ(answer->answer("2_2"), A::None);  // neither a detail nor a voice
    // A name that would reach outside the voices' folder names no voice.
    fs::create_directories(product.folder.path() / "resources/x");
    // The file really exists where "voices/" followed by the name would lead. The refusal
    // therefore rests on the name and not on a file that cannot be found.
    writeWav(product.folder.path() / "resources/x/secret.wav");
    EXPECT_EQ(answer->answer("../x/secret"), A::None);
    EXPECT_TRUE(h.log().contains("Page area 2_2 has neither a detail nor a voice"));
    // A detail of another spread is not opened from this one.
    reader->LoadPage(4);
    // The picture 2_1 exists, but spread 4-5 is on show.
    EXPECT_EQ(answer->answer("2_1"), A::None);
    EXPECT_FALSE(reader->detailOpen());
    // Nor while the contents are open.
    reader->LoadPage(2);
    // Back on page 2, "2_1" belongs to the spread on show again, so the open contents are the only
    // reason left for the refusal.
    reader->OpenContent();
    EXPECT_EQ(answer->answer("2_1"), A::None);
    EXPECT_FALSE(reader->detailOpen());
}

TEST(MagazineCheck, ReportsCaptionsContentsEntriesChapterOpeningsAndAreasThatAnswerNothing) {
    // Both spreads have their image, so the findings concern the smaller mistakes. Details exist
    // for 2_1, 2_2 and 4_1; 3_1 is absent on purpose, as it is given a caption.
    MagazineProduct product({{2, 3}, {4, 5}}, {}, {"2_1", "2_2", "4_1"});
    fs::create_directories(product.folder.path() / "scenes");
    fs::create_directories(product.folder.path() / "resources/areas");
    fs::create_directories(product.folder.path() / "resources/voices");
    writeWav(product.folder.path() / "resources/voices/2_3.wav");
    // Five areas, numbered 0 to 4 in the findings: a detail of this spread, a voice, a detail of
    // another spread, a name with nothing behind it, and one that is not a plain file name.
    std::ofstream(product.folder.path() / "resources/areas/Page2.json") << R"({"Areas": [
        {"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "2_1"},
        {"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "2_3"},
        {"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "4_1"},
        {"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "3_7"},
        {"Rect": {"x": 0, "y": 0, "width": 1, "height": 1}, "Metadata": "../2_3"}]})";
    // Well formed, but for a page the magazine does not have.
    std::ofstream(product.folder.path() / "resources/areas/Page8.json") << R"({"Areas": []})";
    // Chapter 1 opens at page 2, which exists; page 9 lies beyond the last page, 5.
    std::string scene = readerScene({{2, 3}, {4, 5}}, R"(, "detailCaption": "#caption/TextRenderer", "chapterPageNumbers": [2, 9])");
    // Captions: 2_1 has one, 2_2 has none, 3_1 has one but no picture; the second spread has
    // five, one more than its two pages' details, all but the last empty.
    scene.replace(scene.find(R"({"pageNumbers": [2, 3]})"), std::string(R"({"pageNumbers": [2, 3]})").size(),
                  R"({"pageNumbers": [2, 3], "captions": ["Unu", "", "Trei"]})");
    // Relies on the exact text pagesJson produces: if it is not found, replace gets npos as its
    // position and throws.
    scene.replace(scene.find(R"({"pageNumbers": [4, 5]})"), std::string(R"({"pageNumbers": [4, 5]})").size(),
                  R"({"pageNumbers": [4, 5], "captions": ["", "", "", "", "Cinci"]})");
    scene.insert(scene.rfind("}]}") + 1, R"(, {"type": "DefaultAreaManager", "JsonPath": "areas"},
        {"type": "PageAreaAnswer", "areaManager": "#reader/DefaultAreaManager", "voiceLocationInResources": "voices/"})");
    // Page 40 does not exist, while page 5 is the right-hand page of 4-5 and must be accepted.
    // Neither button names a scene, so they are measured against the magazine of their own scene.
    scene.insert(scene.find("[") + 1, R"({"id": "entry40", "name": "Entry40", "components": [{"type": "ContentButton", "chapterPageIndex": 40}]},
        {"id": "entry5", "name": "Entry5", "components": [{"type": "ContentButton", "chapterPageIndex": 5}]}, )");
    std::ofstream(product.folder.path() / "scenes/Reader.json") << scene;
    // These buttons lead to another scene, so the page has to be looked up in that scene's
    // magazine: 4 is there and 6 is not. The third names a scene that does not exist.
    std::ofstream(product.folder.path() / "scenes/Home.json") << R"({"objects": [
        {"id": "toPage4", "name": "ToPage4", "components": [{"type": "ContentButton", "chapterPageIndex": 4, "scene": "Reader"}]},
        {"id": "toPage6", "name": "ToPage6", "components": [{"type": "ContentButton", "chapterPageIndex": 6, "scene": "Reader"}]},
        {"id": "toNowhere", "name": "ToNowhere", "components": [{"type": "ContentButton", "chapterPageIndex": 2, "scene": "Nowhere"}]}]})";
    const Checked checked = checkProduct(product.folder.path());
    auto has = [&](const std::string& text) { return checked.has(text); };
    const std::string all = checked.all();
    // Two captions a page in the order of the details: index 0 is 2_1, 1 is 2_2 and 2 is 3_1.
    EXPECT_TRUE(has("pages[0].captions[1]': detail \"2_2\" has no caption")) << all;
    EXPECT_TRUE(has("pages[0].captions[2]': a caption for detail \"3_1\", which has no image")) << all;
    EXPECT_FALSE(has("\"2_1\" has no caption")) << all;
    EXPECT_TRUE(has("pages[1].captions[0]': detail \"4_1\" has no caption")) << all;
    EXPECT_TRUE(has("pages[1].captions': two captions a page, in the order of its details: at most 4")) << all;
    // With no index after "captions" this would be the complaint about too many; three captions
    // for two pages are within the limit of four.
    EXPECT_FALSE(has("pages[0].captions': ")) << all;
    EXPECT_TRUE(has("chapterPageNumbers[1]': page 9 is not in the magazine; its pages are 2 to 5")) << all;
    EXPECT_TRUE(has("scenes/Reader.json: object 'entry40'")) << all;
    EXPECT_TRUE(has("chapterPageIndex': page 40 is not in the magazine")) << all;
    // A sound entry must leave no line at all, so the object's name alone is searched for.
    EXPECT_FALSE(has("'entry5'")) << all;
    EXPECT_FALSE(has("'toPage4'")) << all;
    EXPECT_TRUE(has("scenes/Home.json: object 'toPage6'")) << all;
    EXPECT_TRUE(has("'toNowhere': field 'components[0].ContentButton.scene': no scene \"Nowhere\"")) << all;
    // Areas: 2_1 opens its detail, 2_3 has a voice; 4_1 is a detail of another spread, 3_7 nothing.
    EXPECT_TRUE(has("resources/areas/Page2.json: object '4_1': field 'Areas[2].Metadata': neither a detail of this spread nor a voice")) << all;
    EXPECT_TRUE(has("object '3_7'")) << all;
    // Refused for its form, although a voice called 2_3 exists.
    EXPECT_TRUE(has("object '../2_3': field 'Areas[4].Metadata': not a plain name")) << all;
    EXPECT_FALSE(has("object '2_1'")) << all;
    EXPECT_FALSE(has("object '2_3'")) << all;
    EXPECT_TRUE(has("resources/areas/Page8.json")) << all;
    // An areas file serves a whole spread, so Page8.json would also have been right for a magazine
    // that has page 9.
    EXPECT_TRUE(has("the magazine has neither page 8 nor 9")) << all;
}
