/*
 * Pins down GridPoint as a value type: its two text forms, strict parsing, arithmetic, equality,
 * hashing and conversion to a vector. Only the raw text form can be parsed back.
 */
#include "toolkit/GridPoint.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

using VetraUtils::Common::GridPoint;

TEST(GridPoint, TextsAndParsing) {
    const GridPoint p(2, 3);
    EXPECT_EQ(p.ToString(), "(2,3)");
    EXPECT_EQ(p.ToString(false), "(2,3)");
    EXPECT_EQ(p.ToString(true), "2,3");
    EXPECT_EQ(GridPoint::parseRaw(p.ToString(true)), p);
    EXPECT_EQ(GridPoint::parseRaw("-1,-1"), GridPoint(-1, -1));
    EXPECT_EQ(GridPoint::parseRaw(" 4 , +5 "), GridPoint(4, 5));
    EXPECT_EQ(GridPoint::Zero, GridPoint(0, 0));
    // The bracketed form that ToString gives by default is refused too. 99999999999 does not fit a
    // 32-bit int, and "+-2" carries two signs.
    for (const char* bad : {"", "3", "(2,3)", "2;3", "2,", ",3", "a,b", "2,3,4", "2.5,3", "99999999999,1", "+-2,3"}) {
        EXPECT_THROW(GridPoint::parseRaw(bad), std::invalid_argument) << bad;
    }
}

TEST(GridPoint, ArithmeticEqualityAndHash) {
    const GridPoint a(2, 3), b(1, -4);
    EXPECT_EQ(a + b, GridPoint(3, -1));
    EXPECT_EQ(a - b, GridPoint(1, 7));
    EXPECT_NE(a, GridPoint(3, 2));
    EXPECT_EQ(GridPoint(2, 3).hash(), a.hash());
    // Swapping the coordinates must change the hash here, so it cannot be a plain symmetric mix
    // such as x + y.
    EXPECT_NE(GridPoint(3, 2).hash(), a.hash());

    std::optional<GridPoint> absent, alsoAbsent, present = a;
    // Two absent points are equal, but a present point never equals an absent one.
    EXPECT_TRUE(absent == alsoAbsent);
    EXPECT_FALSE(absent == present);
    EXPECT_TRUE(a.Equals(present));
    EXPECT_FALSE(a.Equals(absent));
    EXPECT_FALSE(a.Equals(GridPoint(0, 0)));

    EXPECT_EQ(static_cast<platform::Vec2>(b), (platform::Vec2{1.0f, -4.0f}));

    std::unordered_set<GridPoint> set{a, GridPoint(2, 3), b};
    EXPECT_EQ(set.size(), 2u);
    EXPECT_TRUE(set.contains(GridPoint::parseRaw("1,-4")));
}

}  // namespace
