#include "toolkit/GridConstrucor.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "toolkit/GridRep.h"

namespace VetraUtils::Common {

void GridConstrucor::update() {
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
                    platform::destroyImmediate(cell);
                    for (auto* r : rowObjects) platform::destroyImmediate(*r);
                    platform::Log::error("The cell template " + CellTemplate.name() + " of " + sceneObject().name() +
                                         " has no 2D box collider; no grid is laid out.");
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
        row.transform().setLocalPosition({0, -cellHeigth * static_cast<float>(i), 0});
    }
    sceneObject().addComponent<GridRep>();
    platform::destroyImmediate(*this);
}

}  // namespace VetraUtils::Common
