#include "toolkit/GridRep.h"

#include "platform/scene/TypeRegistry.h"

namespace VetraUtils::Common {

}  // namespace VetraUtils::Common
