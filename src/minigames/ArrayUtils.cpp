#include "minigames/ArrayUtils.h"

#include "platform/core/Engine.h"

namespace VetraUtils::Common {

std::optional<std::vector<int>> ArrayUtils::lastOrder;

namespace {
// A new engine (a new run, or the next test) starts with no shuffle to replay.
const bool registered = (platform::registerStaticReset([] { ArrayUtils::lastOrder.reset(); }), true);
}  // namespace

}  // namespace VetraUtils::Common
