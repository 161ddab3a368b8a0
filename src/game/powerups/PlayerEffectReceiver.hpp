#pragma once

#include "game/powerups/IPowerUpActions.hpp"
#include "game/powerups/PowerUpRules.hpp"
#include "game/powerups/PowerUpServices.hpp"
#include "veske/effects/EffectReceiver.hpp"

#include <functional>

namespace rinkmash {

// A character's power-up receiver: turns each effect into one timed state of the character
// (PowerUpRules decides which, how long and what it counts or spends). It keeps nothing itself.
class PlayerEffectReceiver : public veske::EffectReceiver {
public:
    using ContextSource = std::function<PowerUpRules::Context()>;

    // `context` says, at each effect, whether the match is a cup match and the character the computer.
    PlayerEffectReceiver(std::string name, std::shared_ptr<platform::Body> receivingPhysicsBody,
                         IPowerUpActions& actions, ContextSource context,
                         PowerUpServices services = PowerUpServices::fromGame());

    // What the last effect became (tests, the debug console).
    const PowerUpRules::Call& lastCall() const { return _lastCall; }

protected:
    void extendedApplyEffect(const veske::Effect& effect, int objectIndex,
                             std::optional<platform::PhysVec2> position) override;

private:
    IPowerUpActions& _actions;
    ContextSource _context;
    PowerUpServices _services;
    PowerUpRules::Call _lastCall;
};

} // namespace rinkmash
