#include "minigames/ArrayUtils.h"


namespace VetraUtils::Common {

}  // namespace VetraUtils::Common
