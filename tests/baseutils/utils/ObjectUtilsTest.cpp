/*
 * Checks how ObjectUtils merges, counts and prints the members of platform::Value objects and
 * lists, and how it turns single values into text. The expected texts follow ECMAScript's rules
 * for numbers, null, undefined and lists.
 */
#include "baseutils/utils/ObjectUtils.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using baseutils::ObjectUtils;
using platform::Value;

TEST(ObjectUtils, MergeIsShallowAndOverwrites) {
    Value dest = Value::object({{"a", 1}, {"b", 2}});
    Value nested = Value::object({{"deep", true}});
    ObjectUtils::mergeObjectProperties(dest, Value::object({{"b", 3}, {"c", 4}, {"n", nested}}));
    EXPECT_EQ(dest, Value::object({{"a", 1}, {"b", 3}, {"c", 4}, {"n", nested}}));
    // The merged member is the same nested object, not a copy, so a later change to it would show
    // through both.
    EXPECT_TRUE(dest.get("n").strictEquals(nested));

    // A null source adds nothing and removes nothing, so dest keeps its four keys.
    ObjectUtils::mergeObjectProperties(dest, Value::null());
    ObjectUtils::mergeObjectProperties(Value::null(), dest); // nothing to write into, nothing thrown
    EXPECT_EQ(dest.size(), 4u);
}

TEST(ObjectUtils, MembersAreKeysOrElements) {
    // Only objects and lists have members to count: a text gives 0 whatever its length, as do
    // numbers, booleans and null.
    const std::pair<Value, int> cases[] = {
        {Value::null(), 0},
        {Value::object(), 0},
        {Value("abc"), 0},
        {Value(12), 0},
        {Value(true), 0},
        {Value::array({1, 2, 3}), 3},
        {Value::vector("int", {1}), 1},
        {Value::object({{"a", 1}, {"b", 2}}), 2},
    };
    for (const auto& [v, n] : cases) {
        EXPECT_EQ(ObjectUtils::objectPropertyCount(v), n) << v;
    }
}

TEST(ObjectUtils, Printers) {
    EXPECT_EQ(
        ObjectUtils::printObjectPropsInLine(Value::object({{"a", 1}, {"b", Value::null()}, {"c", "x"}})),
        "{a=1, b=null, c=x}");
    EXPECT_EQ(ObjectUtils::printObjectPropsInLine(Value::object()), "{}");
    EXPECT_EQ(ObjectUtils::printObjectPropsInLine(Value(5)), "{}");

    Value o = Value::object({{"a", 1}, {"b", Value::array({Value::object({{"c", 2}}), 7})}});
    EXPECT_EQ(ObjectUtils::printObjectProperties(o), "Properties:\na=1\nb=[\n\t\t\tc=2\n\t\t]\n");
    // The second argument replaces the default indent. With false as the third, the nested list is
    // not opened up but written as its plain text on one line.
    EXPECT_EQ(ObjectUtils::printObjectProperties(o, "  ", false),
              "Properties:\n  a=1\n  b=[object Object],7\n");
}

TEST(ObjectUtils, ValueTexts) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Exponents start at 1e21 and below 0.000001, and negative zero loses its sign. Null is "null"
    // on its own but empty inside a list, and inner lists run into the outer one: "1,,x,2,3".
    const std::pair<Value, const char*> cases[] = {
        {Value(3), "3"},
        {Value(-1.5), "-1.5"},
        {Value(1.7e12), "1700000000000"},
        {Value(1e21), "1e+21"},
        {Value(1.5e-7), "1.5e-7"},
        {Value(0.000001), "0.000001"},
        {Value(0.1 + 0.2), "0.30000000000000004"},
        {Value(-0.0), "0"},
        {Value(nan), "NaN"},
        {Value(std::numeric_limits<double>::infinity()), "Infinity"},
        {Value(true), "true"},
        {Value::null(), "null"},
        {Value(), "undefined"},
        {Value::array({1, Value::null(), "x", Value::array({2, 3})}), "1,,x,2,3"},
        {Value::object({{"a", 1}}), "[object Object]"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(ObjectUtils::valueText(v), text);
    }
    Value self = Value::array({1});
    // The list now holds itself, so writing it out without a check for this would never end.
    self.push(self);
    EXPECT_EQ(ObjectUtils::valueText(self), "1,"); // a list inside itself is written empty
}
