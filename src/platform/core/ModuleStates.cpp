/*
 * Collects the makers registered during static initialisation and runs them by rank for each new
 * engine context.
 */
#include "platform/core/ModuleStates.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::detail {

namespace {
// Filled at static initialisation, read only afterwards.
std::vector<std::pair<StateRank, MakeState>>& makers() {
    // Local static, so it exists at the first registration, whichever file initialises first.
    static std::vector<std::pair<StateRank, MakeState>> list;
    return list;
}
}  // namespace

ModuleStateMaker::ModuleStateMaker(StateRank rank, MakeState make) { makers().emplace_back(rank, make); }

void makeModuleStates(EngineContext& context) {
    auto list = makers();
    // Stable: makers of equal rank keep their registration order.
    std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [rank, make] : list) make(context);
}

}  // namespace platform::detail
