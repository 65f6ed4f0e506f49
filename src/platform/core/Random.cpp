/*
 * Maps the raw 64-bit output of one seeded generator to integers, floats and UUIDs. The public
 * draws hold the mutex around the generator, and below relies on its caller holding it. All draws
 * advance one sequence, so what a seed yields also depends on the order of the calls.
 */
#include "platform/core/Random.h"

#include <fmt/format.h>

#include <limits>
#include <stdexcept>

#include "platform/core/EngineContext.h"
#include "platform/core/ModuleStates.h"

namespace platform {

namespace {

std::uint64_t entropySeed() {
    std::random_device device;
    // Each device draw fills 32 bits, one the high half and one the low.
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}

}  // namespace

Random& Random::instance() { return currentContext().get<Random>(); }

void detail::makeRandomState(EngineContext& context) { context.get<Random>(); }
const detail::ModuleStateMaker randomState(detail::StateRank::Random, detail::makeRandomState);

Random::Random() : Random(entropySeed()) {}

Random::Random(std::uint64_t seed) { this->seed(seed); }

void Random::seed(std::uint64_t seed) {
    std::lock_guard lock(mutex_);
    seed_ = seed;
    engine_.seed(seed);
}

std::uint64_t Random::currentSeed() const {
    std::lock_guard lock(mutex_);
    return seed_;
}

std::uint64_t Random::below(std::uint64_t bound) {
    // Rejection sampling: only the largest multiple of bound below 2^64 is used, so every
    // residue is equally likely.
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // For bound 10, top % bound is 5, so limit is 2^64 - 6 and the six highest values are drawn
    // again. A bound of 0 would divide by zero; range rules it out by throwing first.
    const std::uint64_t limit = top - top % bound;
    std::uint64_t r;
    do {
        r = engine_();
    } while (r >= limit);
    return r % bound;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        throw std::invalid_argument(
            fmt::format("Random range [{}, {}) holds no number!", minInclusive, maxExclusive));
    }
    // Widened before subtracting, as the span can exceed an int: the full int range gives 2^32 -
    // 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    std::lock_guard lock(mutex_);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
    // 16777215, the largest draw, so dividing by it gives exactly 1 at the top and 0 at the
    // bottom.
    constexpr std::uint64_t steps = (std::uint64_t{1} << 24) - 1;
    std::lock_guard lock(mutex_);
    // 2^24 equally likely values from 0 to 1 inclusive; each is exact in a float.
    return static_cast<float>(below(steps + 1)) / static_cast<float>(steps);
}

int Random::nextNonNegative() { return range(0, std::numeric_limits<int>::max()); }

std::string Random::uuidV4() {
    std::uint64_t hi, lo;
    {
        // One lock for both halves, so no other thread's draw falls between them.
        std::lock_guard lock(mutex_);
        hi = engine_();
        lo = engine_();
    }
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // Sets the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 1
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", hi >> 32, (hi >> 16) & 0xFFFF, hi & 0xFFFF,
                       lo >> 48, lo & 0xFFFFFFFFFFFFull);
}

}  // namespace platform
