/*
 * Checks that the random generator repeats its draws under a seed, keeps to its ranges, spreads
 * evenly and makes well-formed UUIDs. The statistical checks run on fixed seeds, so their outcome
 * does not change from run to run. One test reseeds the shared process generator; the others use
 * generators of their own.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using platform::Random;

TEST(Random, SameSeedGivesSameDrawsAndReseedingRestarts) {
    Random a(1234), b(1234);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        int x = a.range(-10, 10);
        first.push_back(x);
        EXPECT_EQ(x, b.range(-10, 10));
        EXPECT_EQ(a.value(), b.value());
    }
    a.seed(1234);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(first[static_cast<std::size_t>(i)], a.range(-10, 10));
        // The first loop drew a float after each integer, so one is drawn here too and dropped;
        // without it the sequences would drift apart.
        a.value();
    }
    EXPECT_EQ(a.currentSeed(), 1234u);

    Random other(1235);
    int differences = 0;
    a.seed(1234);
    // Two unrelated draws from 1000 values agree about once in 1000, so nearly all 50 should
    // differ.
    for (int i = 0; i < 50; ++i) differences += a.range(0, 1000) != other.range(0, 1000);
    EXPECT_GT(differences, 40);
}

TEST(Random, RangeIsHalfOpenAndUniform) {
    Random r(7);
    constexpr int n = 6, draws = 60000;
    std::array<int, n> counts{};
    for (int i = 0; i < draws; ++i) {
        int x = r.range(3, 3 + n);
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 3 + n);
        ++counts[static_cast<std::size_t>(x - 3)];
    }
    double chi2 = 0, expected = double(draws) / n;
    // Each of the 6 values is expected 10000 times; the sum grows with the squared deviation from
    // that.
    for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi2, 20.5);  // 5 degrees of freedom, p = 0.001

    EXPECT_EQ(r.range(5, 6), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so a plain int subtraction would
        // overflow.
        int x = r.range(INT_MIN, INT_MAX);
        EXPECT_LT(x, INT_MAX);
    }
}

TEST(Random, EmptyRangeIsRefused) {
    Random r(1);
    EXPECT_THROW(r.range(4, 4), std::invalid_argument);
    EXPECT_THROW(r.range(5, 2), std::invalid_argument);
}

TEST(Random, ValueStaysInTheUnitIntervalAndSpreadsOverIt) {
    Random r(99);
    double sum = 0;
    float lo = 1, hi = 0;
    constexpr int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    // Of 100000 even draws about 100 fall below 0.001, and as many above 0.999.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

// 8-4-4-4-12 lower-case hex digits, version 4, variant 1.
bool isUuidV4(const std::string& id) {
    if (id.size() != 36) return false;
    for (std::size_t i = 0; i < id.size(); ++i) {
        const char c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    // The third group starts at index 14 with the version, the fourth at 19 with the variant. The
    // length check above makes both indexes valid.
    return id[14] == '4' && std::string("89ab").find(id[19]) != std::string::npos;
}

TEST(Random, UuidsAreVersionFourAndDistinct) {
    Random r(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        std::string id = r.uuidV4();
        EXPECT_TRUE(isUuidV4(id)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so the full size means that no id came twice.
    EXPECT_EQ(seen.size(), 200u);
    for (int i = 0; i < 100; ++i) EXPECT_GE(r.nextNonNegative(), 0);
}

TEST(Random, TheProcessGeneratorIsOneAndSeedable) {
    Random& g = Random::instance();
    EXPECT_EQ(&g, &Random::instance());
    g.seed(42);
    int a = g.range(0, 1000000);
    // Seeding through instance() must rewind the generator that g refers to.
    Random::instance().seed(42);
    EXPECT_EQ(a, Random::instance().range(0, 1000000));
}

}  // namespace
