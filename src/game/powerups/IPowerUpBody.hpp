#pragma once

#include <optional>
#include <string>

namespace rinkmash {

// How the overlay above a character looks: the effect picture (its texture and whether it shows),
// the power-up icon, and whether the overlay shows at all.
struct PowerUpLook {
    std::string picture;
    bool pictureVisible = true;
    std::optional<int> icon;
    bool shown = false;
    bool operator==(const PowerUpLook&) const = default;
};

// What the power-up states act on: the character's modifiers, its arms, its overlay, its sounds and
// the level's fart cloud.
class IPowerUpBody {
public:
    virtual ~IPowerUpBody() = default;

    virtual void setKickStrengthModifier(double value) = 0;
    virtual void setBounceBoostModifier(double value) = 0;
    virtual void setSwitchedControls(bool value) = 0;
    virtual void setFarting(bool value) = 0;
    virtual void setMovementModifier(double value) = 0;
    virtual void setJumpBoost(double value) = 0;
    virtual void setKickEnabled(bool value) = 0;
    virtual void setJumpEnabled(bool value) = 0;
    virtual void setControlsEnabled(bool value) = 0;
    virtual void setFrozen(bool value) = 0;
    virtual void setInBubbleGum(bool value) = 0;
    virtual void setArmsStiff(bool value) = 0;
    virtual void setArmsAnimationEnabled(bool value) = 0;
    virtual void applyLook(const PowerUpLook& look) = 0;
    virtual void playSound(const std::string& name) = 0;
    // The level's fart cloud on or off at the character's fart point (below its feet).
    virtual void setFartEmission(bool on) = 0;
};

} // namespace rinkmash
