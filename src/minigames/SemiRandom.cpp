/*
 * Keeps one blocked number in asked, with min - 1, just below the range, standing for none;
 * lastBlock survives removeBlock and Reset.
 */
#include "minigames/SemiRandom.h"

namespace VetraUtils::GameUtil::RandomizerRules {

SemiRandom::SemiRandom(int min, int max) : min(min), asked(min - 1), singleNumber(min == max) {}

void SemiRandom::addBlock(int arg) {
    lastBlock = arg;
    asked = arg;
}

void SemiRandom::removeBlock(int) { asked = min - 1; }

void SemiRandom::Reset() { asked = min - 1; }

}  // namespace VetraUtils::GameUtil::RandomizerRules
