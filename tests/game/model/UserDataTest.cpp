/*
 * Checks which of the player's data outlives a run and at what moment it reaches the files. The
 * tests change the model, restart it on the same folder and read the values back: bonus counts,
 * controls, purchases and grants are saved as they happen, while unlocked achievements and the cup
 * record wait for flushData(). Inside a FlushBatch even a grant waits. The last group writes the
 * stores by hand before a model exists and checks that a start with one of them missing or
 * incomplete ends with the starting wallet or the saved one.
 */
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/model/ModelFixture.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/SharedObject.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace rinkmash;

namespace {

class UserDataTest : public ModelFixture {};

TEST_F(UserDataTest, AFirstStartHasTheDefaultsAndIsSavedWholeAtOnce) {
    EXPECT_TRUE(model->freshStatistics);
    EXPECT_EQ(stats().currency_Coin(), 5000);
    EXPECT_EQ(stats().currency_Diamond(), 20);
    EXPECT_EQ(user().getBonusAmount("antiall"), 3);
    EXPECT_EQ(user().getSPControls(), "default");
    EXPECT_FALSE(user().getRateBoxState());
    EXPECT_EQ(user().getSeenAdCount("coins"), 0);
    EXPECT_EQ(user().getSavedMultiplayerP1ID(), "CANADA");
    EXPECT_FALSE(user().getBonusState("antifreeze"));
    // An unknown bonus name throws, so a misspelt one cannot pass for a count.
    EXPECT_THROW(user().getBonusAmount("antigravity"), platform::ArgumentError);
    EXPECT_EQ(Cup::cupState(), Cup::NONE_STATE);
    // The test has flushed nothing up to here, so what the next run finds was written by the first
    // start itself.
    restart();
    EXPECT_FALSE(model->freshStatistics);
    EXPECT_TRUE(user().isUserInitialized("default"));
    EXPECT_EQ(stats().currency_Coin(), 5000);
}

TEST_F(UserDataTest, GetAndLoadUserTellsAFreshUserFromASavedOne) {
    model.reset();
    platform::Storage::resetRunRegistry();
    UserData fresh("OTHER", "someone");
    EXPECT_FALSE(fresh.getAndLoadUser("someone"));
    fresh.flushData();
    // The first object is still alive. With the registry emptied, the second one has to find the
    // user in the flushed file, as a new run would.
    platform::Storage::resetRunRegistry();
    UserData saved("OTHER", "someone");
    EXPECT_TRUE(saved.getAndLoadUser("someone"));
}

TEST_F(UserDataTest, BonusItemsAndControlsAreSavedAtEveryWrite) {
    std::vector<std::pair<std::string, int>> signalled;
    platform::ScopedConnection c{
        user().onBonusAmountChange_Sig.add([&](std::string id, int n) { signalled.emplace_back(id, n); })};
    user().setBonusAmount("antislime", 2);
    user().setBonusAmount("antislime", 2);
    // Writing the same count twice signals twice, so a listener cannot take a signal as proof of a
    // change.
    EXPECT_EQ(signalled.size(), 2u);
    EXPECT_EQ(signalled[0], std::make_pair(std::string("antislime"), 2));
    user().setMPControls("layout_2", 2);
    user().setRateBoxState(true);
    user().setApplicationTimeStamp(42);
    // No flushData() comes before this restart; the setters have to have saved by themselves.
    restart();
    EXPECT_EQ(user().getBonusAmount("antislime"), 2);
    EXPECT_EQ(user().getMPControls(2), "layout_2");
    EXPECT_EQ(user().getMPControls(1), "default");
    EXPECT_EQ(user().getSPControls(), "default");
    EXPECT_TRUE(user().getRateBoxState());
    EXPECT_EQ(user().applicationTimeStamp(), 42);
}

TEST_F(UserDataTest, AnAchievementTitleReachesTheDeviceWithTheNextFlushAndComesBackSilently) {
    cup().matchesWon = 1;
    EXPECT_EQ(achievements().checkAchievements(3), 1);
    // The entry is stored under "Rookie", while the id checked further down is ROOKIE; the two are
    // not interchangeable.
    EXPECT_TRUE(user().getSavedAchievements().get("Rookie").asBool());
    restart();
    EXPECT_TRUE(achievements().unlockedAchievements().empty()) << "not flushed yet";
    // The restart dropped the counter together with the unlock, so it has to be set again before
    // the check.
    cup().matchesWon = 1;
    achievements().checkAchievements(3);
    user().flushData();
    restart();
    // The listener is attached after the start and counts later announcements only. Five wins
    // still give 0 from the check, because an achievement that came back open is not unlocked a
    // second time.
    int announced = 0;
    platform::ScopedConnection c{achievements().onAchievementUnlocked_Sig.add(
        [&](std::shared_ptr<veske::IAchievement>) { ++announced; })};
    ASSERT_EQ(achievements().unlockedAchievements().size(), 1u);
    EXPECT_EQ(achievements().unlockedAchievements()[0]->ID(), "ROOKIE");
    cup().matchesWon = 5;
    EXPECT_EQ(achievements().checkAchievements(3), 0);
    EXPECT_EQ(announced, 0);
}

TEST_F(UserDataTest, ABonusForAPlayerWithoutAnEntryLeavesItsLockAlone) {
    PlayerSetup::getPlayerSetupCached("CANADA1")->setSpeedBonus(20);
    restart();
    EXPECT_EQ(PlayerSetup::getPlayerSetupCached("CANADA1")->speedBonus(), 20);
    EXPECT_TRUE(PlayerPresets::getPlayer("CANADA1")->locked());
    platform::Value saved = user().getPlayersSaveObject().get("CANADA1");
    // The saved entry holds the bonus and nothing else. A lock state missing from it must leave
    // the preset's lock as it was, or a bonus alone would open the player.
    EXPECT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.get("speedBonus").asInt(), 20);
}

TEST_F(UserDataTest, AnUnlockChargesFirstAndSavesBothTogether) {
    // CZECH costs more than the 5000 coins at hand; the refusal must change neither the lock nor
    // the balance.
    EXPECT_EQ(user().unlockPlayer("CZECH", stats()), UserData::Purchase::NotEnoughCurrency);
    EXPECT_TRUE(PlayerPresets::getPlayer("CZECH")->locked());
    EXPECT_EQ(stats().currency_Coin(), 5000);
    EXPECT_EQ(user().unlockPlayer("CANADA", stats()), UserData::Purchase::AlreadyOwned);
    EXPECT_EQ(user().unlockPlayer("NOBODY", stats()), UserData::Purchase::Unknown);
    EXPECT_EQ(user().unlockPlayer("SWEDEN1", stats()), UserData::Purchase::NotEnoughCurrency);
    // SWEDEN1 costs 7500: 5000 is too little, and 5000 + 2500 leaves exactly 0, so a balance equal
    // to the price is enough.
    stats().grant("coins", 2500);
    EXPECT_EQ(user().unlockPlayer("SWEDEN1", stats()), UserData::Purchase::Done);
    EXPECT_EQ(stats().currency_Coin(), 0);
    // Nothing is flushed by hand here, so coins saved without the unlock, or the unlock without
    // the coins, would show after this restart.
    restart();
    EXPECT_EQ(stats().currency_Coin(), 0);
    EXPECT_FALSE(PlayerPresets::getPlayer("SWEDEN1")->locked());
    EXPECT_EQ(stats().generalStats()->currencyCoinSpent, 7500);
}

TEST_F(UserDataTest, StatUpgradesCostMoreEachTimeAndStopAtTheFullBonus) {
    // DEFAULT plays 75 in every stat: 175, 350, ... 1750 for the tenth; 9625 in all.
    stats().grant("coins", 9625 - 5000);
    // The total is 175 x (1 + 2 + ... + 10) = 175 x 55 = 9625, so the tenth upgrade takes the last
    // coin.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(user().buyStatUpgrade("DEFAULT", UserData::Stat::Speed, stats()), UserData::Purchase::Done);
    }
    EXPECT_EQ(stats().currency_Coin(), 0);
    // With no coins left the full stat still answers AlreadyOwned, so the limit is tested before
    // the price. It holds for each stat separately: Jump is still for sale and fails for want of
    // money.
    EXPECT_EQ(user().buyStatUpgrade("DEFAULT", UserData::Stat::Speed, stats()),
              UserData::Purchase::AlreadyOwned);
    EXPECT_EQ(user().buyStatUpgrade("DEFAULT", UserData::Stat::Jump, stats()),
              UserData::Purchase::NotEnoughCurrency);
    restart();
    EXPECT_EQ(PlayerSetup::getPlayerSetupCached("DEFAULT")->speedBonus(), 100);
    EXPECT_EQ(PlayerSetup::getPlayerSetupCached("DEFAULT")->jumpBonus(), 0);
    EXPECT_EQ(stats().currency_Coin(), 0);
}

TEST_F(UserDataTest, AGrantOutsideAMatchIsSavedAtOnce) {
    stats().grant("coins", 500);
    stats().grant("diamonds", 5);
    restart();
    EXPECT_EQ(stats().currency_Coin(), 5500);
    EXPECT_EQ(stats().currency_Diamond(), 25);
}

TEST_F(UserDataTest, TheCupRecordOnTheDeviceIsTheOneOfTheLastFlush) {
    Cup::choosePlayer("LATVIA1");
    Cup::reset();
    Cup::recordUserMatch(3, 1);
    user().flushData();
    std::string flushed = testsupport::cupSignature();
    Cup::recordUserMatch(0, 1); // not flushed
    restart();
    // The 0:1 was in memory only, so the new run must show the state as it was after the 3:1.
    EXPECT_EQ(testsupport::cupSignature(), flushed);
}

TEST_F(UserDataTest, AFlushInsideABatchWaitsForTheBatch) {
    {
        // On its own this grant would be saved at once; the batch holds the write back while it is
        // in scope.
        UserData::FlushBatch batch(user());
        stats().grant("coins", 100);
        // Nothing reached the device yet.
        std::ifstream file(platform::Storage::pathFor("default"));
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The file is read directly because the model in memory already counts 5100 coins; 5000 is
        // what the first start saved.
        platform::Value saved = platform::Value::parse(text);
        EXPECT_EQ(saved.get("userData").get("gameStats").get("generalStats").get("currency_Coin").asInt(),
                  5000);
    }
}

// Start-up when the game store and the user store disagree (a first start cut short, a lost file).
class StartupDisagreement : public ::testing::Test {
protected:
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;

    std::unique_ptr<GameModel> start() {
        platform::Storage::resetRunRegistry();
        PlayerSetup::clearCache();
        GameModel::Options options;
        options.timers = &timers;
        return GameModel::start(options);
    }
    // Writes a store before a model runs. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test goes on.
    static void writeStore(const std::string& id, platform::Value values) {
        auto store = platform::SharedObject::getLocal(id);
        for (auto& [k, v] : values.entries()) {
            store->data().set(k, v);
        }
        ASSERT_TRUE(store->flush());
    }
};

TEST_F(StartupDisagreement, TheMarkWithoutAUserMapGivesTheStartingWallet) {
    writeStore("AMF",
               platform::Value::object({{"users", platform::Value::array({"default"})},
                                        {"default", platform::Value::object({{"initialized", true}})}}));
    // The game store marks the user as initialized although no user store exists; trusting the
    // mark alone would leave the wallet without an amount.
    auto model = start();
    EXPECT_EQ(model->stats->currency_Coin(), 5000);
    model->stats->trySpend("coins", 1000);
    // The new model is built before the assignment destroys the old one, so the 4000 must have
    // been saved by trySpend() and not by the old model's end.
    model = start();
    EXPECT_EQ(model->stats->currency_Coin(), 4000);
}

TEST_F(StartupDisagreement, AUserMapWithoutStatisticsNeverLoadsAsZeroCoins) {
    writeStore("AMF",
               platform::Value::object({{"users", platform::Value::array({"default"})},
                                        {"default", platform::Value::object({{"initialized", true}})}}));
    writeStore("default",
               platform::Value::object(
                   {{"userData", platform::Value::object({{"players", platform::Value::object()}})}}));
    // This time the user map exists but has no gameStats, which must count as missing statistics
    // and not as zeros.
    auto model = start();
    EXPECT_EQ(model->stats->currency_Coin(), 5000);
    EXPECT_EQ(model->stats->currency_Diamond(), 20);
}

TEST_F(StartupDisagreement, SavedStatisticsWinOverALostGameStore) {
    writeStore(
        "default",
        platform::Value::object(
            {{"userData",
              platform::Value::object(
                  {{"gameStats", platform::Value::object(
                                     {{"generalStats", platform::Value::object({{"currency_Coin", 777}})},
                                      {"cupStats", platform::Value::object({{"matchesWon", 3}})}})}})}}));
    // The mark is lost with the game store, but the saved statistics decide: the run is not fresh,
    // keeps its 777 coins and has the mark set again.
    auto model = start();
    EXPECT_FALSE(model->freshStatistics);
    EXPECT_EQ(model->stats->currency_Coin(), 777);
    EXPECT_EQ(model->stats->cupStats()->data()->matchesWon, 3);
    EXPECT_TRUE(model->userData->isUserInitialized("default"));
}

} // namespace
