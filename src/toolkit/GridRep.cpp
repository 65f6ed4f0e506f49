#include "toolkit/GridRep.h"


namespace VetraUtils::Common {

}  // namespace VetraUtils::Common
