#pragma once
// No immediate repeat: only the last drawn number is blocked, so a randomizer with this rule never
// runs out and never yields the same number twice in a row.

#include <climits>

#include "minigames/IRandomizerRule.h"

namespace VetraUtils::GameUtil::RandomizerRules {

class SemiRandom : public IRandomizerRule<int> {
public:
    SemiRandom(int min, int max);

    // Over a range of a single number nothing is ever blocked: that number is the only draw
    // there is, and refusing it would leave the randomizer nothing to return.
    bool IsBlocked(int arg) const override { return arg == asked && !singleNumber; }
    void addBlock(int arg) override;
    void removeBlock(int arg) override;
    int getLastBlock() const override { return lastBlock; }
    bool hasNumbersLeft() const override { return true; }
    int getNumbersLeft() const override { return INT_MAX; }
    void Reset() override;

protected:
    int min;
    int asked;  // the blocked number; min - 1 when nothing is blocked
    int lastBlock = 0;

private:
    bool singleNumber;
};

}  // namespace VetraUtils::GameUtil::RandomizerRules
