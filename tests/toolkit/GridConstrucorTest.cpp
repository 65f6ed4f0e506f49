#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/testing/Harness.h"
#include "toolkit/GridConstrucor.h"
#include "toolkit/GridRep.h"

using namespace VetraUtils::Common;
using platform::SceneObject;

namespace {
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
    EXPECT_EQ(h.log().count(platform::LogLevel::Error, "has no 2D box collider"), 1u);
}
