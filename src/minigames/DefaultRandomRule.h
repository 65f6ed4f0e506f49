#pragma once
// Draw without replacement: every drawn number stays blocked until Reset, so a randomizer with
// this rule yields each number of its range once per round.

#include <vector>

#include "minigames/IRandomizerRule.h"

namespace VetraUtils::GameUtil::RandomizerRules {

class DefaultRandomRule : public IRandomizerRule<int> {
public:
    DefaultRandomRule(int min, int max);

    bool IsBlocked(int arg) const override;
    // Blocking a number counts it as drawn; blocking it twice changes nothing.
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return nrLeft > 0; }
    int getNumbersLeft() const override { return nrLeft; }
    // Unblocks everything; the last block is kept.
    void Reset() override;

protected:
    std::vector<int> asked;  // blocked numbers, in blocking order
    int nrLeft;
    int initialNrLeft;
    int lastBlock = 0;
};

}  // namespace VetraUtils::GameUtil::RandomizerRules
