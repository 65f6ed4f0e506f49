#pragma once
// Rows of object sequences, authored as one array of arrays.

#include "platform/core/Ref.h"
#include "toolkit/MultiDimensionalArray.h"
#include "visual/ObjectSequence.h"

namespace VetraUtils::Common {

class MultiDimensionalSpriteArray : public MultiDimensionalArray<platform::Ref<ObjectSequence>> {
public:
    using MultiDimensionalArray::MultiDimensionalArray;
};

}  // namespace VetraUtils::Common
