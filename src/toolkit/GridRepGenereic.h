#pragma once
// A rectangular grid of cells held as rows, top to bottom: position questions (neighbours,
// bounds, the cell at a position, the position of a cell) and random positions.
//
// T1 is the cell type, a reference to a scene object or to a component; T2 the row type, a
// MultiDimensionalArray<T1> that can be made with a length. The rows may be authored; when they
// are not, the grid is read from the scene hierarchy when the component is created: each child
// of the component's object is a row, each of its children a cell.

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "minigames/Randomizer.h"
#include "minigames/SemiRandom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "toolkit/GridPoint.h"

namespace VetraUtils::Common {

namespace detail {

// How a cell of type T1 is found on a child scene object.
template <class T1>
struct GridCell;

template <>
struct GridCell<platform::Ref<platform::SceneObject>> {
    static platform::Ref<platform::SceneObject> of(platform::SceneObject& child) { return child; }
};

template <class C>
    requires std::is_base_of_v<platform::Component, C>
struct GridCell<platform::Ref<C>> {
    static platform::Ref<C> of(platform::SceneObject& child) { return child.getComponent<C>(); }
};

}  // namespace detail

template <class T1, class T2>
class GridRepGenereic : public platform::Component {
    PLATFORM_COMPONENT(GridRepGenereic)

public:
    // The rows, top to bottom.
    std::vector<T2> grid;
    std::optional<GameUtil::Randomizer> rowRandom;
    std::optional<GameUtil::Randomizer> cellRandom;

    int rows() const { return static_cast<int>(grid.size()); }
    // The length of row 0 (0 for a grid without rows).
    int cols() const { return grid.empty() ? 0 : grid.front().Length(); }
    int Length() const { return rows(); }
    T2& operator[](int index) { return grid.at(checkedRow(index)); }
    const T2& operator[](int index) const { return grid.at(checkedRow(index)); }

    // Every cell, row by row, each row over its own length.
    std::vector<T1> cells() const {
        std::vector<T1> all;
        for (const auto& row : grid)
            for (const auto& cell : row) all.push_back(cell);
        return all;
    }

    // A random position that never repeats the previous row or the previous column (unless the
    // grid has a single row or column).
    GridPoint getRandomPoint() {
        if (!rowRandom || !cellRandom) makeRandomizers();
        const int x = rowRandom->getRandom(false) - 1;
        return GridPoint(x, cellRandom->getRandom(false) - 1);
    }

    bool Exists(const GridPoint& poz) const { return 0 <= poz.x && poz.x <= rows() - 1 && 0 <= poz.y && poz.y <= cols() - 1; }
    bool Exists(const T1& cell) const {
        for (const auto& row : grid)
            for (const auto& c : row)
                if (c == cell) return true;
        return false;
    }

    bool hasAbove(const GridPoint& p) const { return p.x > 0; }
    bool hasBelow(const GridPoint& p) const { return p.x < rows() - 1; }
    bool hasToLeft(const GridPoint& p) const { return p.y > 0; }
    bool hasToRight(const GridPoint& p) const { return p.y < cols() - 1; }
    bool hasAbove(const T1& cell) const { return hasAbove(positionOfChild(cell)); }
    bool hasBelow(const T1& cell) const { return hasBelow(positionOfChild(cell)); }
    bool hasToLeft(const T1& cell) const { return hasToLeft(positionOfChild(cell)); }
    bool hasToRight(const T1& cell) const { return hasToRight(positionOfChild(cell)); }

    // The neighbouring positions, without any test.
    static GridPoint getPositionAbove(const GridPoint& p) { return {p.x - 1, p.y}; }
    static GridPoint getPositionBelow(const GridPoint& p) { return {p.x + 1, p.y}; }
    static GridPoint getPositionToLeft(const GridPoint& p) { return {p.x, p.y - 1}; }
    static GridPoint getPositionToRight(const GridPoint& p) { return {p.x, p.y + 1}; }
    // A cell that is not in the grid counts from (-1, -1).
    GridPoint getPositionAbove(const T1& cell) const { return getPositionAbove(getPositionOfDirectChild(cell)); }
    GridPoint getPositionBelow(const T1& cell) const { return getPositionBelow(getPositionOfDirectChild(cell)); }
    GridPoint getPositionToLeft(const T1& cell) const { return getPositionToLeft(getPositionOfDirectChild(cell)); }
    GridPoint getPositionToRight(const T1& cell) const { return getPositionToRight(getPositionOfDirectChild(cell)); }

    // The existing neighbours; with diagonals: above, above-left, above-right, below, below-left,
    // below-right, left, right; without: above, below, left, right.
    std::vector<GridPoint> getNeighbors(const GridPoint& position, bool includeDiagonal) const {
        std::vector<GridPoint> found;
        auto add = [&](const GridPoint& p) {
            if (Exists(p)) found.push_back(p);
        };
        const GridPoint above = getPositionAbove(position), below = getPositionBelow(position);
        const GridPoint left = getPositionToLeft(position), right = getPositionToRight(position);
        if (includeDiagonal) {
            for (const GridPoint& row : {above, below}) {
                if (!Exists(row)) continue;
                found.push_back(row);
                if (Exists(left)) add(getPositionToLeft(row));
                if (Exists(right)) add(getPositionToRight(row));
            }
            add(left);
            add(right);
        } else {
            add(above);
            add(below);
            add(left);
            add(right);
        }
        return found;
    }
    // Side by side or one above the other; diagonals do not count.
    bool isNeighbor(const GridPoint& a, const GridPoint& b) const {
        for (const auto& n : getNeighbors(a, false))
            if (n == b) return true;
        return false;
    }

    // The cell at row poz.x, column poz.y; nothing outside the rows or the row's length.
    T1 getChild(const GridPoint& poz) const {
        if (poz.x < 0 || poz.x >= rows()) return T1{};
        const T2& row = grid[static_cast<std::size_t>(poz.x)];
        if (poz.y < 0 || poz.y >= row.Length()) return T1{};
        return row[poz.y];
    }
    template <class Positions>
    std::vector<T1> getChildren(const Positions& positions) const {
        std::vector<T1> found;
        for (const GridPoint& p : positions) found.push_back(getChild(p));
        return found;
    }

    T1 getAbove(const GridPoint& p) const { return hasAbove(p) ? getChild(getPositionAbove(p)) : T1{}; }
    T1 getBelow(const GridPoint& p) const { return hasBelow(p) ? getChild(getPositionBelow(p)) : T1{}; }
    T1 getToLeft(const GridPoint& p) const { return hasToLeft(p) ? getChild(getPositionToLeft(p)) : T1{}; }
    T1 getToRight(const GridPoint& p) const { return hasToRight(p) ? getChild(getPositionToRight(p)) : T1{}; }
    T1 getAbove(const T1& cell) const { return getAbove(positionOfChild(cell)); }
    T1 getBelow(const T1& cell) const { return getBelow(positionOfChild(cell)); }
    T1 getToLeft(const T1& cell) const { return getToLeft(positionOfChild(cell)); }
    T1 getToRight(const T1& cell) const { return getToRight(positionOfChild(cell)); }

    // The first slot holding `child`, rows from the top, columns from the left; (-1, -1) when
    // there is none.
    GridPoint getPositionOfDirectChild(const T1& child) const {
        const int width = cols();
        for (int i = 0; i < rows(); ++i) {
            const T2& row = grid[static_cast<std::size_t>(i)];
            for (int j = 0; j < width && j < row.Length(); ++j)
                if (row[j] == child) return GridPoint(i, j);
        }
        return GridPoint(-1, -1);
    }

protected:
    void onCreate() override {
        if (grid.empty()) buildFromHierarchy();
        makeRandomizers();
    }

private:
    void buildFromHierarchy() {
        const platform::Transform& self = transform();
        const int rowCount = self.childCount();
        const int colCount = rowCount > 0 ? self.child(0).childCount() : 0;
        grid.clear();
        for (int i = 0; i < rowCount; ++i) {
            const platform::Transform& rowObject = self.child(i);
            T2 row(colCount);
            // A row with fewer children than the first leaves its last slots empty.
            for (int j = 0; j < colCount && j < rowObject.childCount(); ++j)
                row[j] = detail::GridCell<T1>::of(rowObject.child(j).sceneObject());
            grid.push_back(std::move(row));
        }
    }
    void makeRandomizers() {
        using GameUtil::Randomizer;
        using GameUtil::RandomizerRules::SemiRandom;
        rowRandom = Randomizer::CreateRandomizer<SemiRandom>(1, rows(), false);
        cellRandom = Randomizer::CreateRandomizer<SemiRandom>(1, cols(), false);
    }
    GridPoint positionOfChild(const T1& cell) const {
        if (!Exists(cell)) throw std::invalid_argument("Not a child!");
        return getPositionOfDirectChild(cell);
    }
    std::size_t checkedRow(int index) const {
        if (index < 0 || index >= rows()) throw std::out_of_range("Index was outside the bounds of the array.");
        return static_cast<std::size_t>(index);
    }
};

}  // namespace VetraUtils::Common
