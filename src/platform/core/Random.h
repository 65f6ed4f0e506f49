#pragma once
// The engine's one pseudo-random generator. Every random choice of the system (answer deals,
// shuffles, cache busters, nonces, identifiers) draws from it, so seeding it once makes a whole
// run reproducible: the engine's options seed it.
//
// The engine is the 64-bit Mersenne Twister, whose output the C++ standard fixes exactly, and the
// mappings to ranges are our own, so a seed gives the same draws with every standard library.
// Unseeded, it starts from the operating system's entropy source. Every function may be called
// from any thread (draws are serialised).

#include <cstdint>
#include <mutex>
#include <random>
#include <string>

namespace platform {

class Random {
public:
    // The current engine's generator (see currentContext).
    static Random& instance();

    // A generator seeded from the entropy source.
    Random();
    // A generator seeded with `seed`.
    explicit Random(std::uint64_t seed);

    // Restarts the sequence; the same seed gives the same draws.
    void seed(std::uint64_t seed);
    // The seed of the current sequence (drawn from the entropy source when never seeded).
    std::uint64_t currentSeed() const;

    // Uniform integer of [minInclusive, maxExclusive). An empty range (maxExclusive <= minInclusive)
    // throws std::invalid_argument.
    int range(int minInclusive, int maxExclusive);
    // Uniform float of the closed interval [0, 1], in steps of 2^-24.
    float value();
    // Uniform integer of [0, 2147483647).
    int nextNonNegative();
    // A random (version 4) UUID: 36 lower-case characters with hyphens.
    std::string uuidV4();

    Random(const Random&) = delete;
    Random& operator=(const Random&) = delete;

private:
    std::uint64_t below(std::uint64_t bound);  // uniform of [0, bound), bound > 0; lock held

    mutable std::mutex mutex_;
    std::mt19937_64 engine_;
    std::uint64_t seed_ = 0;
};

}  // namespace platform
