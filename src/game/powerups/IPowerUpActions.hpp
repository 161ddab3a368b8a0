#pragma once

namespace rinkmash {

// The timed power-up operations of a character, in their own argument orders.
class IPowerUpActions {
public:
    virtual ~IPowerUpActions() = default;

    virtual void turnOffAllPowerUps() = 0;
    virtual void modifyKickStrength(double modifier, double duration) = 0;
    virtual void modifyBounceBoost(double duration, double modifier) = 0;
    virtual void switchControls(double duration) = 0;
    // The fart lasts `modifier` seconds; `duration` is not used.
    virtual void fart(double duration, double modifier) = 0;
    // Slime below 1, speed above 1.
    virtual void modifyMovement(double duration, double modifier) = 0;
    // Plaster; `modifier` is the movement factor meanwhile.
    virtual void turnOffKicks(double duration, double modifier) = 0;
    virtual void boostJumps(double duration, double boost) = 0;
    // Bubble gum.
    virtual void turnOffJumps(double duration) = 0;
    // Freeze.
    virtual void turnOffControls(double duration) = 0;
};

} // namespace rinkmash
