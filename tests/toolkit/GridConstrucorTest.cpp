#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/resources/Product.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/SceneParser.h"
#include "support/Harness.h"
#include "toolkit/GridConstrucor.h"
#include "toolkit/GridRep.h"

using namespace VetraUtils::Common;
using platform::SceneObject;

namespace {
// The flag is captured by value, so the factory still works after this function returns. The
// collider size is also the spacing the layout test expects: 1.5 between columns, 0.5 between
// rows.
platform::Template cellTemplate(bool withCollider) {
    return platform::Template::fromFactory("Cell", [withCollider]() -> SceneObject& {
        auto& cell = SceneObject::create("Cell");
        if (withCollider) cell.addComponent<platform::BoxCollider2D>().size = {1.5f, 0.5f};
        return cell;
    });
}
}  // namespace

TEST(GridConstrucorTest, LaysOutRowsOfNamedCellsAndBecomesAGrid) {
    platform::testing::Harness h;
    auto& board = SceneObject::create("board");
    auto& maker = board.addComponent<GridConstrucor>();
    maker.rows = 2;
    maker.cols = 3;
    maker.CellTemplate = cellTemplate(true);
    // The component is gone after the steps, so the plain reference maker must not be used past
    // them; the Ref turns false instead.
    platform::Ref<GridConstrucor> makerRef(maker);
    h.step(2);
    EXPECT_FALSE(makerRef);  // it removed itself
    auto* grid = board.getComponent<GridRep>();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->cols(), 3);
    ASSERT_EQ(board.transform().childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        auto& row = board.transform().child(i);
        EXPECT_EQ(row.sceneObject().name(), "row" + std::to_string(i));
        // Rows run downwards by the collider height, so row 1 sits at y = -0.5, and its cell 2 at
        // x = 2 * 1.5 = 3.
        EXPECT_FLOAT_EQ(row.localPosition().y, -0.5f * static_cast<float>(i));
        ASSERT_EQ(row.childCount(), 3);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(row.child(j).sceneObject().name(), "cell_" + std::to_string(i) + "_" + std::to_string(j));
            EXPECT_FLOAT_EQ(row.child(j).localPosition().x, 1.5f * static_cast<float>(j));
        }
    }
    EXPECT_EQ(grid->getChild(GridPoint(1, 2)).get(), &board.transform().child(1).child(2).sceneObject());
}

TEST(GridConstrucorTest, ACellWithoutABoxColliderLaysOutNothing) {
    platform::testing::Harness h;
    auto& board = SceneObject::create("board");
    auto& maker = board.addComponent<GridConstrucor>();
    maker.rows = 2;
    maker.cols = 2;
    maker.CellTemplate = cellTemplate(false);
    h.step(3);
    EXPECT_EQ(board.transform().childCount(), 0);
    EXPECT_EQ(board.getComponent<GridRep>(), nullptr);
    // Three steps but a single error: the failure is not reported again on each step.
    EXPECT_EQ(h.log().count(platform::LogLevel::Error, "has no 2D box collider"), 1u);
}

// Grids as scene files give them: a cap on the cells, and no cell that holds its own grid.
TEST(GridConstrucorTest, SceneFilesAreRefusedOverTheCellCapOrWithACellThatMakesItself) {
    platform::testing::Harness h;
    const auto dir = h.dataDir() / "product";
    std::filesystem::create_directories(dir / "templates");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the product is loaded.
    std::ofstream(dir / "product.json") << R"({"name": "test", "firstScene": "Start"})";
    std::ofstream(dir / "templates/Cell.json")
        << R"({"objects": [{"id": "cell", "components": [{"type": "BoxCollider2D"},
              {"type": "GridConstrucor", "rows": 2, "cols": 2, "CellTemplate": "@Cell"}]}]})";
    const auto product = platform::Product::load(dir);
    auto errorOf = [&](const std::string& json) -> std::string {
        try {
            platform::parseSceneText(json, "scenes/Board.json", product.get());
        } catch (const platform::SceneError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(errorOf(R"({"objects": [{"id": "board", "components": [
                  {"type": "GridConstrucor", "rows": 100000, "cols": 100000}]}]})"),
              "scenes/Board.json: object 'board': field 'components[0].GridConstrucor.rows': a grid of 100000 x "
              "100000 cells is more than the cap of 10000 cells");
    // 100 x 100 is exactly 10000 cells, so the cap itself is still allowed.
    EXPECT_EQ(errorOf(R"({"objects": [{"id": "board", "components": [
                  {"type": "GridConstrucor", "rows": 100, "cols": 100}]}]})"),
              "no error");
    // The fault is placed in the template, not in the board's scene, because that is where the
    // loop closes; the collider is components[0] there, hence index 1.
    EXPECT_EQ(errorOf(R"({"objects": [{"id": "board", "components": [
                  {"type": "GridConstrucor", "rows": 2, "cols": 2, "CellTemplate": "@Cell"}]}]})"),
              "templates/Cell.json: object 'cell': field 'components[1].GridConstrucor.CellTemplate': the template "
              "\"@Cell\" would instantiate itself: @Cell -> @Cell");
}

TEST(GridConstrucorTest, TheCapCountsEveryCellAGridBuildsNestedGridsIncluded) {
    platform::testing::Harness h;
    const auto dir = h.dataDir() / "product";
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "product.json") << R"({"name": "test", "firstScene": "Start"})";
    // A cell that holds a grid of 100 x 100 cells of its own, and one that holds a 3 x 3 grid.
    std::ofstream(dir / "templates/Big.json")
        << R"({"objects": [{"id": "big", "components": [{"type": "BoxCollider2D"},
              {"type": "GridConstrucor", "rows": 100, "cols": 100, "CellTemplate": "@Leaf"}]}]})";
    std::ofstream(dir / "templates/Small.json")
        << R"({"objects": [{"id": "small", "components": [{"type": "BoxCollider2D"},
              {"type": "GridConstrucor", "rows": 3, "cols": 3, "CellTemplate": "@Leaf"}]}]})";
    std::ofstream(dir / "templates/Leaf.json") << R"({"objects": [{"id": "leaf", "components": [{"type": "BoxCollider2D"}]}]})";
    const auto product = platform::Product::load(dir);
    auto errorOf = [&](const std::string& grid) -> std::string {
        try {
            platform::parseSceneText(R"({"objects": [{"id": "board", "components": [)" + grid + "]}]}",
                                     "scenes/Board.json", product.get());
        } catch (const platform::SceneError& e) {
            return e.what();
        }
        return "no error";
    };
    // 100 x 100 cells that each build 10,000 more: 100,010,000 cells in all.
    EXPECT_EQ(errorOf(R"({"type": "GridConstrucor", "rows": 100, "cols": 100, "CellTemplate": "@Big"})"),
              "scenes/Board.json: object 'board': field 'components[0].GridConstrucor.rows': a grid of 100 x 100 cells "
              "of \"@Big\", which itself builds 10000 cells in its grids, builds more than the cap of 10000 cells in all");
    // One cell of it is 10,001 cells: over the cap too.
    EXPECT_NE(errorOf(R"({"type": "GridConstrucor", "rows": 1, "cols": 1, "CellTemplate": "@Big"})"), "no error");
    // 1,000 cells of 1 + 9 each: exactly the cap.
    EXPECT_EQ(errorOf(R"({"type": "GridConstrucor", "rows": 10, "cols": 100, "CellTemplate": "@Small"})"), "no error");
    EXPECT_NE(errorOf(R"({"type": "GridConstrucor", "rows": 11, "cols": 100, "CellTemplate": "@Small"})"), "no error");
}
