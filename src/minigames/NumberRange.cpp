/*
 * Builds a named integer range, then tests, lists or prints it; the two shorter constructors
 * delegate to the three-argument one, so its check for equal ends covers all three.
 */
#include "minigames/NumberRange.h"

#include <algorithm>
#include <stdexcept>

namespace VetraUtils::GameUtil {

NumberRange::NumberRange() : NumberRange(0, 1) {}

NumberRange::NumberRange(int min, int max) : NumberRange(min, max, "unnamed") {}

NumberRange::NumberRange(int min, int max, std::string name) : nrMin(min), nrMax(max), _name(std::move(name)) {
    if (min == max) throw std::invalid_argument("Minimum and maximum cannot be equal!");
}

bool NumberRange::verify(int nr, ComparisonMethod m) const {
    switch (m) {
        case ComparisonMethod::EQ_MIN_ONLY: return nrMin <= nr && nr < nrMax;
        case ComparisonMethod::EQ_MAX_ONLY: return nrMin < nr && nr <= nrMax;
        case ComparisonMethod::EQ_NONE: return nrMin < nr && nr < nrMax;
        case ComparisonMethod::EQ: return nrMin <= nr && nr <= nrMax;
    }
    // Reached just when m holds a value outside the enumerators, such as one cast from an int.
    throw std::invalid_argument("Bad comparison method!");
}

std::vector<int> NumberRange::getArray() const {
    // Sorts the ends, so (5, 2) lists 2, 3, 4, 5. long long keeps the size and the last ++x from
    // overflowing when an end is near the limit of int.
    const long long lo = std::min(nrMin, nrMax), hi = std::max(nrMin, nrMax);
    std::vector<int> numbers;
    numbers.reserve(static_cast<std::size_t>(hi - lo + 1));
    for (long long x = lo; x <= hi; ++x) numbers.push_back(static_cast<int>(x));
    return numbers;
}

std::string NumberRange::ToString() const {
    return "[" + std::to_string(nrMin) + "-" + std::to_string(nrMax) + "]";
}

}  // namespace VetraUtils::GameUtil
