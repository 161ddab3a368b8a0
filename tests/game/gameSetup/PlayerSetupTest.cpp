/*
 * Checks how a player's basic stats, bonuses, handicaps and lift angles turn into the numbers the
 * game reads, and how bonuses are saved and loaded. Setups come either from a per-id cache or as
 * separate copies, and a bonus change is written to the installed save sink. Cache and sink are
 * shared by the whole process, so the fixture empties the cache around each test and removes the
 * sink afterwards.
 */
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/gameSetup/players/IPlayerSaveSink.hpp"

#include <gtest/gtest.h>

#include <memory>

using rinkmash::PlayerSetup;

namespace {

// Remembers the saved player objects and counts flushes.
class RecordingSink : public rinkmash::IPlayerSaveSink {
public:
    // Creates the record on first request and hands it out by value. The caller's writes must
    // still show up in players, so the returned Value has to share its object with the stored one.
    platform::Value getPlayerDataObject(const std::string& playerID) override {
        if (!players.get(playerID).isObject()) {
            players.set(playerID, platform::Value::object());
        }
        return players.get(playerID);
    }
    void flushData() override { ++flushes; }
    platform::Value players = platform::Value::object();
    int flushes = 0;
};

class PlayerSetupTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerSetup::clearCache(); }
    void TearDown() override {
        rinkmash::IPlayerSaveSink::install({});
        PlayerSetup::clearCache();
    }
};

TEST_F(PlayerSetupTest, DerivedValuesFollowThePresetTable) {
    struct Case {
        const char* id;
        double kick, speed, jump;
    };
    // CANADA4 and the empty id are expected to give the same numbers as DEFAULT.
    const Case cases[] = {{"DEFAULT", 177.5, 87.5, 190}, {"CANADA4", 177.5, 87.5, 190},
                          {"", 177.5, 87.5, 190},        {"CANADA", 119, 70, 148},
                          {"CZECH", 177.5, 92.5, 172},   {"KAZAKHSTAN", 93, 65, 124}};
    for (const Case& c : cases) {
        auto s = PlayerSetup::getPlayerSetupCopy(c.id);
        EXPECT_DOUBLE_EQ(s->kickStrength_Reflect, c.kick) << c.id;
        EXPECT_DOUBLE_EQ(s->strideMaxVelocity, c.speed) << c.id;
        EXPECT_DOUBLE_EQ(s->jumpHeight, c.jump) << c.id;
    }
}

TEST_F(PlayerSetupTest, StatsAndBonusesSpanTheirRanges) {
    PlayerSetup s("X");
    s.setStrengthBasic(100);
    s.setSpeedBasic(100);
    s.setJumpBasic(100);
    s.setStrengthBonus(100);
    s.setSpeedBonus(100);
    s.setJumpBonus(100);
    EXPECT_DOUBLE_EQ(s.kickStrength_Reflect, 270);
    EXPECT_DOUBLE_EQ(s.strideMaxVelocity, 125);
    EXPECT_DOUBLE_EQ(s.jumpHeight, 270);
    // With basic and bonus both at 0 the kick keeps a floor of 80, so the full strength range is
    // 80 to 270.
    s.setStrengthBasic(0);
    s.setStrengthBonus(0);
    EXPECT_DOUBLE_EQ(s.kickStrength_Reflect, 80);
}

TEST_F(PlayerSetupTest, OneSharedInstancePerIdAndCopiesWithoutBonuses) {
    auto cached = PlayerSetup::getPlayerSetupCached("CANADA");
    // Ten bonus points lift CANADA's kick from 119 to 125, or 0.6 a point. The copy taken later
    // must not carry them.
    cached->setStrengthBonus(10);
    EXPECT_DOUBLE_EQ(cached->kickStrength_Reflect, 125);
    EXPECT_EQ(PlayerSetup::getPlayerSetupCached("CANADA"), cached);
    auto copy = PlayerSetup::getPlayerSetupCopy("CANADA");
    EXPECT_NE(copy, cached);
    EXPECT_EQ(copy->strengthBonus(), 0);
}

TEST_F(PlayerSetupTest, ABonusIsSavedAtOnceABasicStatIsNot) {
    auto sink = std::make_shared<RecordingSink>();
    rinkmash::IPlayerSaveSink::install(sink);
    auto s = PlayerSetup::getPlayerSetupCached("SWEDEN1");
    s->setStrengthBasic(90);
    EXPECT_EQ(sink->flushes, 0);
    s->setStrengthBonus(20);
    EXPECT_EQ(sink->flushes, 1);
    EXPECT_EQ(sink->players.get("SWEDEN1").get("strengthBonus").asInt(), 20);
}

TEST_F(PlayerSetupTest, AHandicapScalesUntilTheNextRecompute) {
    auto s = PlayerSetup::getPlayerSetupCopy("DEFAULT");
    // A handicap is a percentage of the derived value: 190 * 180 / 100 = 342, and 87.5 * 50 / 100
    // = 43.75. Setting a basic stat derives the jump anew and drops its handicap.
    s->setJumpHandicap(180);
    EXPECT_DOUBLE_EQ(s->jumpHeight, 342);
    s->setSpeedHandicap(50);
    EXPECT_DOUBLE_EQ(s->strideMaxVelocity, 43.75);
    s->setJumpBasic(75);
    EXPECT_DOUBLE_EQ(s->jumpHeight, 190);
}

TEST_F(PlayerSetupTest, LoadedBonusesAreTypeCheckedAndClamped) {
    struct Case {
        platform::Value saved;
        int strength, speed, jump;
    };
    // Out-of-range numbers are clamped to 0..100, fractions are cut (15.7 gives 15), and a string
    // or a missing key leaves the bonus at 0.
    const Case cases[] = {
        {platform::Value::object({{"speedBonus", 30}}), 0, 30, 0},
        {platform::Value::object({{"speedBonus", 250}, {"jumpBonus", -5}}), 0, 100, 0},
        {platform::Value::object({{"strengthBonus", "40"}, {"jumpBonus", 15.7}}), 0, 0, 15},
        {platform::Value::object(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        auto s = PlayerSetup::getPlayerSetupCopy("DEFAULT");
        s->loadSavedData(c.saved);
        EXPECT_EQ(s->strengthBonus(), c.strength) << c.saved;
        EXPECT_EQ(s->speedBonus(), c.speed) << c.saved;
        EXPECT_EQ(s->jumpBonus(), c.jump) << c.saved;
        EXPECT_DOUBLE_EQ(s->strideMaxVelocity, 87.5 + c.speed / 100.0 * 25);
    }
}

TEST_F(PlayerSetupTest, LiftAnglesAreSetInDegreesAndReadInRadians) {
    PlayerSetup s;
    EXPECT_NEAR(s.fullDistanceLiftAngle(), 0.698132, 1e-6);
    EXPECT_NEAR(s.noDistanceVector().x, 0.173648, 1e-6);
    EXPECT_NEAR(s.fullDistanceVector().y, 0.642788, 1e-6);
    // The delta is the change of the lift vector per unit of reach: (cos 40° - cos 80°) / 110 =
    // 0.592396 / 110 = 0.00538542. Halving the reach to 55 therefore doubles it.
    EXPECT_NEAR(s.liftVectorDelta().x, 0.00538542, 1e-8);
    EXPECT_NEAR(s.liftVectorDelta().y, -0.00310927, 1e-8);
    s.setKickXReach(55);
    EXPECT_NEAR(s.liftVectorDelta().x, 0.01077084, 1e-8);
}

TEST_F(PlayerSetupTest, UpgradePriceGrowsWithBasicAndBonus) {
    // All three prices fit (100 + basic) * (1 + bonus / 10), the last being 140 * 2.5 = 350.
    EXPECT_EQ(PlayerSetup::upgradePrice(75, 0), 175);
    EXPECT_EQ(PlayerSetup::upgradePrice(75, 90), 1750);
    EXPECT_EQ(PlayerSetup::upgradePrice(40, 15), 350);
}

} // namespace
