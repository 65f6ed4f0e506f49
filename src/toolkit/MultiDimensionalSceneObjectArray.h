#pragma once
// A row of scene objects (the rows of a grid).

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "toolkit/MultiDimensionalArray.h"

namespace VetraUtils::Common {

class MultiDimensionalSceneObjectArray : public MultiDimensionalArray<platform::Ref<platform::SceneObject>> {
public:
    using MultiDimensionalArray::MultiDimensionalArray;
};

}  // namespace VetraUtils::Common
