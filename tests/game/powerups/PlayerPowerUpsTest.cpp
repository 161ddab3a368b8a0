/*
 * Drives PlayerPowerUps against a FakeBody and a Clock that moves only when a test advances it.
 * Starting a state writes values, a look and a sound to the body and sets a timer; the timer's end
 * writes the normal values back. The tests therefore step to just before and just after an end and
 * compare the body both times. Further tests cover what happens when states overlap, restart, are
 * ended together or are destroyed early.
 */
#include "game/powerups/PlayerPowerUps.hpp"

#include "PowerUpTestSupport.hpp"
#include "game/effects/EffectType.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace rinkmash;
using poweruptest::Clock;
using poweruptest::FakeBody;

namespace {

// The states hold on to the body and the queue, so they are declared last: created after both and
// destroyed before them.
class PlayerPowerUpsTest : public ::testing::Test {
protected:
    Clock clock;
    FakeBody body;
    std::unique_ptr<PlayerPowerUps> states = std::make_unique<PlayerPowerUps>(body, &clock.queue);
};

// The steps bracket the end: at 6.99 s the body is still frozen, and at 7.01 s it is back to
// normal with the look hidden.
TEST_F(PlayerPowerUpsTest, AFreezeOfSevenSecondsTakesTheControlsAndGivesThemBack) {
    states->turnOffControls(7);
    EXPECT_FALSE(body.controls);
    EXPECT_TRUE(body.frozen);
    EXPECT_FALSE(body.armsAnimated);
    EXPECT_EQ(body.look, (PowerUpLook{"effect_ice", true, EffectType::ICE_CUBE, true}));
    EXPECT_EQ(body.sounds, std::vector<std::string>{"Effect_Ice"});
    clock.advance(6.99);
    EXPECT_TRUE(body.frozen);
    clock.advance(0.02);
    EXPECT_TRUE(body.normal());
    EXPECT_FALSE(body.look.shown);
}

// One state as data. The function pointers take lambdas without captures, and active must test
// every value the state changes that the row wants held until the end.
struct StateCase {
    const char* name;
    void (*start)(PlayerPowerUps&);
    double seconds;
    PowerUpLook look;
    const char* sound;
    bool (*active)(const FakeBody&);
};

class EachState : public PlayerPowerUpsTest, public ::testing::WithParamInterface<StateCase> {};

// Stops 0.01 s short of the end and then goes 0.01 s past it. For the protected freeze of 0.3 s
// the checks fall at 0.29 s and 0.31 s.
TEST_P(EachState, SetsItsValuesAndLookForItsTimeThenRestoresThem) {
    const StateCase& c = GetParam();
    c.start(*states);
    EXPECT_TRUE(c.active(body)) << c.name;
    EXPECT_EQ(body.look, c.look) << c.name;
    EXPECT_EQ(body.sounds, std::vector<std::string>{c.sound});
    clock.advance(c.seconds - 0.01);
    EXPECT_TRUE(c.active(body)) << c.name << " ends early";
    clock.advance(0.02);
    EXPECT_TRUE(body.normal()) << c.name;
    EXPECT_FALSE(body.look.shown);
}

// The numbers in the looks are effect ids, for instance 5 for strength. Two rows share
// modifyMovement: a factor of 0.87 is shown as slime and lowers the jump to 0.75, while 1.5 is
// shown as speed and leaves the jump at 1. Only modifyKickStrength takes its modifier before the
// duration, so (2, 9) lasts 9 s.
INSTANTIATE_TEST_SUITE_P(
    Table, EachState,
    ::testing::Values(StateCase{"strength",
                                [](PlayerPowerUps& s) { s.modifyKickStrength(2, 9); },
                                9,
                                {"", false, 5, true},
                                "Effect_Strength",
                                [](const FakeBody& b) { return b.kickStrength == 2; }},
                      StateCase{"bouncy head",
                                [](PlayerPowerUps& s) { s.modifyBounceBoost(15, 2); },
                                15,
                                {"", false, 10, true},
                                "Effect_Helm",
                                [](const FakeBody& b) { return b.bounceBoost == 2; }},
                      StateCase{"reversed",
                                [](PlayerPowerUps& s) { s.switchControls(6); },
                                6,
                                {"", false, 9, true},
                                "Effect_Reverse",
                                [](const FakeBody& b) { return b.switched; }},
                      StateCase{"slime",
                                [](PlayerPowerUps& s) { s.modifyMovement(7, 0.87); },
                                7,
                                {"effect_sliz", true, 1, true},
                                "Effect_Slime",
                                [](const FakeBody& b) { return b.movement == 0.87 && b.jumpBoost == 0.75; }},
                      StateCase{"speed",
                                [](PlayerPowerUps& s) { s.modifyMovement(5, 1.5); },
                                5,
                                {"", false, 4, true},
                                "Effect_Speed",
                                [](const FakeBody& b) { return b.movement == 1.5 && b.jumpBoost == 1; }},
                      StateCase{"plaster",
                                [](PlayerPowerUps& s) { s.turnOffKicks(7, 0.87); },
                                7,
                                {"effect_sadra", true, 6, true},
                                "Effect_Gypsum",
                                [](const FakeBody& b) {
                                    // Plaster changes four values at once, and normal() afterwards
                                    // proves that each of them was restored.
                                    return !b.kickEnabled && b.stiff && b.jumpBoost == 0.5 &&
                                           b.movement == 0.87;
                                }},
                      StateCase{"spring",
                                [](PlayerPowerUps& s) { s.boostJumps(5, 1.3); },
                                5,
                                {"effect_jump", true, 2, true},
                                "Effect_Jump",
                                [](const FakeBody& b) { return b.jumpBoost == 1.3; }},
                      StateCase{
                          "bubble gum",
                          [](PlayerPowerUps& s) { s.turnOffJumps(7); },
                          7,
                          {"effect_bubblegum", true, 3, true},
                          "Effect_Bubblegum",
                          [](const FakeBody& b) { return !b.jumpEnabled && b.inGum && b.movement == 0.75; }},
                      StateCase{"protected freeze",
                                [](PlayerPowerUps& s) { s.turnOffControls(0.3); },
                                0.3,
                                {"effect_ice", true, 0, true},
                                "Effect_Ice",
                                [](const FakeBody& b) { return b.frozen; }}),
    [](const auto& param) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "bouncy
        // head" becomes "bouncy_head".
        std::string n = param.param.name;
        for (char& ch : n) {
            ch = ch == ' ' ? '_' : ch;
        }
        return n;
    });

// The first call alone would end at 5 s. The second, made at 3 s, moves the end to 8 s, so the
// boost holds at 7.9 s and is gone at 8.1 s.
TEST_F(PlayerPowerUpsTest, ASecondCallRestartsTheTimer) {
    states->boostJumps(5, 1.3);
    clock.advance(3);
    states->boostJumps(5, 1.3);
    clock.advance(4.9); // 7.9 s after the first call
    EXPECT_EQ(body.jumpBoost, 1.3);
    clock.advance(0.2);
    EXPECT_EQ(body.jumpBoost, 1);
}

// Ending the states restores the body at once, without waiting for a timer. The fart keeps its own
// 2 s timer, which runs out within the 10 s that follow.
TEST_F(PlayerPowerUpsTest, TurnOffAllEndsEveryStateButTheFart) {
    states->fart(2, 2);
    states->turnOffControls(7);
    states->turnOffKicks(7, 0.87);
    states->modifyKickStrength(2, 9);
    body.controls = false; // also controls the level took away
    states->turnOffAllPowerUps();
    EXPECT_TRUE(body.normal());
    EXPECT_TRUE(body.look.pictureVisible);
    EXPECT_FALSE(body.look.shown);
    EXPECT_TRUE(body.farting);
    EXPECT_TRUE(body.emitting);
    clock.advance(10);
    EXPECT_FALSE(body.farting);
    EXPECT_FALSE(body.emitting);
    EXPECT_TRUE(body.normal()) << "ended states do not fire again";
}

// The body has one look for all states, so whichever state writes last decides it. Here the fart
// ends at 2.01 s and hides the look that speed had set, while the speed modifier stays until its
// own end at 5 s.
TEST_F(PlayerPowerUpsTest, TheFartsEndHidesTheOverlayOfAStateThatRunsOn) {
    states->fart(2, 2);
    EXPECT_EQ(body.look, (PowerUpLook{"", false, EffectType::FART, true}));
    states->modifyMovement(5, 1.5);
    clock.advance(2.01);
    EXPECT_FALSE(body.farting);
    EXPECT_FALSE(body.look.shown);
    EXPECT_EQ(body.movement, 1.5) << "the speed state itself runs on";
    clock.advance(3);
    EXPECT_EQ(body.movement, 1);
}

TEST_F(PlayerPowerUpsTest, AProtectedFartLastsATenthAndAFartAgainRestartsTheCloud) {
    states->fart(0.1, 0.1);
    EXPECT_TRUE(body.emitting);
    clock.advance(0.11);
    EXPECT_FALSE(body.farting);
    states->fart(2, 2);
    clock.advance(1);
    states->fart(2, 2);
    EXPECT_TRUE(body.emitting);
    clock.advance(1.5);
    EXPECT_TRUE(body.farting) << "the second fart runs its own 2 s";
    clock.advance(0.6);
    EXPECT_FALSE(body.farting);
}

// Plaster and speed write the same movement value and nothing remembers the earlier one. When
// speed ends after 3 s it writes 1, not the plaster's 0.87, though kicks stay off.
TEST_F(PlayerPowerUpsTest, SharedValuesFollowTheLastStartOrEnd) {
    states->turnOffKicks(7, 0.87);
    states->modifyMovement(3, 1.5); // speed over plaster
    EXPECT_EQ(body.movement, 1.5);
    clock.advance(3.01);
    EXPECT_EQ(body.movement, 1) << "the speed's end wins although the plaster runs on";
    EXPECT_FALSE(body.kickEnabled);
    states->modifyMovement(2, 1); // a neutral call changes neither look nor sound
    EXPECT_EQ(body.sounds.back(), "Effect_Speed");
}

// Destroying the states cancels the ends of their timers but does not restore the body. After 5 s
// both effects are past their time and the body still shows them.
TEST_F(PlayerPowerUpsTest, NothingFiresOnceTheStatesAreGone) {
    states->turnOffControls(1);
    states->fart(2, 2);
    states.reset();
    clock.advance(5);
    EXPECT_TRUE(body.frozen);
    EXPECT_TRUE(body.farting);
}

} // namespace
