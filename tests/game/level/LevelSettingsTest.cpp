#include "game/level/LevelSettings.hpp"
#include "game/level/controls/ControlLayouts.hpp"

#include <gtest/gtest.h>

namespace rinkmash {
namespace {

TEST(LevelSettings, PresetsSetTheirFlagsAndKeepSixtySeconds) {
    struct Case {
        int preset;
        bool cup, spectators, noDraw;
    } cases[] = {{1, true, true, false},  {2, true, true, true},    {3, false, true, false},
                 {4, false, true, false}, {0, false, false, false}, {7, false, false, false}};
    for (const auto& c : cases) {
        auto s = LevelSettings::getLevelSettings(c.preset);
        EXPECT_EQ(s->isCupMatch, c.cup) << c.preset;
        EXPECT_EQ(s->showSpectators, c.spectators) << c.preset;
        EXPECT_EQ(s->drawNotAllowed, c.noDraw) << c.preset;
        EXPECT_EQ(s->matchTime, 60);
        EXPECT_TRUE(s->allowedPowerUps.empty());
    }
    auto byDefault = LevelSettings::getLevelSettings();
    EXPECT_TRUE(byDefault->isCupMatch);
    EXPECT_EQ(byDefault->player1Controls, 2);
    EXPECT_EQ(byDefault->player2Controls, 0);
}

TEST(LevelSettings, ControlsValuesMapToDriversDifferentlyPerSide) {
    using D = LevelSettings::Driver;
    struct Case {
        int value;
        D p1, p2;
    } cases[] = {{0, {false, 2}, {false, 2}},
                 {1, {false, 1}, {false, 1}},
                 {2, {true, 3}, {true, 4}},
                 {3, {true, 3}, {false, 2}},
                 {-1, {true, 3}, {false, 2}}};
    for (const auto& c : cases) {
        EXPECT_EQ(LevelSettings::player1Driver(c.value), c.p1) << c.value;
        EXPECT_EQ(LevelSettings::player2Driver(c.value), c.p2) << c.value;
    }
}

TEST(ControlLayouts, ZonesOfTheFourLayouts) {
    using Z = ControlLayouts::Zone;
    const int W = 854, H = 480, Wt = 80, Ht = 62;
    struct Case {
        const char* id;
        Z left, right, jump, kick;
        double jumpAlpha;
    } cases[] = {
        {"layout_1",
         {0, 176, 130, 304, 25, 232},
         {130, 176, 130, 304, 25, 232},
         {594, 176, 130, 304, 25, 232},
         {724, 176, 130, 304, 25, 232},
         0.999},
        {"layout_2",
         {594, 176, 130, 304, 25, 232},
         {724, 176, 130, 304, 25, 232},
         {130, 176, 130, 304, 25, 232},
         {0, 176, 130, 304, 25, 232},
         0.999},
        {"layout_3",
         {0, 398, 130, 82, 25, 10},
         {130, 398, 130, 82, 25, 10},
         {0, 196, 260, 202, 90, 130},
         {594, 176, 260, 304, 145, 232},
         0.5},
        {"layout_4",
         {594, 398, 130, 82, 25, 10},
         {724, 398, 130, 82, 25, 10},
         {594, 196, 260, 202, 90, 130},
         {0, 176, 260, 304, 35, 232},
         0.5},
    };
    for (const auto& c : cases) {
        auto l = ControlLayouts::compute(c.id, W, H, Wt, Ht);
        ASSERT_TRUE(l) << c.id;
        EXPECT_EQ(l->left, c.left) << c.id;
        EXPECT_EQ(l->right, c.right) << c.id;
        EXPECT_EQ(l->jump, c.jump) << c.id;
        EXPECT_EQ(l->kick, c.kick) << c.id;
        EXPECT_EQ(l->jumpAlpha, c.jumpAlpha) << c.id;
        // Every zone but the raised jump zones reaches the bottom edge.
        EXPECT_EQ(l->left.y + l->left.height, H);
        EXPECT_EQ(l->kick.y + l->kick.height, H);
    }
    EXPECT_FALSE(ControlLayouts::compute("exit_mp", W, H, Wt, Ht));
    EXPECT_FALSE(ControlLayouts::compute("default", W, H, Wt, Ht));
}

} // namespace
} // namespace rinkmash
