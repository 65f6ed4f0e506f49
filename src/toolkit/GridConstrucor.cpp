/*
 * Turns two counts and a cell template into a grid of scene objects within a single update: row
 * objects, cells below them, then a GridRep that takes the place of the constructing component.
 * The spacing comes from the first cell's box collider, so that cell is measured before it is
 * placed. A separate check on the authored fields bounds how many cells a grid may build, nested
 * grids included.
 */
#include "toolkit/GridConstrucor.h"

#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/json/ContentLimits.h"
#include "platform/scene/SceneParser.h"
#include "toolkit/GridRep.h"

namespace VetraUtils::Common {

void GridConstrucor::update() {
    // With a zero count or no template the component stays and tests again at the next update.
    if (rows == 0 || cols == 0 || !CellTemplate) return;
    std::vector<platform::SceneObject*> rowObjects;
    for (int i = 0; i < rows; ++i) {
        auto& row = platform::SceneObject::create("row" + std::to_string(i));
        row.transform().setParent(&transform(), false);
        rowObjects.push_back(&row);
        for (int j = 0; j < cols; ++j) {
            platform::SceneObject& cell = CellTemplate.instantiate();
            if (i == 0 && j == 0) {
                // The first cell gives the spacing: its box collider's size.
                auto* box = cell.getComponent<platform::BoxCollider2D>();
                if (!box) {
                    // The cell has no parent yet, so destroying the rows would not remove it.
                    platform::destroyImmediate(cell);
                    for (auto* r : rowObjects) platform::destroyImmediate(*r);
                    platform::Log::error("The cell template " + CellTemplate.name() + " of " + sceneObject().name() +
                                         " has no 2D box collider; no grid is laid out.");
                    // Zero counts make later updates return at once, so the error is not logged
                    // every frame.
                    rows = cols = 0;
                    return;
                }
                cellWidth = box->size.x;
                cellHeigth = box->size.y;
                row.transform().setLocalPosition({0, 0, 0});
            }
            cell.setName("cell_" + std::to_string(i) + "_" + std::to_string(j));
            cell.transform().setParent(&row.transform(), false);
            cell.transform().setLocalPosition({cellWidth * static_cast<float>(j), 0, 0});
        }
        // Rows go downwards: with a cell height of 1.5, row 2 sits at y = -3.
        row.transform().setLocalPosition({0, -cellHeigth * static_cast<float>(i), 0});
    }
    // Added only once the rows and cells are parented, because GridRep reads them from the
    // hierarchy when it is created.
    sceneObject().addComponent<GridRep>();
    platform::destroyImmediate(*this);
}

namespace {
std::string cellTemplateName(const platform::Json& j) {
    auto t = j.find("CellTemplate");
    return t != j.end() && t->is_string() ? "\"" + t->get<std::string>() + "\"" : std::string("its template");
}
}  // namespace

void GridConstrucor::checkFields(const platform::Json& j, platform::ParseContext& c) {
    // A missing or non-integer count reads as 0, which ends the check early.
    auto count = [&](const char* key) -> std::int64_t {
        auto it = j.find(key);
        return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
    };
    constexpr std::int64_t cap = platform::limits::kMaxGridCells;
    const std::int64_t rowCount = count("rows"), colCount = count("cols");
    if (rowCount <= 0 || colCount <= 0) return;
    // Divided, not multiplied: the product of two authored counts may not fit in 64 bits.
    if (rowCount > cap / colCount) {
        platform::ParseContext::Scope scope(c, "rows");
        c.fail("a grid of " + std::to_string(rowCount) + " x " + std::to_string(colCount) +
               " cells is more than the cap of " + std::to_string(cap) + " cells");
    }
    // Each cell is the template once, with the cells of the grids in it: the cap holds for
    // everything this grid builds, however deep the grids nest.
    std::int64_t inner = 0;
    if (auto t = j.find("CellTemplate"); t != j.end() && t->is_string() && c.templates) {
        const std::string ref = t->get<std::string>();
        if (ref.size() > 1 && ref[0] == '@') {
            platform::ParseContext::Scope scope(c, "CellTemplate");
            inner = c.templates->get(ref.substr(1), c).gridCells();
        }
    }
    const std::int64_t cells = rowCount * colCount;
    // Testing inner first keeps 1 + inner from overflowing. If the cap were 100, a 5 x 5 grid
    // would allow 100 / 25 = 4 per cell: inner 3 passes, inner 4 would build 125 and fails.
    if (inner > cap || 1 + inner > cap / cells) {
        platform::ParseContext::Scope scope(c, "rows");
        c.fail("a grid of " + std::to_string(rowCount) + " x " + std::to_string(colCount) + " cells of " +
               cellTemplateName(j) + ", which itself builds " + std::to_string(inner) +
               " cells in its grids, builds more than the cap of " + std::to_string(cap) + " cells in all");
    }
    const std::int64_t built = cells * (1 + inner);
    // The running total stops at the largest 64-bit value instead of overflowing.
    c.gridCells = c.gridCells > std::numeric_limits<std::int64_t>::max() - built ? std::numeric_limits<std::int64_t>::max()
                                                                                : c.gridCells + built;
}

}  // namespace VetraUtils::Common
