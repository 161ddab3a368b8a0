/*
 * Checks that a replaceable random source is held to the range from 0 up to, but not including, 1,
 * and that a seed repeats the default stream.
 */
#include "platform/services/UniformRandom.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::services::UniformRandom;

TEST(UniformRandom, AnInjectedSourceIsKeptInsideZeroToOne) {
    // The largest double below 1, which is what 1.0 and 7.0 must become; -0.5 and NaN become 0.
    const double below1 = std::nextafter(1.0, 0.0);
    const std::vector<std::pair<double, double>> cases{{0.0, 0.0},         {0.25, 0.25},  {below1, below1},
                                                       {1.0, below1},      {7.0, below1}, {-0.5, 0.0},
                                                       {std::nan(""), 0.0}};
    for (const auto& [given, expected] : cases) {
        UniformRandom::setSource([given] { return given; });
        EXPECT_EQ(UniformRandom::uniform01(), expected) << given;
    }
    // The source is shared, so it is removed to give later tests the default stream.
    UniformRandom::setSource({});
}

TEST(UniformRandom, ASeedRepeatsTheDefaultStream) {
    UniformRandom::seed(7);
    const double a = UniformRandom::uniform01();
    const double b = UniformRandom::uniform01();
    UniformRandom::seed(7);
    EXPECT_EQ(UniformRandom::uniform01(), a);
    EXPECT_EQ(UniformRandom::uniform01(), b);
    EXPECT_NE(a, b);
}

} // namespace
