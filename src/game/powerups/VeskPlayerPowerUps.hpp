#pragma once

#include "game/powerups/IPowerUpBody.hpp"
#include "game/powerups/PlayerEffectReceiver.hpp"
#include "game/powerups/PlayerPowerUps.hpp"
#include "platform/display/Image.hpp"
#include "platform/signals/Connection.hpp"

#include <memory>

namespace veske {
class ArtOverlay;
}

namespace rinkmash {

class FartPoint;
class VeskPlayer;

// The power-up states acting on a real character: its modifiers and arms, the overlay above it (an
// effect picture at 0.8 with the power-up icon over it, built at the first state) and the level's
// fart cloud at its fart point.
class VeskPlayerBody : public IPowerUpBody {
public:
    // The overlay's picture is drawn at this scale, centred on the character's head.
    static constexpr double PICTURE_SCALE = 0.8;
    // The overlay's icon stands this far above the head's centre (its bottom edge).
    static constexpr double ICON_GAP = 30;

    explicit VeskPlayerBody(VeskPlayer& player);
    ~VeskPlayerBody() override;

    void setKickStrengthModifier(double value) override;
    void setBounceBoostModifier(double value) override;
    void setSwitchedControls(bool value) override;
    void setFarting(bool value) override;
    void setMovementModifier(double value) override;
    void setJumpBoost(double value) override;
    void setKickEnabled(bool value) override;
    void setJumpEnabled(bool value) override;
    void setControlsEnabled(bool value) override;
    void setFrozen(bool value) override;
    void setInBubbleGum(bool value) override;
    void setArmsStiff(bool value) override;
    void setArmsAnimationEnabled(bool value) override;
    void applyLook(const PowerUpLook& look) override;
    void playSound(const std::string& name) override;
    void setFartEmission(bool on) override;

    const std::shared_ptr<veske::ArtOverlay>& overlay() const { return _overlay; }
    const platform::ImagePtr& picture() const { return _picture; }
    const platform::ImagePtr& icon() const { return _icon; }

private:
    void buildOverlay();

    VeskPlayer& _player;
    std::shared_ptr<veske::ArtOverlay> _overlay;
    platform::ImagePtr _picture;
    platform::ImagePtr _icon;
    std::shared_ptr<FartPoint> _fartPoint;
    bool _emitting = false;
};

// The parts a character's receiver owns, made before the receiver itself.
struct VeskPlayerPowerUpParts {
    explicit VeskPlayerPowerUpParts(VeskPlayer& player);
    VeskPlayerBody body;
    PlayerPowerUps states;
};

// The receiver the game gives each character: the cup rules of PlayerEffectReceiver over the
// character's own timed states, which also end when the character's turnOffAllPowerUps runs.
class VeskPlayerEffectReceiver : private VeskPlayerPowerUpParts, public PlayerEffectReceiver {
public:
    explicit VeskPlayerEffectReceiver(VeskPlayer& player,
                                      PowerUpServices services = PowerUpServices::fromGame());

    PlayerPowerUps& states() { return VeskPlayerPowerUpParts::states; }
    VeskPlayerBody& body() { return VeskPlayerPowerUpParts::body; }

    void destroy() override;

private:
    platform::ScopedConnection _turnOff;
};

} // namespace rinkmash
