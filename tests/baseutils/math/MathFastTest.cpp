/*
 * Pins the edge behaviour of the numeric helpers: NaN and signed zero, ties in rounding, integer
 * limits and vectors of zero length. The helpers are static, and only the random range depends on
 * shared state, a replaceable random source. Helpers with Int in their name cut coordinates to
 * whole numbers before calculating, which several expected values rely on.
 */
#include "baseutils/math/MathFast.hpp"
#include "baseutils/utils/Utils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using baseutils::MathFast;
using Point = platform::Point;

// Comparisons with NaN are false, and the second argument is returned then. The results fit a test
// of the form a <= b ? a : b, so swapping the operands or using a strict comparison would change
// them.
TEST(MathFast, MinMaxOnNaNAndTies) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(MathFast::_min(nan, 2), 2);
    EXPECT_TRUE(std::isnan(MathFast::_min(2, nan)));
    EXPECT_EQ(MathFast::_max(nan, 2), 2);
    EXPECT_TRUE(std::isnan(MathFast::_max(2, nan)));
    // signbit is needed because -0.0 and 0.0 compare equal.
    EXPECT_TRUE(std::signbit(MathFast::_min(-0.0, 0.0))); // a tie gives the first argument
    EXPECT_FALSE(std::signbit(MathFast::_max(0.0, -0.0)));
}

// Halves go away from zero, so -2.5 gives -3. 1.125 is exact in binary: times 100 it is 112.5,
// which rounds to 113 and gives 1.13. Values too large for an int stop at 2147483647.
TEST(MathFast, Rounding) {
    const struct {
        double got, expected;
    } cases[] = {
        {double(MathFast::_round(0.5)), 1},
        {double(MathFast::_round(-0.5)), -1},
        {double(MathFast::_round(0.49)), 0},
        {double(MathFast::_round(2.5)), 3},
        {double(MathFast::_round(-2.5)), -3},
        {MathFast::_floor(-2.5), -3},
        {MathFast::_floor(-3), -3},
        {MathFast::_floor(2.7), 2},
        {MathFast::_ceil(2.2), 3},
        {MathFast::_ceil(-2.7), -2},
        {MathFast::_ceil(4), 4},
        {MathFast::_twoDigitRound(1.2345), 1.23},
        {MathFast::_twoDigitRound(1.125), 1.13},
        {MathFast::_twoDigitRound(-1.125), -1.13},
        {double(MathFast::_round(1e12)), 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.got, c.expected);
    }
}

TEST(MathFast, DigitsAndPowersOfTwo) {
    // The pairs sit on both sides of a digit boundary; negative numbers count as one digit.
    const std::pair<int, int> digits[] = {{0, 1},      {9, 1},          {10, 2},          {99999, 5},
                                          {100000, 6}, {999999999, 9},  {1000000000, 10}, {2147483647, 10},
                                          {-5, 1},     {-2147483647, 1}};
    for (const auto& [n, d] : digits) {
        EXPECT_EQ(MathFast::numOfDigitsInInteger(n), d) << n;
    }
    // The smallest int has just one bit set and therefore counts as a power of two, unlike -2.
    const std::pair<int, bool> powers[] = {{0, false},  {1, true},
                                           {6, false},  {1 << 30, true},
                                           {-2, false}, {std::numeric_limits<int>::min(), true}};
    for (const auto& [n, p] : powers) {
        EXPECT_EQ(MathFast::isPowerOfTwo(n), p) << n;
    }
}

TEST(MathFast, Vectors) {
    // Both points are cut to (0, 0), so there is no direction and the result is empty.
    EXPECT_FALSE(MathFast::_getNormalizedOrthogonalVectorByIntPoints({0, 0}, {0.4, 0.9}).has_value());
    const auto n = MathFast::_getNormalizedOrthogonalVectorByIntPoints({0, 0}, {3, 4});
    ASSERT_TRUE(n.has_value());
    // The vector (3, 4) has length 5, and its orthogonal (4, -3) divided by 5 gives (0.8, -0.6).
    EXPECT_DOUBLE_EQ(n->x, 0.8);
    EXPECT_DOUBLE_EQ(n->y, -0.6);

    // This variant has no empty result: zero length shows up as NaN in both coordinates.
    const Point same = MathFast::_getNormalVectorByPoints({1, 1}, {1, 1});
    EXPECT_TRUE(std::isnan(same.x) && std::isnan(same.y));
    const Point unit = MathFast::_getNormalizedVectorByIntPoints({0, 0}, {3.9, 4.2});
    EXPECT_DOUBLE_EQ(unit.x, 0.6);
    EXPECT_DOUBLE_EQ(unit.y, 0.8);

    EXPECT_EQ(MathFast::_calculateIntPointDistanceSquared({0.5, 0}, {3.9, 4.9}), 9 + 16);
    EXPECT_DOUBLE_EQ(MathFast::_calculateIntDistance(0, 0, 3, 4), 5);
    // 5 lies halfway through 0 to 10, which maps to 15 in 10 to 20.
    EXPECT_DOUBLE_EQ(MathFast::_twoPointNormalization(5, {0, 10}, {10, 20}), 15);
    EXPECT_DOUBLE_EQ(MathFast::_twoPointNormalization(20, {0, 10}, {10, 20}), 30); // not clamped
    EXPECT_TRUE(MathFast::_isRange(3, 3, 5) && MathFast::_isRange(5, 3, 5) && !MathFast::_isRange(6, 3, 5));
}

TEST(MathFast, RandomRangeTakesEitherOrder) {
    // With a fixed 0.25 the result is 10 + 0.25 * 10 = 12.5. Without ordering the ends first, the
    // swapped call would give 17.5.
    baseutils::Utils::setSystemRandomSource([] { return 0.25; });
    EXPECT_DOUBLE_EQ(MathFast::_randomRange(10, 20), 12.5);
    EXPECT_DOUBLE_EQ(MathFast::_randomRange(20, 10), 12.5);
    // Takes the fixed source out again, so later tests do not draw 0.25 each time.
    baseutils::Utils::setSystemRandomSource({});
}
