/*
 * Fixes the generic grid to scene-object references and lets its rows be authored.
 */
#pragma once
// The grid of scene objects.

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/reflection/Fields.h"
#include "toolkit/GridRepGenereic.h"
#include "toolkit/MultiDimensionalSceneObjectArray.h"

namespace VetraUtils::Common {

class GridRep : public GridRepGenereic<platform::Ref<platform::SceneObject>, MultiDimensionalSceneObjectArray> {
    PLATFORM_COMPONENT(GridRep)

public:
    template <class F>
    static void describeFields(F& f) {
        f.purpose("A grid of scene objects.");
        // When no rows are authored, they are read from the child objects at creation, as for a
        // grid GridConstrucor laid out.
        f.field("grid", &GridRep::grid);
    }
};

}  // namespace VetraUtils::Common
