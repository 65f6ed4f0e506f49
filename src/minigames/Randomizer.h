#pragma once
// Draws integers of a closed range at random, asking a rule which numbers are blocked and blocking
// each number it draws. The games and the question action deal answers, positions and orders with
// it. Every draw comes from the process's generator (platform::Random).

#include <concepts>
#include <memory>
#include <ranges>
#include <type_traits>

#include "minigames/DefaultRandomRule.h"
#include "minigames/IRandomizerRule.h"
#include "minigames/NumberRange.h"

namespace VetraUtils::GameUtil {

class Randomizer {
public:
    using Rule = std::shared_ptr<IRandomizerRule<int>>;

    // Over the positions 0 .. count - 1 of an array or list.
    template <std::ranges::sized_range Items>
    Randomizer(const Items& items, bool autoReset) : Randomizer(0, lastIndex(items), autoReset) {}
    template <std::ranges::sized_range Items>
    Randomizer(const Items& items, Rule rules, bool autoReset)
        : Randomizer(0, lastIndex(items), std::move(rules), autoReset) {}
    // Over min .. max, both included.
    Randomizer(int min, int max, bool autoReset);
    Randomizer(int min, int max, Rule rules, bool autoReset);
    Randomizer(const NumberRange& range, bool autoReset);
    Randomizer(const NumberRange& range, Rule rules, bool autoReset);

    // A randomizer whose rule is a new RuleT over the same range.
    template <class RuleT>
    static Randomizer CreateRandomizer(int min, int max, bool autoReset) {
        static_assert(std::derived_from<RuleT, IRandomizerRule<int>> && std::constructible_from<RuleT, int, int>,
                      "a randomizer rule needs a (min, max) constructor");
        return Randomizer(min, max, std::make_shared<RuleT>(min, max), autoReset);
    }
    template <class RuleT>
    static Randomizer CreateRandomizer(const NumberRange& range, bool autoReset) {
        return CreateRandomizer<RuleT>(range.min(), range.max(), autoReset);
    }
    template <class RuleT, std::ranges::sized_range Items>
    static Randomizer CreateRandomizer(const Items& items, bool autoReset) {
        return CreateRandomizer<RuleT>(0, lastIndex(items), autoReset);
    }

    // With doNotUseRules, a plain uniform draw of min .. max that neither asks nor touches the
    // rule; otherwise getRandom(*randomRule).
    int getRandom(bool doNotUseRules);
    // A draw of min .. max that `rule` does not block; `rule` then blocks it. When the
    // randomizer's own rule has run out, or no number of the range is free for `rule`, it fails,
    // or with autoReset resets its own rule and goes on.
    int getRandom(IRandomizerRule<int>& rule);

    int Min() const { return min; }
    int Max() const { return max; }

    Rule randomRule;
    bool autoReset;

private:
    template <std::ranges::sized_range Items>
    static int lastIndex(const Items& items) {
        return static_cast<int>(std::ranges::size(items)) - 1;
    }
    bool hasFreeNumber(const IRandomizerRule<int>& rule) const;
    void outOfNumbers();

    int min;
    int max;
};

}  // namespace VetraUtils::GameUtil
