/*
 * Translates effects reaching the puck into calls on the ball interface, adding a statistics count
 * for size changes and coins.
 */
#include "game/powerups/BallEffectReceiver.hpp"

#include "game/effects/EffectType.hpp"

namespace rinkmash {

// The ball is held by reference, so it must outlive this receiver; the services are moved into a
// member of its own.
BallEffectReceiver::BallEffectReceiver(std::string name, std::shared_ptr<platform::Body> receivingPhysicsBody,
                                       IBallPowerUps& ball, PowerUpServices services)
    : veske::EffectReceiver(std::move(name), std::move(receivingPhysicsBody)), _ball(ball),
      _services(std::move(services)) {}

void BallEffectReceiver::extendedApplyEffect(const veske::Effect& effect, int,
                                             std::optional<platform::PhysVec2>) {
    switch (static_cast<int>(effect.effectType)) {
    case EffectType::BALL_SHRINK:
        _ball.scaleBall(effect.modifier, effect.duration);
        _services.count("collectedBallShrink");
        break;
    case EffectType::BALL_ENLARGE:
        _ball.scaleBall(effect.modifier, effect.duration);
        _services.count("collectedBallEnlarge");
        break;
    case EffectType::CASH_BONUS:
        // The cast drops any fraction, so a modifier of 2.9 adds 2.
        _ball.addCashBonus(static_cast<int>(effect.modifier));
        _services.count("collectedCoinBonus");
        break;
    case EffectType::INVISIBLE_BALL:
        _ball.makeInvisible(effect.modifier, effect.duration);
        break;
    // Other types change nothing on the puck but still reach the group check below.
    default:
        break;
    }
    _services.checkPowerUpGroup();
}

} // namespace rinkmash
