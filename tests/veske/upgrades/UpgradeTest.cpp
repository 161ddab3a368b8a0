/*
 * Exercises single and leveled upgrades and the manager that holds both under aliases, using the
 * skater objects from the shared header. Most tests attach property changes to an upgrade,
 * register an object and unlock, then compare the object's member with the sum expected. Some
 * register the object before the unlock and others after it, because both orders must give the
 * same value. The manager tests ask the same questions by alias and over everything it holds,
 * including what a reset pays back.
 */
#include "Upgradeables.hpp"
#include "veske/upgrades/UpgradeManager.hpp"
#include "veske/upgrades/properties/APropertyUpgrade.hpp"
#include "veske/upgrades/properties/PropUpgradeInt.hpp"

#include <gtest/gtest.h>

using namespace veske;

namespace {

constexpr int SET = APropertyUpgrade::TYPE_SETTER;
constexpr int ADD = APropertyUpgrade::TYPE_ADDER;

// Only the price and the speed step differ between levels, so level(50, 5) costs 50 and adds 5 to
// "speed" once it is unlocked.
std::shared_ptr<SingleUpgrade> level(int cost, int speedAdd) {
    auto u = std::make_shared<SingleUpgrade>(UpgradeClass::of<Skater>(), "", "", nullptr, cost);
    u->addNumberPU("speed", ADD, speedAdd);
    return u;
}

// The rising prices show which level is being counted: after two unlocks the refund is 100 + 200 =
// 300 and the next price is 300.
std::shared_ptr<LeveledUpgrade> threeLevels() {
    auto l = std::make_shared<LeveledUpgrade>(UpgradeClass::of<Skater>());
    l->addUpgrade(level(100, 1));
    l->addUpgrade(level(200, 1));
    l->addUpgrade(level(300, 1));
    return l;
}

TEST(Upgrade, ResetRefundsTheBoughtLevelsAndMakesThemAffordableAgain) {
    UpgradeManager manager;
    auto l = threeLevels();
    manager.addLeveledUpgrade(l, "speed");
    EXPECT_TRUE(l->unlockNextUpgrade());
    EXPECT_TRUE(l->unlockNextUpgrade());
    EXPECT_EQ(manager.getNumOfAvailableLvlUpgrades(150), 0); // the next costs 300
    EXPECT_EQ(manager.resetLvlUpgrades(), 300);
    // An index of -1 means that no level is unlocked, since 0 is already the first level.
    EXPECT_EQ(l->activeUpgradeIndex(), -1);
    // The next level is the first one again; its price of 100 fits into 150, while 200 and 300 do
    // not.
    EXPECT_EQ(manager.getNumOfAvailableLvlUpgrades(150), 1);
}

TEST(Upgrade, ALaterObjectGetsTheAccumulatedValueInOneStep) {
    auto l = std::make_shared<LeveledUpgrade>(UpgradeClass::of<Skater>());
    auto init = std::make_shared<SingleUpgrade>(UpgradeClass::of<Skater>());
    init->addNumberPU("speed", SET, 10);
    l->setInitUpgrade(init);
    l->addUpgrade(level(50, 5));
    // The unlock happens with no object registered, so the chain has to keep the result for
    // objects that come later.
    l->unlockNextUpgrade();
    auto late = std::make_shared<Skater>();
    EXPECT_TRUE(l->addUpgradeableObject(late));
    // The setter replaces the skater's own 1 with 10 and the level adds 5, giving 15; without the
    // setter it would be 6.
    EXPECT_DOUBLE_EQ(late->speed, 15);
    // An object already registered is refused, so the same changes can't be applied to it twice.
    EXPECT_FALSE(l->addUpgradeableObject(late));
}

TEST(Upgrade, AnInitialAdderReachesARegisteredObjectOnce) {
    auto l = std::make_shared<LeveledUpgrade>(UpgradeClass::of<Skater>());
    auto s = std::make_shared<Skater>();
    l->addUpgradeableObject(s);
    auto init = std::make_shared<SingleUpgrade>(UpgradeClass::of<Skater>());
    init->addIntPU("power", ADD, 5);
    l->setInitUpgrade(init);
    // The skater was there before the initial upgrade, which must still reach it: 10 + 5 = 15,
    // where 20 would mean it was applied twice.
    EXPECT_EQ(s->power, 15);
}

TEST(Upgrade, ASingleUpgradeAppliesOnlyOnceUnlocked) {
    auto u = std::make_shared<SingleUpgrade>();
    u->addIntPU("power", ADD, 5);
    auto s = std::make_shared<Skater>();
    EXPECT_TRUE(u->addUpgradeableObject(s));
    // Registering alone changes nothing; the skater keeps its default of 10 until the unlock.
    EXPECT_EQ(s->power, 10);
    u->unlock();
    EXPECT_EQ(s->power, 15);
    auto later = std::make_shared<Skater>();
    u->addUpgradeableObject(later);
    // This skater missed the unlock, so the change is applied as it is registered: 10 + 5.
    EXPECT_EQ(later->power, 15);
}

TEST(Upgrade, TypesDecideCompatibilityAndLevels) {
    auto goalieOnly = std::make_shared<SingleUpgrade>(UpgradeClass::of<Goalie>());
    // The match goes one way: a goalie is a skater, but a plain skater is not a goalie.
    EXPECT_FALSE(goalieOnly->addUpgradeableObject(std::make_shared<Skater>()));
    auto anySkater = std::make_shared<SingleUpgrade>(UpgradeClass::of<Skater>());
    EXPECT_TRUE(anySkater->addUpgradeableObject(std::make_shared<Goalie>())); // a derived type counts
    LeveledUpgrade l(UpgradeClass::of<Skater>());
    // A level must fit the class of the whole chain, and this one would turn away a plain skater.
    EXPECT_FALSE(l.addUpgrade(goalieOnly));
    EXPECT_TRUE(l.addUpgrade(anySkater));
}

TEST(Upgrade, ManagerAnswersByAliasAndOverAll) {
    UpgradeManager manager;
    auto single = std::make_shared<SingleUpgrade>();
    auto empty = std::make_shared<LeveledUpgrade>();
    manager.addSingleUpgrade(single, "glove");
    manager.addLeveledUpgrade(empty, "nothing");
    // With no levels there is nothing left to unlock, so an empty chain counts as fully unlocked.
    EXPECT_TRUE(empty->isAllUnlocked());
    EXPECT_TRUE(manager.isUpgradeUnlocked("nothing"));
    EXPECT_FALSE(manager.isUpgradeUnlocked("glove"));
    // An alias that was never added answers false instead of failing.
    EXPECT_FALSE(manager.isUpgradeUnlocked("unknown"));
    // The alias exists but names a single upgrade, so asking for a leveled one gives null.
    EXPECT_EQ(manager.getLeveledUpgrade("glove"), nullptr);
    EXPECT_FALSE(manager.isAllUnlocked());
    single->unlock();
    EXPECT_TRUE(manager.isUpgradeUnlocked("glove"));
    EXPECT_TRUE(manager.isAllUnlocked());
    // The count is 1 although both upgrades count as unlocked by now.
    EXPECT_EQ(manager.numOfUnlockedLvlUpgrades(), 1);
}

// Both kinds can be driven through their interfaces alone, as a game that keeps them by interface
// would.
TEST(Upgrade, BothKindsWorkThroughTheirInterfaces) {
    auto s = std::make_shared<Skater>();
    std::shared_ptr<ISingleUpgrade> single = std::make_shared<SingleUpgrade>(UpgradeClass::of<Skater>());
    single->setCost(40);
    single->addPropUpgrade(std::make_shared<PropUpgradeInt>("power", ADD, 5));
    EXPECT_TRUE(single->addUpgradeableObject(s));
    EXPECT_FALSE(single->unlocked());
    single->unlock();
    EXPECT_TRUE(single->unlocked());
    EXPECT_EQ(single->cost(), 40);
    EXPECT_EQ(single->propertyUpgrades().size(), 1u);
    EXPECT_EQ(s->power, 15);

    // The same skater serves both upgrades; one changes "power" and the other "speed", so the
    // checks don't disturb each other.
    std::shared_ptr<ILeveledUpgrade> leveled = threeLevels();
    EXPECT_TRUE(leveled->addUpgradeableObject(s));
    EXPECT_EQ(leveled->numOfUpgrades(), 3);
    EXPECT_EQ(leveled->activeUpgrade(), nullptr);
    EXPECT_EQ(leveled->nextUpgrade(), leveled->singleUpgrades()[0]);
    EXPECT_TRUE(leveled->unlockNextUpgrade());
    EXPECT_EQ(leveled->activeUpgradeIndex(), 0);
    EXPECT_EQ(leveled->activeUpgrade(), leveled->singleUpgrades()[0]);
    EXPECT_EQ(leveled->activePropUpgrades().count("speed"), 1u);
    // A fresh skater supplies the starting speed, so the check reads 1 + 1 = 2 and follows the
    // default if it changes.
    EXPECT_DOUBLE_EQ(s->speed, Skater().speed + 1);
    EXPECT_FALSE(leveled->isAllUnlocked());
    EXPECT_EQ(leveled->resetUnlockedUpgrades(), 100);
    EXPECT_EQ(leveled->initUpgrade(), nullptr);
    EXPECT_FALSE(leveled->addUpgrade(std::make_shared<SingleUpgrade>(UpgradeClass::of<Goalie>())));
}

} // namespace
