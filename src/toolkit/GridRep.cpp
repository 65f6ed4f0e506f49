#include "toolkit/GridRep.h"

#include "platform/scene/TypeRegistry.h"

namespace VetraUtils::Common {

PLATFORM_REGISTER_COMPONENT(GridRep)

}  // namespace VetraUtils::Common
