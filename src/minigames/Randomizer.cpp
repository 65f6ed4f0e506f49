#include "minigames/Randomizer.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace VetraUtils::GameUtil {

using RandomizerRules::DefaultRandomRule;

Randomizer::Randomizer(int min, int max, bool autoReset)
    : Randomizer(min, max, std::make_shared<DefaultRandomRule>(min, max), autoReset) {}

Randomizer::Randomizer(int min, int max, Rule rules, bool autoReset)
    : randomRule(std::move(rules)), autoReset(autoReset), min(min), max(max) {
    if (!randomRule) throw std::invalid_argument("A randomizer needs a rule!");
}

Randomizer::Randomizer(const NumberRange& range, bool autoReset) : Randomizer(range.min(), range.max(), autoReset) {}

Randomizer::Randomizer(const NumberRange& range, Rule rules, bool autoReset)
    : Randomizer(range.min(), range.max(), std::move(rules), autoReset) {}

int Randomizer::getRandom(bool doNotUseRules) {
    if (doNotUseRules) return platform::Random::instance().range(min, max + 1);
    return getRandom(*randomRule);
}

void Randomizer::outOfNumbers() {
    if (!autoReset) throw std::runtime_error("No more numbers left, should use randomRule.Reset maybe?");
    randomRule->Reset();
    platform::Log::info("No more numbers left, auto reseting!");
}

bool Randomizer::hasFreeNumber(const IRandomizerRule<int>& rule) const {
    for (long long x = min; x <= max; ++x) {
        if (!rule.IsBlocked(static_cast<int>(x))) return true;
    }
    return false;
}

int Randomizer::getRandom(IRandomizerRule<int>& rule) {
    bool reset = false;
    if (!randomRule->hasNumbersLeft()) {
        outOfNumbers();
        reset = true;
    }
    // The draw below repeats until it finds a free number, so make sure there is one: a rule
    // whose range is wider than the randomizer's, numbers blocked by the caller, or an empty
    // range would otherwise never end it. Such a state counts as having no numbers left.
    if (!hasFreeNumber(rule)) {
        if (!reset) outOfNumbers();
        if (!hasFreeNumber(rule)) throw std::runtime_error("No more numbers left, should use randomRule.Reset maybe?");
    }
    auto& random = platform::Random::instance();
    int x;
    do {
        x = random.range(min, max + 1);
    } while (rule.IsBlocked(x));
    rule.addBlock(x);
    return x;
}

}  // namespace VetraUtils::GameUtil
