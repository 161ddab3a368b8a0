#include "MatchFixture.hpp"

#include "baseutils/utils/Utils.hpp"

#include "game/effects/EffectType.hpp"
#include "game/model/GameModel.hpp"
#include "game/objects/Ball.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "support/TempStoreRoot.hpp"
#include "veske/engine/Game.hpp"

#include <random>

namespace {

using rinkmash::EffectType;

// The power-ups the user's side collects are counted in every match, not only in cup matches.
class PowerUpCountTest : public matchtest::MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        // The spawn spots come from the system random source: seeded, the rink is the same every run.
        baseutils::Utils::fastrandomseed = 7;
        baseutils::Utils::setSystemRandomSource(
            [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random); });
        rinkmash::GameModel::Options options;
        options.timers = &timers;
        model = rinkmash::GameModel::start(options);
        veske::Game::setStats(model->stats);
    }
    void TearDown() override {
        MatchTest::TearDown();
        baseutils::Utils::setSystemRandomSource({});
        veske::Game::reset();
        model.reset();
    }
    int counted() { return model->stats->cupStats()->data()->perMatch_powerUpsCollected; }

    std::mt19937_64 random{7};
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<rinkmash::GameModel> model;
};

TEST_F(PowerUpCountTest, APlainMatchCountsWhatTheUsersSideCollects) {
    start(rinkmash::LevelSettings::getLevelSettings(0, 0, 0));
    ASSERT_FALSE(level->isCupMatch());
    level->allowedPowerUps = {*EffectType::getDefaultEffectOfType(EffectType::SPEED, EffectType::SELF)};
    for (int i = 0; i < 2 && !(level->powerUp1 && level->powerUp2); ++i) {
        seconds(5.1);
    }
    ASSERT_TRUE(level->powerUp1 && level->powerUp2);
    auto first = level->powerUp1;
    auto second = level->powerUp2;
    const int before = counted();

    // The puck flies into each power-up in turn, last touched by one side or the other.
    auto collectWith = [&](const std::shared_ptr<rinkmash::VeskPlayer>& last, veske::Collectible& powerUp) {
        hangPuck(static_cast<float>(powerUp.x()), static_cast<float>(powerUp.y()) + 20);
        for (int i = 0; i < 30 && !powerUp.collected(); ++i) {
            level->ball()->lastPlayerTouched = last; // whatever the characters did meanwhile
            step(1);
        }
        return powerUp.collected();
    };
    ASSERT_TRUE(collectWith(level->player2, *first));
    EXPECT_EQ(counted(), before + 1) << "touched last by player 2";
    ASSERT_TRUE(collectWith(level->player1, *second));
    EXPECT_EQ(counted(), before + 1) << "player 1's power-ups are not the user's";
}

} // namespace
