/*
 * Checks upgrades that find a member of a target by name, optionally through a path of nested
 * objects, and then change or call it. Each test applies upgrades to a fresh Skater and compares
 * its members and the returned success flag. Setters replace a value, adders build on it, and two
 * upgrades of the same kind can be merged before use. Images depend on a shared lookup function
 * that has to be installed before one is applied.
 */
#include "Upgradeables.hpp"
#include "veske/upgrades/properties/APropertyUpgrade.hpp"
#include "veske/upgrades/properties/PropUpgradeEffect.hpp"
#include "veske/upgrades/properties/PropUpgradeFunctionCall.hpp"
#include "veske/upgrades/properties/PropUpgradeImage.hpp"
#include "veske/upgrades/properties/PropUpgradeInt.hpp"
#include "veske/upgrades/properties/PropUpgradeNumber.hpp"
#include "veske/upgrades/properties/PropUpgradeString.hpp"

#include <gtest/gtest.h>

using namespace veske;

namespace {

constexpr int SET = APropertyUpgrade::TYPE_SETTER;
constexpr int ADD = APropertyUpgrade::TYPE_ADDER;

// Power starts at 10, so adding 5 twice gives 15 and then 20, while setting 5 twice leaves 5. For
// text, adding means appending: "a" becomes "ab".
TEST(PropertyUpgrade, AdderAddsOnEveryApplySetterOnlySets) {
    Skater s;
    PropUpgradeInt add("power", ADD, 5);
    EXPECT_TRUE(add.applyUpgrade(s));
    EXPECT_EQ(s.power, 15);
    EXPECT_TRUE(add.applyUpgrade(s));
    EXPECT_EQ(s.power, 20);
    PropUpgradeInt set("power", SET, 5);
    set.applyUpgrade(s);
    set.applyUpgrade(s);
    EXPECT_EQ(s.power, 5);
    PropUpgradeString append("label", ADD, "b");
    append.applyUpgrade(s);
    EXPECT_EQ(s.label, "ab");
    // The path leads to the nested stick first, so the 2.5 is added to the stick's length and not
    // to a member of the skater.
    PropUpgradeNumber longer("length", ADD, 2.5, APropertyUpgrade::path({"stick"}));
    EXPECT_TRUE(longer.applyUpgrade(s));
    EXPECT_DOUBLE_EQ(s.stick.length, 42.5);
}

// Covers an unknown path, property, type and function in turn. Each returns false, and power and
// label must keep their starting values.
TEST(PropertyUpgrade, FailsWithoutChangeForMissingTargetsAndUnknownTypes) {
    Skater s;
    EXPECT_FALSE(PropUpgradeInt("power", ADD, 1, APropertyUpgrade::path({"glove"})).applyUpgrade(s));
    EXPECT_FALSE(PropUpgradeInt("stamina", SET, 1).applyUpgrade(s));
    EXPECT_FALSE(PropUpgradeInt("power", 7, 1).applyUpgrade(s));
    EXPECT_FALSE(PropUpgradeString("label", 2, "x").applyUpgrade(s));
    EXPECT_FALSE(PropUpgradeFunctionCall("dance").applyUpgrade(s));
    EXPECT_EQ(s.power, 10);
    EXPECT_EQ(s.label, "a");
}

// A setter absorbs adders into its value: 10 + 5 + 3 = 18. An Int upgrade refuses to merge a
// Number one. An adder that merges a setter turns into that setter, so its own 2 is dropped and 7
// remains.
TEST(PropertyUpgrade, SetterMergingAddersHoldsTheSumAndStaysASetter) {
    PropUpgradeInt total("power", SET, 10);
    EXPECT_TRUE(total.mergeUpgrade(PropUpgradeInt("power", ADD, 5)));
    EXPECT_TRUE(total.mergeUpgrade(PropUpgradeInt("power", ADD, 3)));
    EXPECT_EQ(total.value(), 18);
    EXPECT_EQ(total.type(), SET);
    EXPECT_FALSE(total.mergeUpgrade(PropUpgradeNumber("power", ADD, 1)));
    PropUpgradeInt adders("power", ADD, 2);
    adders.mergeUpgrade(PropUpgradeInt("power", SET, 7));
    EXPECT_EQ(adders.type(), SET);
    EXPECT_EQ(adders.value(), 7);
}

// The exact text is compared, including four decimals for numbers, dots between path steps and the
// double space in the image form. A call made without arguments prints "null"; otherwise the
// arguments are joined by commas without spaces.
TEST(PropertyUpgrade, TextForms) {
    EXPECT_EQ(PropUpgradeNumber("speed", SET, 2.5).toString(),
              "PropUpgradeNumber for speed with value 2.5000");
    EXPECT_EQ(PropUpgradeInt("length", ADD, 3, APropertyUpgrade::path({"hands", "stick"})).toString(),
              "PropUpgradeInt for hands.stick.length with value 3");
    EXPECT_EQ(PropUpgradeString("label", SET, "x").toString(), "PropUpgradeString for label with text \"x\"");
    EXPECT_EQ(PropUpgradeImage("image", "atlas", "head").toString(),
              "PropUpgradeImage for image with atlas \"atlas\"  and texture \"head\"");
    EXPECT_EQ(PropUpgradeFunctionCall("cheer").toString(),
              "PropUpgradeFunctionCall for cheer with arguments: null");
    EXPECT_EQ(PropUpgradeFunctionCall("cheer", std::vector<platform::Value>{1, "two", 2.5}).toString(),
              "PropUpgradeFunctionCall for cheer with arguments: 1,two,2.5");
    EXPECT_EQ(PropUpgradeEffect("effect", 3, 1.5).toString(), "PropUpgradeEffect for effect");
}

TEST(PropertyUpgrade, ImagesComeFromTheAssetLookupOrFailWhenMissing) {
    Skater s;
    auto texture = std::make_shared<int>(7);
    PropUpgradeImage::setImageSource(
        [&](const std::string& atlas, const std::string& name) -> std::shared_ptr<void> {
            return atlas == "atlas" && name == "head" ? texture : nullptr;
        });
    EXPECT_TRUE(PropUpgradeImage("image", "atlas", "head").applyUpgrade(s));
    EXPECT_EQ(s.image, texture);
    // A name the lookup cannot find makes the upgrade fail and leaves the earlier image in place.
    EXPECT_FALSE(PropUpgradeImage("image", "atlas", "missing").applyUpgrade(s));
    EXPECT_EQ(s.image, texture);
    // An empty texture name is a valid request to clear the image, so it succeeds where an unknown
    // name fails.
    EXPECT_TRUE(PropUpgradeImage("image", "atlas", "").applyUpgrade(s));
    EXPECT_EQ(s.image, nullptr);
    // The lookup is static and captures the local texture by reference, so it must be removed
    // before this test ends.
    PropUpgradeImage::setImageSource(nullptr);
}

// Checks that constructor arguments land in the right members, such as 300 in the duration and "x"
// in the second modifier. Calling cheer with 1 and 2 leaves the count at 3.
TEST(PropertyUpgrade, EffectsAndCallsReachTheirMembers) {
    Skater s;
    EXPECT_TRUE(PropUpgradeEffect("effect", 4, 2.0, 300, 10, platform::Value("x"), 1).applyUpgrade(s));
    EXPECT_EQ(s.effect.effectType, 4u);
    EXPECT_EQ(s.effect.duration, 300);
    EXPECT_EQ(s.effect.modifier2.asString(), "x");
    EXPECT_TRUE(PropUpgradeFunctionCall("cheer", std::vector<platform::Value>{1, 2}).applyUpgrade(s));
    EXPECT_EQ(s.cheers, 3u);
}

} // namespace
