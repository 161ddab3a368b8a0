#pragma once

#include "game/powerups/IBallPowerUps.hpp"
#include "game/powerups/PowerUpServices.hpp"
#include "veske/effects/EffectReceiver.hpp"

namespace rinkmash {

// The puck's power-up receiver: a smaller or bigger puck, a nearly invisible puck and the coin bonus.
// Whatever arrives, achievement check group 2 runs after it; the statistics count whoever touched
// the puck last, in every kind of match.
class BallEffectReceiver : public veske::EffectReceiver {
public:
    BallEffectReceiver(std::string name, std::shared_ptr<platform::Body> receivingPhysicsBody,
                       IBallPowerUps& ball, PowerUpServices services = PowerUpServices::fromGame());

protected:
    void extendedApplyEffect(const veske::Effect& effect, int objectIndex,
                             std::optional<platform::PhysVec2> position) override;

private:
    IBallPowerUps& _ball;
    PowerUpServices _services;
};

} // namespace rinkmash
