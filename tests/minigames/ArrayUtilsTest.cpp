/*
 * Checks the shuffles, comparisons and text helpers for arrays and lists. A shuffle swaps each
 * position with a drawn partner and leaves the partners in the static lastOrder; the same-order
 * calls replay them on other containers of the same length, so a shuffle has to come first.
 * Because lastOrder and the random generator are shared by the whole process, the fixture resets
 * both before each of its tests. The last test does without the fixture, to see that starting a
 * new harness also clears the order.
 */
#include "minigames/ArrayUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "support/Harness.h"

namespace {

using VetraUtils::Common::ArrayUtils;

class ArrayUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, an order left by an earlier test would satisfy the test that expects
        // same-order calls to fail when nothing was shuffled.
        ArrayUtils::lastOrder.reset();
        // A fixed seed gives the same draws on each run, so the statistical test below cannot fail
        // by chance now and then.
        platform::Random::instance().seed(4242);
    }
};

// Turns a thrown error into its text, so a test can compare messages with EXPECT_EQ. The text for
// no error differs from the expected messages, so a call that wrongly succeeds shows up as a
// mismatch.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Gives 0 to n - 1, and an empty list for 0. As each value equals its starting position, a
// shuffled copy tells for each slot where its element came from.
std::vector<int> iota(int n) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    return v;
}

// The shuffle swaps position i with any position. For three elements that gives 27 equally likely
// swap sequences spread unevenly over the six orders; a uniform shuffle would spread them evenly.
TEST_F(ArrayUtilsTest, ShuffleIsTheSwapWithAnyPositionShuffle) {
    // Plays through the 27 sequences of partners and adds 1/27 to the order each one ends in. As
    // 27 is not divisible by 6, the shares come out as 4/27 or 5/27.
    std::map<std::vector<int>, double> expected;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) {
                auto v = iota(3);
                std::swap(v[0], v[static_cast<std::size_t>(a)]);
                std::swap(v[1], v[static_cast<std::size_t>(b)]);
                std::swap(v[2], v[static_cast<std::size_t>(c)]);
                expected[v] += 1.0 / 27;
            }
    // A multiple of 27, so the expected counts are whole: 4000 or 5000 for each order. A uniform
    // shuffle would give about 4500 each, and the sum below would be near 3 * 500² / 4000 + 3 *
    // 500² / 5000 = 337.5, far above the limit.
    constexpr int shuffles = 27000;
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < shuffles; ++i) {
        auto v = iota(3);
        ArrayUtils::randomize(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    double chi2 = 0;
    for (auto& [order, p] : expected) {
        double e = p * shuffles;
        chi2 += (seen[order] - e) * (seen[order] - e) / e;
    }
    EXPECT_LT(chi2, 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST_F(ArrayUtilsTest, LastOrderRecordsTheSwapPartners) {
    for (int n : {1, 2, 5, 9}) {
        auto v = iota(n);
        ArrayUtils::randomizeList(v);
        ASSERT_TRUE(ArrayUtils::lastOrder.has_value());
        const auto& order = *ArrayUtils::lastOrder;
        ASSERT_EQ(order.size(), static_cast<std::size_t>(n));
        auto replayed = iota(n);
        // Entry i is the partner that position i was swapped with, not the place its element ended
        // up in. For {2, 2, 0} the list 0,1,2 becomes 2,1,0, then 2,0,1, then 1,0,2. The swaps
        // build on each other, so they must be replayed from the front.
        for (std::size_t i = 0; i < order.size(); ++i) {
            ASSERT_GE(order[i], 0);
            ASSERT_LT(order[i], n);
            std::swap(replayed[i], replayed[static_cast<std::size_t>(order[i])]);
        }
        EXPECT_EQ(replayed, v);
    }
    // Shuffling nothing still records an order, an empty one, which differs from having no order
    // at all.
    std::vector<int> empty;
    ArrayUtils::randomize(empty);
    EXPECT_TRUE(ArrayUtils::lastOrder->empty());
}

// Parallel arrays stay aligned: after shuffling the answers' pictures, the sounds move the same
// way, as many times as asked, while lastOrder stays what the shuffle left.
TEST_F(ArrayUtilsTest, SameOrderMovesParallelArraysExactlyAsTheShuffle) {
    for (int round = 0; round < 300; ++round) {
        const int n = platform::Random::instance().range(0, 12);
        auto pictures = iota(n);
        std::vector<std::string> sounds;
        // The elements of a vector<bool> are reached through proxy objects and not through bool&,
        // so this container proves that the replay copes with them.
        std::vector<bool> right;
        for (int i = 0; i < n; ++i) {
            sounds.push_back("sound" + std::to_string(i));
            right.push_back(i % 3 == 0);
        }
        ArrayUtils::randomize(pictures);
        // A copy, so the comparison after both replays is with what the shuffle left and not with
        // the live object itself.
        const auto order = *ArrayUtils::lastOrder;
        ArrayUtils::randomizeSameOrder(sounds);
        ArrayUtils::randomizeListSameOrder(right);
        ASSERT_EQ(*ArrayUtils::lastOrder, order);
        // pictures[slot] is the starting index of what now lies in the slot. If it is 4, the sound
        // there must be "sound4" and the flag false, as 4 % 3 is 1.
        for (int k = 0; k < n; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            ASSERT_EQ(sounds[slot], "sound" + std::to_string(pictures[slot]));
            ASSERT_EQ(right[slot], pictures[slot] % 3 == 0);
        }
    }
    // The replay does not depend on the kind of container: the order of a fixed array of letters
    // is applied to a vector of numbers.
    std::array<char, 4> letters{'a', 'b', 'c', 'd'};
    auto numbers = iota(4);
    ArrayUtils::randomize(letters);
    ArrayUtils::randomizeSameOrder(numbers);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(letters[k], 'a' + numbers[k]);
}

TEST_F(ArrayUtilsTest, SameOrderNeedsAShuffleOfTheSameLength) {
    std::vector<int> v{1, 2, 3};
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeSameOrder(v); }),
              "You need to use randomize first to use randomizeSameOrder!");
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeListSameOrder(v); }),
              "You need to use randomize first to use randomizeListSameOrder!");
    std::vector<int> four{1, 2, 3, 4};
    ArrayUtils::randomize(four);
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeSameOrder(v); }),
              "The given array needs to be same length as previously randomized array!");
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeListSameOrder(v); }),
              "The given list needs to be same length as previously randomized list!");
    // The refused calls left the list as it was, so the length is checked before the first swap.
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
    // A longer array too: its tail would fall out of step with the shuffled one.
    std::vector<int> five{1, 2, 3, 4, 5};
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeSameOrder(five); }),
              "The given array needs to be same length as previously randomized array!");
    EXPECT_EQ(messageOf([&] { ArrayUtils::randomizeListSameOrder(five); }),
              "The given list needs to be same length as previously randomized list!");
    EXPECT_EQ(five, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ArrayUtilsTest, Comparisons) {
    // The two lists have the same length and the same set of values but differ in how often 1 and
    // 2 occur. compareArrays accepts that, and compareOrderedArrays, which goes position by
    // position, does not.
    const std::vector<int> a{1, 1, 2}, b{1, 2, 2};
    EXPECT_TRUE(ArrayUtils::compareArrays(a, b));
    EXPECT_FALSE(ArrayUtils::compareOrderedArrays(a, b));
    EXPECT_TRUE(ArrayUtils::compareOrderedArrays(a, std::vector<int>{1, 1, 2}));
    EXPECT_TRUE(ArrayUtils::compareArrays(std::vector<int>{3, 1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ArrayUtils::compareArrays(std::vector<int>{1, 2}, std::vector<int>{1, 2, 2}));
    EXPECT_FALSE(ArrayUtils::compareArrays(std::vector<int>{1, 4}, std::vector<int>{1, 2}));
    EXPECT_FALSE(ArrayUtils::compareOrderedArrays(std::vector<int>{1, 2}, std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ArrayUtils::compareArrays(std::vector<int>{}, std::vector<int>{}));

    // The result follows the first list, in its order and with its repeats: of 4,1,2,1,9 the
    // values found in the second list are 1,1,9. The 7, present only in the second list, does not
    // appear.
    EXPECT_EQ(ArrayUtils::getCommonElements(std::vector<int>{4, 1, 2, 1, 9}, std::vector<int>{1, 9, 7}),
              (std::vector<int>{1, 1, 9}));
    EXPECT_TRUE(ArrayUtils::getCommonElements(std::vector<int>{4}, std::vector<int>{}).empty());

    EXPECT_TRUE(ArrayUtils::hasDuplicates(std::vector<std::string>{"x", "y", "x"}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<std::string>{"x", "y", "z"}));
    EXPECT_FALSE(ArrayUtils::hasDuplicates(std::vector<int>{}));

    EXPECT_EQ(ArrayUtils::Concat(std::vector<int>{1, 2}, std::array<int, 2>{3, 1}), (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(ArrayUtilsTest, TextsAndPrinting) {
    // An element type with a ToString of its own, to show that the joined text uses that method
    // where the element offers it.
    struct Named {
        std::string ToString() const { return "cell"; }
    };
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{1, -2, 3}), "1,-2,3");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<float>{0.5f, 2.0f}, " | "), "0.5 | 2");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<std::string>{"a"}, ";"), "a");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<int>{}), "");
    EXPECT_EQ(ArrayUtils::ArrayToString(std::vector<Named>(2), "/"), "cell/cell");

    platform::ScopedLogCapture cap;
    ArrayUtils::printArray(std::array<int, 3>{7, 8, 9});
    ArrayUtils::printList(std::vector<std::string>{"p", "q"});
    EXPECT_TRUE(cap->contains(platform::LogLevel::Info, "7,8,9"));
    EXPECT_TRUE(cap->contains(platform::LogLevel::Info, "p,q"));
}

}  // namespace

namespace {

// Uses no fixture, so the cleared order can come only from the harness built and dropped in
// between. The list keeps its length of 3, hence the error is about the absent order and not about
// a length.
TEST(ArrayUtilsRun, ANewRunHasNoShuffleToReplay) {
    std::vector<int> v{1, 2, 3};
    ArrayUtils::randomize(v);
    { platform::testing::Harness h; }
    EXPECT_FALSE(ArrayUtils::lastOrder.has_value());
    EXPECT_THROW(ArrayUtils::randomizeSameOrder(v), std::runtime_error);
}

}  // namespace
