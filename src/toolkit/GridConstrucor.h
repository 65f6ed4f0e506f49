#pragma once
// Lays out a grid of instantiated cells below its object, then turns itself into a GridRep.

#include "platform/core/Component.h"
#include "platform/reflection/Fields.h"
#include "platform/scene/Template.h"

namespace VetraUtils::Common {

class GridConstrucor : public platform::Component {
    PLATFORM_COMPONENT(GridConstrucor)
public:
    int rows = 0;
    int cols = 0;
    // One cell; it must carry a 2D box collider, whose size spaces the cells.
    platform::Template CellTemplate;
    float cellWidth = 0;
    float cellHeigth = 0;

    template <class F>
    static void describeFields(F& f) {
        f.purpose("Lays out a grid of instantiated cells below its object, then becomes a GridRep.");
        f.field("rows", &GridConstrucor::rows);
        f.field("cols", &GridConstrucor::cols);
        f.field("CellTemplate", &GridConstrucor::CellTemplate);
    }
    // rows × cols may not exceed limits::kMaxGridCells.
    static void checkFields(const platform::Json& j, platform::ParseContext& c);

protected:
    void update() override;
};

}  // namespace VetraUtils::Common
