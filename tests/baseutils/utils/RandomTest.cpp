/*
 * Checks the shared fast random stream of Utils, the picks Randomizer makes from the system random
 * source, and the layout of generated GUIDs. Both random sources are static state, so the tests
 * that change them restore them at the end.
 */
#include "baseutils/utils/GUID.hpp"
#include "baseutils/utils/Randomizer.hpp"
#include "baseutils/utils/Utils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

using baseutils::Randomizer;
using baseutils::Utils;

TEST(FastRandom, GeneratorSteps) {
    // Zero steps to itself, so a stream that starts there would never leave it. 253081614 steps to
    // the largest 32-bit value, which divided by 4294967295 is exactly 1.0: the range includes 1.
    const struct {
        std::uint32_t from, to;
    } steps[] = {
        {1u, 40108049u},
        {0x80000000u, 0x80000000u + 0x10000000u}, // the right shift brings in zeros
        {0u, 0u},
        {253081614u, 0xFFFFFFFFu},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(Utils::getNextFRSeed(s.from), s.to) << s.from;
        EXPECT_DOUBLE_EQ(Utils::fastRandomSeed(s.from), s.to / 4294967295.0);
    }
    EXPECT_EQ(Utils::fastRandomSeed(253081614u), 1.0);
}

TEST(FastRandom, SharedStreamAndClampedIndex) {
    EXPECT_NE(Utils::fastrandomseed, 0u); // never seeded with the fixed point 0
    const std::uint32_t saved = Utils::fastrandomseed;

    Utils::fastrandomseed = 1;
    EXPECT_DOUBLE_EQ(Utils::fastRandom(), 40108049 / 4294967295.0);
    EXPECT_EQ(Utils::fastrandomseed, 40108049u);

    Utils::fastrandomseed = 253081614u; // the next value is exactly 1
    // Without the clamp, 1.0 * 6 would give index 6, one past the last element.
    EXPECT_EQ(Utils::fastIndex(6), 5);
    Utils::fastrandomseed = 253081614u;
    EXPECT_EQ(Utils::fastIndex(1), 0);
    EXPECT_EQ(Utils::fastIndex(0), 0);

    Utils::fastrandomseed = saved;
}

TEST(Randomizer, PicksByTheSystemSource) {
    struct Restore {
        ~Restore() { Utils::setSystemRandomSource({}); }
    } restore;
    // The index is the random value times the list size, rounded down: 0.7499 * 4 = 2.9996 picks
    // "c", 0.75 * 4 = 3 picks "d".
    const struct {
        double r;
        const char* pick;
    } cases[] = {{0.0, "a"}, {0.5, "c"}, {0.7499, "c"}, {0.75, "d"}, {0.9999999999, "d"}};
    for (const auto& c : cases) {
        Utils::setSystemRandomSource([r = c.r] { return r; });
        EXPECT_EQ(Randomizer::randomString({"a", "b", "c", "d"}), c.pick) << c.r;
    }
    EXPECT_EQ(Randomizer::randomString({}), std::nullopt);
    EXPECT_TRUE(std::isnan(Randomizer::randomNumber({})));
    EXPECT_TRUE(Randomizer::randomObject({}).isUndefined());
    Utils::setSystemRandomSource([] { return 0.6; });
    EXPECT_EQ(Randomizer::randomNumber({1.5, 2.5}), 2.5);
}

TEST(GUID, VersionFourLayout) {
    const std::regex layout("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        const std::string id = baseutils::GUID::_guid();
        ASSERT_TRUE(std::regex_match(id, layout)) << id;
        seen.insert(id);
        // Character 19 opens the fourth group and carries the variant. If the four are drawn
        // evenly, 200 ids practically cannot miss one.
        variants.insert(id[19]);
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(variants, (std::set<char>{'8', '9', 'a', 'b'}));
}
