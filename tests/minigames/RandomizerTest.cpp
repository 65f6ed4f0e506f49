/*
 * Exercises random draws from an integer range, where a rule object decides which numbers are
 * blocked at the moment. An ordinary draw picks a number the rule leaves free and then blocks it
 * there, so the rule carries the state from one draw to the next. When no number is free, the draw
 * either throws or, with auto reset on, logs a notice, resets the rule and goes on. The tests
 * cover a rule that deals each number once per round and one that just bars an immediate repeat,
 * and they also block numbers by hand to reach the edge cases.
 */
#include "minigames/Randomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "minigames/DefaultRandomRule.h"
#include "minigames/SemiRandom.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {

using VetraUtils::GameUtil::IRandomizerRule;
using VetraUtils::GameUtil::NumberRange;
using VetraUtils::GameUtil::Randomizer;
using VetraUtils::GameUtil::RandomizerRules::DefaultRandomRule;
using VetraUtils::GameUtil::RandomizerRules::SemiRandom;

constexpr const char* kNoMoreNumbers = "No more numbers left, should use randomRule.Reset maybe?";
constexpr const char* kAutoReset = "No more numbers left, auto reseting!";

class RandomizerTest : public ::testing::Test {
protected:
    // The generator is one shared instance, so it is seeded again before each test. The
    // statistical checks below then see the same sequence on each run, whichever tests ran
    // earlier.
    void SetUp() override { platform::Random::instance().seed(20261223); }
};

// Turns the outcome of a call into text so that one comparison covers both cases: a call that does
// not throw yields "(no error)", which differs from the expected messages. The text is returned as
// a string because the exception ends with the catch block.
std::string messageOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

// Passing false keeps the rule in force, so these draws use up numbers of r. Asking for more than
// are left throws out of this helper unless auto reset is on.
std::vector<int> draws(Randomizer& r, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(r.getRandom(false));
    return out;
}

// Sorts its own copy, so the caller keeps the draw order. Comparing with the full list lo to hi
// catches duplicates, gaps and strangers at once: 0, 2, 2 fails against 0, 1, 2.
bool isPermutationOf(std::vector<int> v, int lo, int hi) {
    std::sort(v.begin(), v.end());
    std::vector<int> want;
    for (int x = lo; x <= hi; ++x) want.push_back(x);
    return v == want;
}

TEST_F(RandomizerTest, EveryConstructorGivesItsRangeAndRule) {
    const std::vector<std::string> list{"a", "b", "c", "d"};
    const std::array<int, 2> array{7, 8};
    // Three rows below are given this same rule, although their ranges differ from its 0 to 3. The
    // bounds expected there come from the randomizer's own range.
    auto semi = std::make_shared<SemiRandom>(0, 3);
    struct Case {
        const char* what;
        Randomizer r;
        int min, max;
        bool semiRandom;
    };
    Case cases[] = {
        {"list", Randomizer(list, false), 0, 3, false},
        {"array", Randomizer(array, true), 0, 1, false},
        {"list with rule", Randomizer(list, semi, false), 0, 3, true},
        {"min max", Randomizer(2, 6, false), 2, 6, false},
        {"min max with rule", Randomizer(2, 6, semi, false), 2, 6, true},
        {"number range", Randomizer(NumberRange(-2, 2), false), -2, 2, false},
        {"number range with rule", Randomizer(NumberRange(-2, 2), semi, false), -2, 2, true},
        {"factory min max", Randomizer::CreateRandomizer<SemiRandom>(1, 5, false), 1, 5, true},
        {"factory range", Randomizer::CreateRandomizer<DefaultRandomRule>(NumberRange(3, 9), true), 3, 9, false},
        {"factory list", Randomizer::CreateRandomizer<SemiRandom>(list, false), 0, 3, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.r.Min(), c.min);
        EXPECT_EQ(c.r.Max(), c.max);
        EXPECT_EQ(dynamic_cast<SemiRandom*>(c.r.randomRule.get()) != nullptr, c.semiRandom);
        if (!c.semiRandom) {
            // This has to be read before the draw below, which takes one number away. The range 3
            // to 9, for example, starts with 9 - 3 + 1 = 7. Semi random rules are left out because
            // their count does not depend on the range.
            EXPECT_EQ(c.r.randomRule->getNumbersLeft(), c.max - c.min + 1);
        }
        int x = c.r.getRandom(false);
        EXPECT_GE(x, c.min);
        EXPECT_LE(x, c.max);
    }
    // These two checks pick rows by position: row 1 was built with auto reset on and row 0 with it
    // off. Reordering the table means changing the indexes.
    EXPECT_TRUE(cases[1].r.autoReset);
    EXPECT_FALSE(cases[0].r.autoReset);
    EXPECT_THROW(Randomizer(0, 3, nullptr, false), std::invalid_argument);
}

TEST_F(RandomizerTest, WithoutAutoResetEachNumberComesOnceThenItFails) {
    platform::ScopedLogCapture cap;
    Randomizer r(0, 2, false);
    EXPECT_TRUE(isPermutationOf(draws(r, 3), 0, 2));
    EXPECT_FALSE(r.randomRule->hasNumbersLeft());
    EXPECT_EQ(messageOf([&] { r.getRandom(false); }), kNoMoreNumbers);
    EXPECT_THROW(r.getRandom(false), std::runtime_error);
    EXPECT_FALSE(cap->contains(kAutoReset));
}

TEST_F(RandomizerTest, WithAutoResetItLogsAndStartsANewRound) {
    platform::ScopedLogCapture cap;
    Randomizer r(0, 2, true);
    auto first = draws(r, 3);
    EXPECT_TRUE(isPermutationOf(first, 0, 2));
    // The third draw empties the round but logs nothing. The reset comes with the next draw that
    // finds no free number, so three rounds of three draws produce two notices.
    EXPECT_EQ(cap->count(kAutoReset), 0u);
    auto second = draws(r, 3);
    EXPECT_EQ(cap->count(platform::LogLevel::Info, kAutoReset), 1u);
    EXPECT_TRUE(isPermutationOf(second, 0, 2));
    draws(r, 3);
    EXPECT_EQ(cap->count(kAutoReset), 2u);
}

// Draws without replacement are permutations, and every order of the range is equally likely.
TEST_F(RandomizerTest, DefaultRuleRoundsAreUniformPermutations) {
    constexpr int rounds = 12000;
    std::map<std::vector<int>, int> seen;
    Randomizer r(1, 3, true);
    for (int i = 0; i < rounds; ++i) {
        auto round = draws(r, 3);
        ASSERT_TRUE(isPermutationOf(round, 1, 3));
        ++seen[round];
    }
    // The sum below visits just the orders that were seen, so a missing order would add nothing to
    // it. This check makes sure that all six of 3! are present first.
    ASSERT_EQ(seen.size(), 6u);
    double chi2 = 0, expected = rounds / 6.0;
    // Each order is expected 12000 / 6 = 2000 times. One that came up 2100 times would add 100 *
    // 100 / 2000 = 5 to the sum.
    for (auto& [order, count] : seen) chi2 += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi2, 20.5);  // 5 degrees of freedom, p = 0.001

    // Longer ranges too: each round of ten is a permutation and the first draw is spread evenly.
    Randomizer ten(0, 9, false);
    std::array<int, 10> firsts{};
    for (int i = 0; i < 2000; ++i) {
        // Auto reset is off here, so without this call the first draw of the second round would
        // throw.
        ten.randomRule->Reset();
        auto round = draws(ten, 10);
        ASSERT_TRUE(isPermutationOf(round, 0, 9));
        // The permutation check above must come first, since it guarantees that the drawn value is
        // a valid index from 0 to 9.
        ++firsts[static_cast<std::size_t>(round[0])];
    }
    // With 2000 rounds and ten numbers, each is expected first about 200 times, so 120 leaves wide
    // room for chance.
    for (int c : firsts) EXPECT_GT(c, 120);
}

TEST_F(RandomizerTest, DrawsIgnoringTheRulesRepeatAndLeaveTheRuleAlone) {
    Randomizer r(0, 2, false);
    // One ordinary draw puts the rule in a state worth comparing: two numbers left and a last
    // block that was really drawn. The 200 free draws must leave both as they are.
    r.getRandom(false);
    const int left = r.randomRule->getNumbersLeft();
    const int last = r.randomRule->getLastBlock();
    std::set<int> values;
    bool repeated = false;
    // A value outside the range, so that the first draw cannot count as a repeat.
    int previous = -1;
    for (int i = 0; i < 200; ++i) {
        int x = r.getRandom(true);
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 2);
        repeated |= x == previous;
        previous = x;
        values.insert(x);
    }
    EXPECT_TRUE(repeated);
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(r.randomRule->getNumbersLeft(), left);
    EXPECT_EQ(r.randomRule->getLastBlock(), last);
}

TEST_F(RandomizerTest, SemiRandomNeverRepeatsAtOnceAndNeverRunsOut) {
    auto r = Randomizer::CreateRandomizer<SemiRandom>(1, 5, false);
    std::set<int> values;
    int previous = r.getRandom(false);
    for (int i = 0; i < 5000; ++i) {
        int x = r.getRandom(false);
        ASSERT_NE(x, previous) << "draw " << i;
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 5);
        EXPECT_EQ(r.randomRule->getLastBlock(), x);
        values.insert(x);
        previous = x;
    }
    EXPECT_EQ(values.size(), 5u);
    EXPECT_TRUE(r.randomRule->hasNumbersLeft());
    // The count stays at the largest 32-bit int however many draws were made, so it must not be
    // used as the size of the range.
    EXPECT_EQ(r.randomRule->getNumbersLeft(), 2147483647);
}

// With a single number the ban on immediate repeats has to give way, otherwise the second draw
// could never succeed.
TEST_F(RandomizerTest, SemiRandomOverOneNumberReturnsIt) {
    auto r = Randomizer::CreateRandomizer<SemiRandom>(4, 4, false);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.getRandom(false), 4);
}

// Every state in which no number of the range is free ends the draw as "no numbers left"
// instead of drawing for ever.
TEST_F(RandomizerTest, NoFreeNumberFailsInsteadOfDrawingForEver) {
    // The field goodDraws says how many draws succeed before the failure. In the first row the
    // rule covers ten numbers and still has seven left after three draws, yet none of them lies in
    // 0 to 2. Zero marks the empty ranges, which get the extra auto reset check.
    struct Case {
        const char* what;
        std::function<Randomizer()> make;
        int goodDraws;
    };
    const std::vector<int> none;
    const Case cases[] = {
        {"rule wider than the range", [] { return Randomizer(0, 2, std::make_shared<DefaultRandomRule>(0, 9), false); }, 3},
        {"numbers blocked by the caller",
         [] {
             Randomizer r(0, 3, false);
             r.randomRule->addBlock(1);
             r.randomRule->addBlock(3);
             return r;
         },
         2},
        {"empty list", [&] { return Randomizer(none, false); }, 0},
        {"reversed range", [] { return Randomizer(NumberRange(5, 2), false); }, 0},
        {"semi random over an empty range", [] { return Randomizer::CreateRandomizer<SemiRandom>(3, 2, false); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Randomizer r = c.make();
        for (int i = 0; i < c.goodDraws; ++i) r.getRandom(false);
        EXPECT_EQ(messageOf([&] { r.getRandom(false); }), kNoMoreNumbers);
        // Resetting cannot free anything in an empty range: it still fails, after the notice.
        if (c.goodDraws == 0) {
            platform::ScopedLogCapture cap;
            // The flag takes effect on a randomizer that already exists, so the next draw tries a
            // reset before it fails.
            r.autoReset = true;
            EXPECT_EQ(messageOf([&] { r.getRandom(false); }), kNoMoreNumbers);
            EXPECT_TRUE(cap->contains(kAutoReset));
        }
    }
}

TEST_F(RandomizerTest, AutoResetFreesARuleWiderThanTheRange) {
    platform::ScopedLogCapture cap;
    Randomizer r(0, 2, std::make_shared<DefaultRandomRule>(0, 9), true);
    EXPECT_TRUE(isPermutationOf(draws(r, 3), 0, 2));
    EXPECT_TRUE(isPermutationOf(draws(r, 3), 0, 2));
    // The fourth draw finds 0, 1 and 2 blocked and resets, although the rule itself still counts
    // seven numbers left. The second round then ends without another reset.
    EXPECT_EQ(cap->count(kAutoReset), 1u);
}

TEST_F(RandomizerTest, NumbersBlockedByTheCallerCountAsDrawn) {
    Randomizer r(0, 4, false);
    r.randomRule->addBlock(2);
    // Blocking 2 again must not lower the count twice: five numbers less one leaves four, and the
    // draws return 0, 1, 3 and 4 in some order.
    r.randomRule->addBlock(2);
    EXPECT_EQ(r.randomRule->getNumbersLeft(), 4);
    auto got = draws(r, 4);
    EXPECT_EQ(std::count(got.begin(), got.end(), 2), 0);
    EXPECT_THROW(r.getRandom(false), std::runtime_error);
}

TEST_F(RandomizerTest, ADrawWithAnotherRuleBlocksThereButCountsOnTheOwnRule) {
    Randomizer r(0, 1, false);
    DefaultRandomRule other(0, 1);
    const int a = r.getRandom(other), b = r.getRandom(other);
    EXPECT_NE(a, b);
    EXPECT_TRUE(other.IsBlocked(0));
    EXPECT_TRUE(other.IsBlocked(1));
    EXPECT_EQ(r.randomRule->getNumbersLeft(), 2);
    // The other rule is used up: no endless draw, even though the own rule has numbers left.
    EXPECT_EQ(messageOf([&] { r.getRandom(other); }), kNoMoreNumbers);
    // The own rule running out stops draws with any rule.
    draws(r, 2);
    DefaultRandomRule fresh(0, 1);
    EXPECT_EQ(messageOf([&] { r.getRandom(fresh); }), kNoMoreNumbers);
}

TEST_F(RandomizerTest, DefaultRuleBookkeeping) {
    DefaultRandomRule rule(1, 4);
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    EXPECT_EQ(rule.getLastBlock(), 0);
    rule.addBlock(3);
    rule.addBlock(1);
    rule.addBlock(3);
    EXPECT_EQ(rule.getNumbersLeft(), 2);
    // The second block of 3 changed nothing, so the last block is still 1 and the count is 4 - 2 =
    // 2.
    EXPECT_EQ(rule.getLastBlock(), 1);
    rule.removeBlock(3);
    rule.removeBlock(3);
    // Neither the repeated removal of 3 nor the removal of 2, which was never blocked, may raise
    // the count, so it goes from 2 to just 3.
    rule.removeBlock(2);
    EXPECT_FALSE(rule.IsBlocked(3));
    EXPECT_TRUE(rule.IsBlocked(1));
    EXPECT_EQ(rule.getNumbersLeft(), 3);
    rule.Reset();
    EXPECT_FALSE(rule.IsBlocked(1));
    EXPECT_EQ(rule.getNumbersLeft(), 4);
    // A reset frees the numbers but keeps the last block.
    EXPECT_EQ(rule.getLastBlock(), 1);

    SemiRandom semi(2, 6);
    for (int x = 2; x <= 6; ++x) EXPECT_FALSE(semi.IsBlocked(x));
    semi.addBlock(4);
    EXPECT_TRUE(semi.IsBlocked(4));
    semi.addBlock(5);
    // Semi random holds one block at a time, so blocking 5 frees 4.
    EXPECT_FALSE(semi.IsBlocked(4));
    // The argument does not have to match: removing 9 lifts the block on 5, while the last block
    // still reads 5.
    semi.removeBlock(9);
    EXPECT_FALSE(semi.IsBlocked(5));
    EXPECT_EQ(semi.getLastBlock(), 5);
}

TEST_F(RandomizerTest, TheSameSeedDealsTheSameWay) {
    auto deal = [] {
        platform::Random::instance().seed(77);
        Randomizer r(0, 9, true);
        // Twenty-five draws from ten numbers pass through two resets and stop in the middle of the
        // third round, so the comparison covers the resets as well.
        return draws(r, 25);
    };
    EXPECT_EQ(deal(), deal());
}

}  // namespace
