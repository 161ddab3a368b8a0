#include "game/mobile/SignInBonus.hpp"

#include "game/model/ModelFixture.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/storage/Storage.hpp"
#include "veske/engine/Game.hpp"

#include <gtest/gtest.h>

using namespace rinkmash;

namespace {

class SignInBonusTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        publish();
    }
    void TearDown() override {
        platform::Storage::setWriteFault({});
        veske::Game::reset();
        ModelFixture::TearDown();
    }
    void publish() {
        veske::Game::setUserData(model->userData);
        veske::Game::setStats(model->stats);
    }
    void again() {
        veske::Game::reset();
        restart();
        publish();
    }
};

TEST_F(SignInBonusTest, PaysOnceOverRestarts) {
    const int before = stats().currency_Coin();
    EXPECT_TRUE(SignInBonus::payOnce());
    EXPECT_FALSE(SignInBonus::payOnce());
    for (int run = 0; run < 3; ++run) {
        again();
        EXPECT_TRUE(SignInBonus::paid());
        EXPECT_FALSE(SignInBonus::payOnce());
        EXPECT_EQ(stats().currency_Coin(), before + SignInBonus::COINS);
    }
}

// The coins and the flag reach the device in one commit: a run that ends before it (here a device
// that refuses the wallet's writes, then the process gone) leaves neither, and the next run pays once.
TEST_F(SignInBonusTest, ARunThatEndsBeforeTheSaveNeitherPaysNorMarks) {
    const int before = stats().currency_Coin();
    // Every store but the flag's refuses: the flag alone must not get through.
    platform::Storage::setWriteFault([](const std::filesystem::path& p) {
        return p.string().find("loggedInStat") == std::string::npos ? std::string("Read-only file system")
                                                                    : std::string();
    });
    EXPECT_TRUE(SignInBonus::payOnce());
    EXPECT_EQ(stats().currency_Coin(), before + SignInBonus::COINS) << "paid in this run";
    veske::Game::reset();
    model.reset(); // gone with the device still refusing: nothing reached it
    platform::Storage::resetRunRegistry();
    platform::Storage::setWriteFault({});
    start();
    publish();
    EXPECT_FALSE(SignInBonus::paid());
    EXPECT_EQ(stats().currency_Coin(), before);
    EXPECT_TRUE(SignInBonus::payOnce());
    again();
    EXPECT_EQ(stats().currency_Coin(), before + SignInBonus::COINS);
    EXPECT_TRUE(SignInBonus::paid());
}

} // namespace
