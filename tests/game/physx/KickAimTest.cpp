/*
 * Checks the shot a character gives the puck and the rules for contacts between bodies. The aim
 * tests place the puck relative to the kick origin and compare reach, strength and the resulting
 * vector for standing, running forward, running back and both at once. The contact tests pass
 * normals and heights directly, with y growing downwards throughout.
 */
#include "game/physx/KickAim.hpp"
#include "game/physx/ContactRules.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace rinkmash {
namespace {

// A character facing right at (100, 300): its kick origin is (100, 336).
KickAim aimAt(double e, double dy, bool forward = false, bool backward = false, bool facingRight = true) {
    PlayerSetup setup("DEFAULT");
    KickAim::Input in;
    in.playerX = 100;
    in.playerY = 300;
    // Distance e counts forwards from the character, so it is subtracted from the x position when
    // facing left; dy is not mirrored.
    const double s = facingRight ? 1 : -1;
    in.puckX = 100 + s * e;
    in.puckY = 336 + dy;
    in.facingRight = facingRight;
    in.movedForward = forward;
    in.movedBackward = backward;
    return KickAim::compute(setup, in);
}

TEST(KickAim, ReachIsOpenAtBothEndsAndLimitedUpAndDown) {
    // In range means 0 < e < 110 and dy strictly between -50 and 50: 109.9 still reaches, 110 does
    // not.
    struct Case {
        double e, dy;
        bool inRange;
    } cases[] = {{0, 0, false},  {0.5, 0, true},   {109.9, 0, true},  {110, 0, false},
                 {-5, 0, false}, {50, 49.9, true}, {50, -49.9, true}, {50, 50, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(aimAt(c.e, c.dy).inRange, c.inRange) << c.e << " " << c.dy;
    }
}

TEST(KickAim, StrengthFallsToSevenTenthsAtFullReach) {
    // The factor fits 1 - 0.3 * e / 110, so 55 gives 0.85. Both ends are out of reach, hence the
    // values just inside them.
    EXPECT_NEAR(aimAt(1e-6, 0).strengthFactor, 1.0, 1e-6);
    EXPECT_NEAR(aimAt(55, 0).strengthFactor, 0.85, 1e-9);
    EXPECT_NEAR(aimAt(109.999, 0).strengthFactor, 0.7, 1e-4);
}

TEST(KickAim, RunningForwardShootsFlatRunningBackLobs) {
    PlayerSetup setup("DEFAULT");
    const KickAim still = aimAt(40, 0);
    const KickAim forward = aimAt(40, 0, true, false);
    const KickAim lob = aimAt(40, 0, false, true);
    // Standing: drive straight ahead plus a lift upwards and forwards.
    EXPECT_GT(still.resultX, 0);
    EXPECT_LT(still.resultY, 0);
    // Forward: drive x 1.7, lift x 0.2, so harder and flatter.
    EXPECT_GT(forward.resultX, still.resultX);
    EXPECT_GT(std::abs(forward.angle), 0);
    EXPECT_LT(std::abs(forward.angle), std::abs(still.angle));
    // Backward: no drive at all, the lift x 1.7 only; the strength power-up cannot change it.
    const double f = lob.strengthFactor;
    const auto& base = setup.noDistanceVector();
    const auto& turn = setup.liftVectorDelta();
    EXPECT_NEAR(lob.resultX, 200 * 1.7 * (base.x + turn.x * 40) * f, 1e-9);
    EXPECT_NEAR(lob.resultY, -200 * 1.7 * (base.y + turn.y * 40) * f, 1e-9);
    // Filled by hand because aimAt() takes no strength modifier; the positions equal a distance of
    // 40 at the height of the origin, as for the lob.
    KickAim::Input in;
    in.playerX = 100, in.playerY = 300, in.puckX = 140, in.puckY = 336, in.facingRight = true;
    in.movedBackward = true;
    in.kickStrengthModifier = 2;
    EXPECT_NEAR(KickAim::compute(setup, in).resultX, lob.resultX, 1e-9);
}

TEST(KickAim, BothDirectionsAtOnceCancelTheDriveAndKeepAThirdOfTheLift) {
    const KickAim both = aimAt(30, 0, true, true);
    const KickAim lob = aimAt(30, 0, false, true);
    // Both factors apply to the lift: 1.7 x 0.2 = 0.34 of the standing lift, which is 0.2 of the
    // lob's 1.7.
    EXPECT_NEAR(both.resultX, lob.resultX * 0.2, 1e-9);
}

TEST(KickAim, MirrorsForACharacterFacingLeft) {
    const KickAim right = aimAt(30, 10);
    const KickAim left = aimAt(30, 10, false, false, false);
    EXPECT_TRUE(left.inRange);
    EXPECT_NEAR(left.resultX, -right.resultX, 1e-9);
    EXPECT_NEAR(left.resultY, right.resultY, 1e-9);
}

TEST(ContactRules, GroundIsANormalPointingDownWithin45Degrees) {
    // The limit lies at the cosine of 45 degrees, about 0.707: a y of 0.8 is ground, 0.7 is not.
    struct Case {
        float x, y;
        bool ground;
    } cases[] = {{0, 1, true},  {0.6f, 0.8f, true}, {-0.6f, 0.8f, true}, {0.71f, 0.7f, false},
                 {1, 0, false}, {-1, 0, false},     {0, -1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ContactRules::isGround({c.x, c.y}), c.ground) << c.x << "," << c.y;
    }
}

TEST(ContactRules, ThePuckPassesOnlyThroughTheBackBelowTheHead) {
    // Facing right: the back is to the left.
    EXPECT_TRUE(ContactRules::passesThroughBack(true, {-1, 0}, 300, 300));
    EXPECT_FALSE(ContactRules::passesThroughBack(true, {1, 0}, 300, 300));
    // The normal still points to the back here, but the puck at 289 is higher than 300.
    EXPECT_FALSE(ContactRules::passesThroughBack(true, {-0.7f, -0.7f}, 289, 300))
        << "above the head it bounces";
    EXPECT_TRUE(ContactRules::passesThroughBack(false, {1, 0}, 300, 300));
    EXPECT_FALSE(ContactRules::passesThroughBack(false, {-1, 0}, 300, 300));
}

TEST(ContactRules, HeaderPushesAwayFromTheHeadAndFlatInTheAir) {
    // On the ground both parts are scaled by the strength: 0.6 x 3 = 1.8 and -0.8 x 3 = -2.4.
    const auto grounded = ContactRules::headerImpulse({0.6f, -0.8f}, 3, 1, true);
    EXPECT_FLOAT_EQ(grounded.x, 1.8f);
    EXPECT_FLOAT_EQ(grounded.y, -2.4f);
    // In the air the vertical part is dropped, and the factor 2 doubles the rest: 0.6 x 3 x 2 =
    // 3.6.
    const auto airborne = ContactRules::headerImpulse({0.6f, -0.8f}, 3, 2, false);
    EXPECT_FLOAT_EQ(airborne.x, 3.6f);
    EXPECT_FLOAT_EQ(airborne.y, 0);
}

} // namespace
} // namespace rinkmash
