/*
 * Keeps a list of blocked numbers and a count of free ones in step: both change together, and only
 * when a block is really added or removed.
 */
#include "minigames/DefaultRandomRule.h"

#include <algorithm>

namespace VetraUtils::GameUtil::RandomizerRules {

// Both ends belong to the range: min 1 and max 6 give 6 numbers.
DefaultRandomRule::DefaultRandomRule(int min, int max) : nrLeft(max - min + 1), initialNrLeft(max - min + 1) {}

bool DefaultRandomRule::IsBlocked(int arg) const { return std::find(asked.begin(), asked.end(), arg) != asked.end(); }

void DefaultRandomRule::addBlock(int arg) {
    if (IsBlocked(arg)) return;
    asked.push_back(arg);
    lastBlock = arg;
    --nrLeft;
}

// Leaves lastBlock as it is, even when that very number is released.
void DefaultRandomRule::removeBlock(int arg) {
    auto it = std::find(asked.begin(), asked.end(), arg);
    if (it == asked.end()) return;
    asked.erase(it);
    ++nrLeft;
}

void DefaultRandomRule::Reset() {
    asked = {};
    nrLeft = initialNrLeft;
}

}  // namespace VetraUtils::GameUtil::RandomizerRules
