/*
 * Checks how areas drawn over a spread get their names and colliders, and how they travel from the
 * drawing tool through a saved file to the reader. The tool follows the reader's current page: it
 * saves the areas of the open spread to one JSON file, and a DefaultAreaManager with the same
 * JsonPath reads that file back. Both sides must therefore agree on the folder, the file name and
 * the page numbering.
 */
#include <filesystem>
#include <fstream>

#include "MagazineFixture.h"
#include "magazine/AbstractMetadataGenerator.h"
#include "magazine/AreaDrawingTool.h"
#include "magazine/DefaultAreaManager.h"
#include "magazine/DrawnArea.h"
#include "platform/physics/Collider2D.h"
#include "platform/storage/Files.h"

using namespace magazine_test;
namespace fs = std::filesystem;

namespace {
// The rectangle is set before the first step, because the area's start builds the outline and
// collider from it.
DrawnArea& drawnArea(platform::Rect rect) {
    auto& area = platform::SceneObject::create("area").addComponent<DrawnArea>();
    area.setAreaRect(rect);
    return area;
}
}  // namespace

TEST(DrawnArea, NamesFollowThePageAndPlaceAndTheColliderIsNeverNegative) {
    platform::testing::Harness h;
    VirtualBookMetadataGenerator generator;
    struct Case {
        float x;
        int index;
        const char* name;
    } cases[] = {{-3, 0, "4_1"}, {0, 1, "4_2"}, {0.01f, 1, "5_2"}, {2, 0, "5_1"}};  // x = 0 is the left page
    // The name is the page, an underscore and the index plus one. With left page 4, x = -3 and
    // index 0 give "4_1", while x = 0.01 and index 1 fall on the right page and give "5_2".
    for (auto& c : cases) EXPECT_EQ(generator.Generate(drawnArea({c.x, 0, 1, 1}), 4, c.index), c.name) << c.x;

    // A rectangle dragged the wrong way has a negative height, here -2; the collider must get 2.
    auto& upsideDown = drawnArea({1, 2, 1.5f, -2});
    h.step();  // its start draws the outline and the collider
    auto* box = upsideDown.sceneObject().getComponent<platform::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.y, 2);
    EXPECT_TRUE(box->isTrigger);
}

TEST(AreaDrawingTool, ADrawnAreaRoundTripsThroughTheSavedFileIntoTheReader) {
    const std::vector<std::vector<int>> spreads = {{2, 3}, {4, 5}};
    Reader r(spreads);
    fs::create_directories(r.product.folder.path() / "resources/Draw");
    platform::Image(400, 400, {255, 255, 255, 255}).savePng(r.product.folder.path() / "resources/Draw/rect.png");
    auto& tool = r.object("Reader").addComponent<AreaDrawingTool>();
    tool.reader = r.reader;
    tool.JsonPath = "areas";
    tool.saveToProduct = true;  // so that the reader's manager finds it
    r.h.step();
    r.reader->LoadPage(4);
    tool.AddArea({-3, -1, 2, 1});
    auto& right = tool.AddArea({1.5f, 0.5f, 1, 2});
    // The second area added is still "5_1", since numbering starts anew on each page.
    EXPECT_EQ(right.Metadata(), "5_1");
    right.setMetadata("5_harta");  // retyped by the author
    const fs::path file = tool.Save();
    // The file is named after page 4, the left page of the open spread.
    EXPECT_EQ(file, r.product.folder.path() / "resources/areas/Page4.json");
    EXPECT_TRUE(r.h.log().contains("Saved 2 areas to"));

    auto& manager = r.object("Reader").addComponent<DefaultAreaManager>();
    manager.JsonPath = "areas";
    // Page 5 was never saved under its own name; asking for it must find the file of the spread it
    // belongs to.
    auto areas = manager.LoadPageMetadata(5);
    ASSERT_TRUE(areas);
    auto list = areas->Areas();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Metadata(), "4_1");
    EXPECT_FLOAT_EQ(list[0].Rect().x, -3);
    EXPECT_FLOAT_EQ(list[0].Rect().width, 2);
    EXPECT_EQ(list[1].Metadata(), "5_harta");
    EXPECT_FLOAT_EQ(list[1].Rect().y, 0.5f);
    EXPECT_FLOAT_EQ(list[1].Rect().height, 2);

    // Leafing away and back shows the saved areas again.
    r.reader->LoadPage(2);
    // Spread 2-3 has no saved file, so the tool must also drop the areas of the spread it left.
    EXPECT_TRUE(tool.Areas().empty());
    r.reader->LoadPage(4);
    ASSERT_EQ(tool.Areas().size(), 2u);
    EXPECT_EQ(tool.Areas()[1]->Metadata(), "5_harta");
}
