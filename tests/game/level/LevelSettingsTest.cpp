/*
 * Checks the data that describes a match before any level exists: the settings and their presets,
 * the parameters that ask for a level, and the touch zones of the control layouts. Settings come
 * from a preset, become a value, travel inside a request's parameters and are read back, with
 * defaults standing in for what is absent or of the wrong kind. No app, engine or level is
 * started, so the tests depend on neither a clock nor each other. Most of them walk through a
 * table of cases and name the failing one in the message.
 */
#include "game/level/LevelSettings.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/controls/ControlLayouts.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"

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
        // Preset 7 stands for an unknown number: it sets no flag and ends up like preset 0. Only
        // preset 2 forbids a draw.
        auto s = LevelSettings::getLevelSettings(c.preset);
        EXPECT_EQ(s->isCupMatch, c.cup) << c.preset;
        EXPECT_EQ(s->showSpectators, c.spectators) << c.preset;
        EXPECT_EQ(s->drawNotAllowed, c.noDraw) << c.preset;
        EXPECT_EQ(s->matchTime, 60);
        EXPECT_TRUE(s->allowedPowerUps.empty());
    }
    // Called without arguments, the settings are those of a cup match with a computer on side 1
    // (value 2) and none on side 2 (value 0).
    auto byDefault = LevelSettings::getLevelSettings();
    EXPECT_TRUE(byDefault->isCupMatch);
    EXPECT_EQ(byDefault->player1Controls, 2);
    EXPECT_EQ(byDefault->player2Controls, 0);
}

TEST(LevelSettings, ControlsValuesMapToDriversDifferentlyPerSide) {
    using D = LevelSettings::Driver;
    // A driver is a pair: whether a computer plays, and the input channel. The values 0 and 1 give
    // both sides the same channel. Value 2 puts a computer on either side, on channel 3 or 4.
    // Values outside 0 to 2, here 3 and -1, fall back differently: side 1 gets its computer, side
    // 2 gets channel 2 without one.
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

TEST(LevelSettings, TravelAsAValueThroughCopiesAndClones) {
    auto ko = LevelSettings::getLevelSettings(LevelSettings::KO_STAGE, LevelSettings::CONTROLS_AI,
                                              LevelSettings::CONTROLS_WASD);
    // 45 replaces the preset's 60, so a match time lost on the way would show up as a wrong
    // number.
    ko->matchTime = 45;
    ko->tGen_lvlWidth = 1000;
    // The settings pass through a copy and then through text and back, so a field that survives
    // only in memory would be missing at the end.
    const auto value = ko->toValue().clone();
    auto back = LevelSettings::fromValue(platform::Value::parse(value.dump()));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->isCupMatch);
    EXPECT_TRUE(back->drawNotAllowed);
    EXPECT_TRUE(back->showSpectators);
    EXPECT_EQ(back->player1Controls, LevelSettings::CONTROLS_AI);
    EXPECT_EQ(back->player2Controls, LevelSettings::CONTROLS_WASD);
    EXPECT_EQ(back->matchTime, 45);
    EXPECT_EQ(back->tGen_lvlWidth, 1000);
    EXPECT_EQ(back->tGen_firstTileWidth, ko->tGen_firstTileWidth);

    // A field of the wrong kind or a missing one keeps the class's own default.
    const LevelSettings plain;
    // One good flag, one field of the wrong kind and one good number: the text "long" is dropped
    // without spoiling its neighbours, and the result is still a settings object.
    auto partial = LevelSettings::fromValue(
        platform::Value::object({{"isCupMatch", true}, {"matchTime", "long"}, {"player1Controls", 1}}));
    ASSERT_TRUE(partial);
    EXPECT_TRUE(partial->isCupMatch);
    EXPECT_EQ(partial->matchTime, plain.matchTime);
    EXPECT_EQ(partial->player1Controls, LevelSettings::CONTROLS_WASD);
    EXPECT_EQ(partial->player2Controls, plain.player2Controls);
    EXPECT_EQ(partial->showSpectators, plain.showSpectators);
    // Anything but an object gives no settings at all, instead of settings full of defaults, so a
    // caller can tell the two apart.
    for (const auto& notSettings : {platform::Value(), platform::Value(nullptr), platform::Value(3),
                                    platform::Value("settings"), platform::Value::array({1})}) {
        EXPECT_FALSE(LevelSettings::fromValue(notSettings)) << notSettings;
    }
}

TEST(LevelRequest, ReadsTheThreeParametersWithTheirDefaults) {
    // These settings differ from the defaults in both checked fields, no cup match and WASD
    // instead of the computer, so the "everything" case cannot pass on defaults.
    const auto preset3 =
        LevelSettings::getLevelSettings(LevelSettings::MULTIPLAYER_LEVEL, LevelSettings::CONTROLS_WASD)
            ->toValue();
    // A missing, empty or non-text id, such as the 7 below, becomes "DEFAULT", and each side is
    // judged on its own. The keys "levelNum", "player1" and "player2" have no effect; the ids are
    // taken from "player1preset" and "player2preset".
    struct Case {
        const char* what;
        platform::Value params;
        bool cup;
        int p1Controls;
        const char *p1, *p2;
    } cases[] = {
        {"no parameter object", platform::Value(), true, LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"an empty one", platform::Value::object(), true, LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"only the screen and the sender",
         platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_LEVEL},
                                  {veske::GameEvent::TYPE_KEY, veske::ScreenNavID::CHANGE_SCREEN},
                                  {"button", nullptr}}),
         true, LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"the keys no host reads",
         platform::Value::object({{"levelNum", 3}, {"player1", "SWEDEN"}, {"player2", "CANADA"}}), true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"settings that are no object", platform::Value::object({{"settings", 3}}), true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"empty ids", platform::Value::object({{"player1preset", ""}, {"player2preset", 7}}), true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "DEFAULT"},
        {"everything",
         platform::Value::object(
             {{"settings", preset3}, {"player1preset", "SWEDEN"}, {"player2preset", "CANADA"}}),
         false, LevelSettings::CONTROLS_WASD, "SWEDEN", "CANADA"},
        {"one side only", platform::Value::object({{"player2preset", "CANADA"}}), true,
         LevelSettings::CONTROLS_AI, "DEFAULT", "CANADA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = LevelRequest::read(c.params);
        ASSERT_TRUE(r.settings);
        EXPECT_EQ(r.settings->isCupMatch, c.cup);
        EXPECT_EQ(r.settings->player1Controls, c.p1Controls);
        // No case changes side 2's controls, so the expected value is the same throughout and is
        // not part of the table.
        EXPECT_EQ(r.settings->player2Controls, LevelSettings::CONTROLS_ARROWS);
        EXPECT_EQ(r.player1preset, c.p1);
        EXPECT_EQ(r.player2preset, c.p2);
    }
    // What a sender builds reads back as it was meant.
    const auto sent = LevelRequest::toParams("SS_MP_SCREEN", *LevelSettings::getLevelSettings(4), "A", "B");
    EXPECT_EQ(sent.get("screen").asString(), "SS_MP_SCREEN");
    const auto r = LevelRequest::read(sent.clone());
    EXPECT_FALSE(r.settings->isCupMatch);
    EXPECT_TRUE(r.settings->showSpectators);
    // Joining the two ids checks their order too: swapped sides would give "BA".
    EXPECT_EQ(r.player1preset + r.player2preset, "AB");
}

TEST(ControlLayouts, ZonesOfTheFourLayouts) {
    using Z = ControlLayouts::Zone;
    const int W = 854, H = 480, Wt = 80, Ht = 62;
    // The first four numbers of a zone are x, y, width and height, measured on the 854 x 480
    // screen: 594 = 854 - 260 and 176 = 480 - 304. The last two mostly follow from Wt and Ht: (130
    // - 80) / 2 = 25 and 304 - 62 - 10 = 232. The kick zones of layouts 3 and 4 are the exception,
    // with 35 from the outer side: 260 - 80 - 35 = 145 on the right and 35 on the left.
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
        // Layouts 2 and 4 move the zones of 1 and 3 to the other half of the screen. In 3 and 4
        // the jump zone lies on top of the left and right zones: 196 + 202 = 398, where those
        // begin.
        auto l = ControlLayouts::compute(c.id, W, H, Wt, Ht);
        ASSERT_TRUE(l) << c.id;
        EXPECT_EQ(l->left, c.left) << c.id;
        EXPECT_EQ(l->right, c.right) << c.id;
        EXPECT_EQ(l->jump, c.jump) << c.id;
        EXPECT_EQ(l->kick, c.kick) << c.id;
        EXPECT_EQ(l->jumpAlpha, c.jumpAlpha) << c.id;
        // Every zone but the raised jump zones reaches the bottom edge.
        EXPECT_EQ(l->left.y + l->left.height, H);
        // For example 176 + 304 = 480 and 398 + 82 = 480.
        EXPECT_EQ(l->kick.y + l->kick.height, H);
    }
    // An id that names no layout gives an empty result. That includes "default", the stored
    // setting before a layout has been chosen.
    EXPECT_FALSE(ControlLayouts::compute("exit_mp", W, H, Wt, Ht));
    EXPECT_FALSE(ControlLayouts::compute("default", W, H, Wt, Ht));
}

} // namespace
} // namespace rinkmash
