/*
 * Computes a kick as a drive along the line from kick origin to puck plus a lift that varies with
 * distance, both weakened towards full reach.
 */
#include "game/physx/KickAim.hpp"

#include <cmath>

namespace rinkmash {

KickAim KickAim::compute(const PlayerSetup& setup, const Input& in) {
    KickAim aim;
    const double s = in.facingRight ? 1.0 : -1.0;
    // The origin's x offset is mirrored with the facing: a positive one lies behind the character
    // either way.
    const double ox = in.playerX - s * setup.kickOrigin.x;
    const double oy = in.playerY + setup.kickOrigin.y;
    const double dx = in.puckX - ox;
    const double dy = in.puckY - oy;
    const double e = s * dx;
    aim.distanceInFront = e;
    // Out of reach, only distanceInFront is filled in; the results stay 0 and inRange false.
    if (!(e > 0 && e < setup.kickXReach() && std::abs(dy) < setup.kickYReach)) {
        return aim;
    }
    const double len = std::hypot(dx, dy);
    double driveScale = setup.kickStrength_Reflect * in.kickStrengthModifier;
    double liftScale = setup.kickStrength_Lift;
    if (in.movedForward) {
        driveScale *= setup.forwardReflectScale;
        liftScale *= setup.forwardLiftScale;
    }
    if (in.movedBackward) {
        driveScale *= setup.backwardReflectScale;
        liftScale *= setup.backwardLiftScale;
    }
    const double driveX = len > 0 ? dx / len * driveScale : 0;
    const double driveY = len > 0 ? dy / len * driveScale : 0;
    const auto& base = setup.noDistanceVector();
    const auto& turn = setup.liftVectorDelta();
    const double lx = base.x + turn.x * e;
    const double ly = base.y + turn.y * e;
    // Always upwards and forwards.
    const double liftX = liftScale * s * lx;
    // Negated because y grows downwards.
    const double liftY = -liftScale * ly;
    // At half reach with kickStrengthAtFullDistance 0.4, the factor is 1 - 0.5 * 0.6 = 0.7.
    const double f = 1.0 - e / setup.kickXReach() * (1.0 - setup.kickStrengthAtFullDistance);
    aim.inRange = true;
    aim.strengthFactor = f;
    aim.resultX = (driveX + liftX) * f;
    aim.resultY = (driveY + liftY) * f;
    aim.angle = std::atan2(aim.resultY, aim.resultX);
    return aim;
}

} // namespace rinkmash
