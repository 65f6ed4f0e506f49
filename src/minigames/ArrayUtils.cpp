#include "minigames/ArrayUtils.h"

namespace VetraUtils::Common {

std::optional<std::vector<int>> ArrayUtils::lastOrder;

}  // namespace VetraUtils::Common
