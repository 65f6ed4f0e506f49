#include "toolkit/GridRep.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/SceneError.h"
#include "platform/scene/TypeRegistry.h"
#include "support/Harness.h"
#include "toolkit/MultiDimensionalArray.h"

using platform::Ref;
using platform::SceneObject;
using VetraUtils::Common::GridPoint;
using VetraUtils::Common::GridRep;
using VetraUtils::Common::GridRepGenereic;
using VetraUtils::Common::MultiDimensionalArray;

namespace {

// A cell component, for grids whose cells are components rather than objects.
class CellMark : public platform::Component {
    PLATFORM_COMPONENT(CellMark)
public:
    int id = 0;
};

// Uses the same generic base with a component reference as the cell type, so a lookup gives the
// CellMark itself rather than the object that carries it.
class MarkGrid : public GridRepGenereic<Ref<CellMark>, MultiDimensionalArray<Ref<CellMark>>> {
    PLATFORM_COMPONENT(MarkGrid)
};

// Builds rows x cols objects "cell_i_j" under "row"+i under a root, as a grid lays them out.
SceneObject& makeGridObjects(int rows, int cols) {
    SceneObject& root = SceneObject::create("grid");
    for (int i = 0; i < rows; ++i) {
        SceneObject& row = SceneObject::create("row" + std::to_string(i));
        row.transform().setParent(&root.transform(), false);
        for (int j = 0; j < cols; ++j) {
            SceneObject& cell = SceneObject::create("cell_" + std::to_string(i) + "_" + std::to_string(j));
            cell.transform().setParent(&row.transform(), false);
            // The id encodes the position, row 1 and column 2 giving 102, and stays unique while a
            // row has at most 100 cells.
            cell.addComponent<CellMark>().id = i * 100 + j;
        }
    }
    return root;
}

// Turns an empty reference into "none", so a failed lookup shows up as a readable mismatch instead
// of a null dereference.
std::string cellName(const Ref<SceneObject>& cell) { return cell ? cell->name() : std::string("none"); }

struct GridRepTest : ::testing::Test {
    // Declared first and built before SetUp runs, so the harness is already there when the scene
    // objects are created.
    platform::testing::Harness h;
    GridRep* grid = nullptr;
    // The rows and cells must exist before the GridRep is added, since it reads the hierarchy on
    // creation.
    void SetUp() override { grid = &makeGridObjects(3, 4).addComponent<GridRep>(); }
    Ref<SceneObject> at(int x, int y) const { return grid->getChild({x, y}); }
};

TEST_F(GridRepTest, ReadsItsRowsFromTheHierarchyWhenCreated) {
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->cols(), 4);
    EXPECT_EQ(grid->Length(), 3);
    EXPECT_EQ((*grid)[2].Length(), 4);
    EXPECT_THROW((*grid)[3], std::out_of_range);
    EXPECT_EQ(cellName(at(0, 0)), "cell_0_0");
    EXPECT_EQ(cellName(at(2, 3)), "cell_2_3");
    EXPECT_EQ(cellName(at(1, 2)), "cell_1_2");
    std::vector<std::string> names;
    for (auto& cell : grid->cells()) names.push_back(cellName(cell));
    ASSERT_EQ(names.size(), 12u);
    // Cells come out row by row: index 4 is 1 * 4 + 0, the first cell of row 1, and index 11 is 2
    // * 4 + 3, the last one.
    EXPECT_EQ(names[4], "cell_1_0");
    EXPECT_EQ(names[11], "cell_2_3");
}

TEST_F(GridRepTest, Neighbours) {
    using P = std::vector<GridPoint>;
    struct Case {
        GridPoint p;
        bool diagonal;
        P expected;
    };
    // The vectors are compared in order, so the sequence matters as well as the set: the row
    // above, the row below, then left and right. With diagonals, each of those rows gives its
    // straight cell first, then its left and right ones. Points outside the grid are dropped,
    // which leaves (0,0) with (1,0), (1,1) and (0,1).
    const Case cases[] = {
        {{0, 0}, true, P{{1, 0}, {1, 1}, {0, 1}}},
        {{1, 1}, false, P{{0, 1}, {2, 1}, {1, 0}, {1, 2}}},
        {{1, 1}, true, P{{0, 1}, {0, 0}, {0, 2}, {2, 1}, {2, 0}, {2, 2}, {1, 0}, {1, 2}}},
        {{2, 3}, true, P{{1, 3}, {1, 2}, {2, 2}}},
        {{0, 3}, false, P{{1, 3}, {0, 2}}},
        {{7, 7}, true, P{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid->getNeighbors(c.p, c.diagonal), c.expected) << c.p.ToString() << " diagonal " << c.diagonal;
    }
    // Only straight neighbours count here: a diagonal cell, the point itself and a point past the
    // edge are all refused.
    EXPECT_FALSE(grid->isNeighbor({1, 1}, {2, 2}));
    EXPECT_TRUE(grid->isNeighbor({1, 1}, {1, 2}));
    EXPECT_FALSE(grid->isNeighbor({1, 1}, {1, 1}));
    EXPECT_FALSE(grid->isNeighbor({0, 3}, {0, 4}));
}

TEST_F(GridRepTest, BoundsAndLookupsByPosition) {
    EXPECT_TRUE(grid->Exists(GridPoint(2, 3)));
    for (GridPoint p : {GridPoint(3, 0), GridPoint(0, 4), GridPoint(-1, 0), GridPoint(0, -1)})
        EXPECT_FALSE(grid->Exists(p)) << p.ToString();
    EXPECT_FALSE(at(5, 0));
    EXPECT_FALSE(at(0, 7));
    EXPECT_FALSE(at(-1, 2));
    EXPECT_FALSE(grid->getAbove(GridPoint(0, 2)));
    EXPECT_FALSE(grid->getBelow(GridPoint(2, 2)));
    EXPECT_FALSE(grid->getToLeft(GridPoint(1, 0)));
    EXPECT_FALSE(grid->getToRight(GridPoint(1, 3)));
    EXPECT_EQ(cellName(grid->getAbove(GridPoint(1, 2))), "cell_0_2");
    EXPECT_EQ(cellName(grid->getBelow(GridPoint(1, 2))), "cell_2_2");
    EXPECT_EQ(cellName(grid->getToLeft(GridPoint(1, 2))), "cell_1_1");
    EXPECT_EQ(cellName(grid->getToRight(GridPoint(1, 2))), "cell_1_3");
    // Positions outside the grid look up nothing rather than failing.
    EXPECT_FALSE(grid->getBelow(GridPoint(-5, 0)));
    // One step up from row 9 is row 8, which is still outside the three rows.
    EXPECT_FALSE(grid->getAbove(GridPoint(9, 0)));
    // The position helpers do plain arithmetic without clamping, so the result may lie outside the
    // grid and needs an Exists check before it is relied on.
    EXPECT_EQ(grid->getPositionAbove(GridPoint(0, 0)), GridPoint(-1, 0));
    EXPECT_EQ(grid->getPositionToRight(GridPoint(2, 3)), GridPoint(2, 4));

    // A position outside the grid keeps its slot as an empty reference, so results line up with
    // the points asked for by index.
    auto found = grid->getChildren(std::vector<GridPoint>{{0, 1}, {9, 9}, {2, 0}});
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(cellName(found[0]), "cell_0_1");
    EXPECT_FALSE(found[1]);
    EXPECT_EQ(cellName(found[2]), "cell_2_0");
}

TEST_F(GridRepTest, LookupsByCell) {
    Ref<SceneObject> middle = at(1, 2), corner = at(0, 0);
    // A live object that is not a cell, which separates "not in this grid" from an empty
    // reference.
    Ref<SceneObject> stranger = SceneObject::create("stranger");
    EXPECT_TRUE(grid->Exists(middle));
    EXPECT_FALSE(grid->Exists(stranger));
    EXPECT_EQ(grid->getPositionOfDirectChild(middle), GridPoint(1, 2));
    // (-1,-1) stands for "not found"; it can never be a real cell, as indices start at 0.
    EXPECT_EQ(grid->getPositionOfDirectChild(stranger), GridPoint(-1, -1));
    EXPECT_TRUE(grid->hasAbove(middle));
    EXPECT_FALSE(grid->hasAbove(corner));
    EXPECT_FALSE(grid->hasToLeft(corner));
    EXPECT_TRUE(grid->hasBelow(corner));
    EXPECT_TRUE(grid->hasToRight(corner));
    EXPECT_EQ(cellName(grid->getAbove(middle)), "cell_0_2");
    EXPECT_EQ(cellName(grid->getToRight(middle)), "cell_1_3");
    EXPECT_FALSE(grid->getAbove(corner));
    EXPECT_EQ(grid->getPositionBelow(middle), GridPoint(2, 2));
    // No throw in this case: the step left is applied to the not-found value, turning (-1,-1) into
    // (-1,-2). Callers therefore cannot detect a stranger by comparing the result with (-1,-1).
    EXPECT_EQ(grid->getPositionToLeft(stranger), GridPoint(-1, -2));

    // Unlike the position helpers, these calls refuse a stranger by throwing. An exception of
    // another type would escape the handler and fail the test.
    for (auto call : std::vector<std::function<void()>>{
             [&] { grid->hasAbove(stranger); }, [&] { grid->hasBelow(stranger); },
             [&] { grid->hasToLeft(stranger); }, [&] { grid->hasToRight(stranger); },
             [&] { grid->getAbove(stranger); }, [&] { grid->getToRight(stranger); }}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Not a child!");
        }
    }
}

TEST_F(GridRepTest, RandomPointsCoverTheGridWithoutImmediateRepeats) {
    // A fixed seed makes the draws repeatable, so the coverage check below does not depend on
    // chance from run to run.
    platform::Random::instance().seed(3);
    std::set<std::pair<int, int>> seen;
    GridPoint previous = grid->getRandomPoint();
    for (int i = 0; i < 400; ++i) {
        GridPoint p = grid->getRandomPoint();
        ASSERT_TRUE(grid->Exists(p)) << p.ToString();
        // Both coordinates must change, not just the point as a whole. After (1,2) the next row is
        // 0 or 2 and the next column 0, 1 or 3, which leaves six candidates.
        ASSERT_NE(p.x, previous.x);
        ASSERT_NE(p.y, previous.y);
        seen.insert({p.x, p.y});
        previous = p;
    }
    EXPECT_EQ(seen.size(), 12u);
}

TEST(GridRep, CellsMayBeComponents) {
    platform::testing::Harness h;
    auto& marks = makeGridObjects(2, 3).addComponent<MarkGrid>();
    ASSERT_EQ(marks.rows(), 2);
    ASSERT_EQ(marks.cols(), 3);
    Ref<CellMark> cell = marks.getChild({1, 2});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->id, 102);
    EXPECT_EQ(marks.getPositionOfDirectChild(cell), GridPoint(1, 2));
}

// A grid of one row: the row draw has a single number to give, and gives it every time.
TEST(GridRep, AuthoredOneRowGridGivesRandomPoints) {
    platform::testing::Harness h;
    // The object "other" sits under the board, so the hierarchy has something to offer as well;
    // the expected 1 x 3 size shows that the authored row was used instead.
    h.loadSceneText("Grid", R"({
      "objects": [
        { "id": "a" }, { "id": "b" }, { "id": "c" },
        { "id": "other", "parent": "#board" },
        { "id": "board", "components": [ { "type": "GridRep", "grid": [ ["#a", "#b", "#c"] ] } ] }
      ]
    })");
    auto* board = platform::findObjectByName("board");
    ASSERT_NE(board, nullptr);
    auto* grid = board->getComponent<GridRep>();
    ASSERT_NE(grid, nullptr);
    // The authored rows win over the hierarchy.
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->cols(), 3);
    EXPECT_EQ(cellName(grid->getChild({0, 1})), "b");

    std::set<int> columns;
    // No column is -1, so the first draw passes the comparison with the previous one.
    int previous = -1;
    for (int i = 0; i < 60; ++i) {
        GridPoint p = grid->getRandomPoint();
        // With a single row the no-repeat rule cannot hold for x, so only the column has to change
        // between draws.
        EXPECT_EQ(p.x, 0);
        ASSERT_NE(p.y, previous);
        columns.insert(p.y);
        previous = p.y;
    }
    EXPECT_EQ(columns, (std::set<int>{0, 1, 2}));
}

TEST(GridRep, AuthoringErrorsNameTheField) {
    platform::testing::Harness h;
    // In turn: a reference to an object that does not exist, a row that is neither a list nor an
    // object, and an unknown key next to "elements".
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "GridRep", "grid": [["#a", "#nowhere"]]})", "grid[0][1]"},
        {R"({"type": "GridRep", "grid": [7]})", "grid[0]"},
        {R"({"type": "GridRep", "grid": [{"elements": ["#a"], "size": 2}]})", "grid[0].size"},
    };
    for (auto [component, field] : cases) {
        // Object "a" is there so that "#a" resolves and only the intended fault is left to report.
        std::string scene = std::string(R"({"objects": [ {"id": "a"}, {"id": "g", "components": [)") + component + "]}]}";
        try {
            h.loadSceneText("Bad", scene);
            ADD_FAILURE() << "no error for " << component;
        } catch (const platform::SceneError& e) {
            EXPECT_EQ(e.file(), "scenes/Bad.json");
            EXPECT_EQ(e.object(), "g");
            // Matches just the tail of the path, as the field text may also carry the component in
            // front of it.
            EXPECT_NE(e.field().find(field), std::string::npos) << e.what();
        }
    }
    EXPECT_NE(platform::TypeRegistry::instance().find("GridRep"), nullptr);
}

TEST(GridRep, AnEmptyGridHasNoRandomPoint) {
    platform::testing::Harness h;
    auto& grid = SceneObject::create("empty").addComponent<GridRep>();
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.cols(), 0);
    // There is no valid point to return, so the draw throws, while a lookup on the same empty grid
    // just gives an empty reference.
    EXPECT_THROW(grid.getRandomPoint(), std::runtime_error);
    EXPECT_FALSE(grid.getChild(GridPoint::Zero));
}

}  // namespace
