/*
 * Checks a number range through its constructors, its text form, its bound checks and the list it
 * expands to. Unequal ends may come in either order and are kept as given, so 5 and 2 print as
 * [5-2]. The list still runs upward from the smaller end, while the bound check works on the ends
 * as they stand.
 */
#include "minigames/NumberRange.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using VetraUtils::GameUtil::NumberRange;
using M = NumberRange::ComparisonMethod;

TEST(NumberRange, ConstructorsAndTexts) {
    NumberRange def;
    EXPECT_EQ(def.min(), 0);
    EXPECT_EQ(def.max(), 1);
    EXPECT_EQ(def.name(), "unnamed");
    NumberRange named(-3, 7, "answers");
    EXPECT_EQ(named.name(), "answers");
    named.setName("slots");
    EXPECT_EQ(named.name(), "slots");
    EXPECT_EQ(named.ToString(), "[-3-7]");
    EXPECT_EQ(NumberRange(5, 2).ToString(), "[5-2]");
    EXPECT_EQ(NumberRange(5, 2).name(), "unnamed");
}

TEST(NumberRange, EqualEndsAreRefused) {
    try {
        NumberRange(3, 3);
        // Without this, a constructor that accepted equal ends would leave the try block quietly
        // and the message would go unchecked.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Minimum and maximum cannot be equal!");
    }
    EXPECT_THROW(NumberRange(0, 0, "x"), std::invalid_argument);
}

TEST(NumberRange, Verify) {
    struct Case {
        int min, max, nr;
        M method;
        bool expected;
    };
    // The methods differ at the ends: with 2 to 5, EQ_MIN_ONLY accepts 2 but rejects 5, and
    // EQ_NONE rejects both but accepts 3. The last row asks for 3 in 5 to 2 and expects false,
    // because the ends are not swapped first.
    const Case cases[] = {
        {2, 5, 5, M::EQ_MIN_ONLY, false}, {2, 5, 2, M::EQ_MIN_ONLY, true}, {2, 5, 5, M::EQ, true},
        {2, 5, 2, M::EQ, true},           {2, 5, 6, M::EQ, false},         {2, 5, 2, M::EQ_MAX_ONLY, false},
        {2, 5, 5, M::EQ_MAX_ONLY, true},  {2, 5, 2, M::EQ_NONE, false},    {2, 5, 5, M::EQ_NONE, false},
        {2, 5, 3, M::EQ_NONE, true},      {2, 5, 1, M::EQ_MIN_ONLY, false}, {5, 2, 3, M::EQ, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberRange(c.min, c.max).verify(c.nr, c.method), c.expected)
            << c.min << ".." << c.max << " nr " << c.nr << " method " << static_cast<int>(c.method);
    }
    try {
        NumberRange(2, 5).verify(3, static_cast<M>(4));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Bad comparison method!");
    }
}

TEST(NumberRange, GetArrayRunsUpwardFromTheSmallerEnd) {
    EXPECT_EQ(NumberRange(5, 2).getArray(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(NumberRange(-1, 2).getArray(), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(NumberRange(0, 1).getArray(), (std::vector<int>{0, 1}));
}

}  // namespace
