#pragma once

#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/objects/Hands.hpp"
#include "game/objects/HockeyStick.hpp"
#include "game/objects/LevelLookup.hpp"
#include "game/physx/KickAim.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/state/RunState.hpp"
#include "veske/effects/EffectReceiver.hpp"
#include "veske/objects/GamePhysicsObject.hpp"
#include "veske/objects/art/ArrowPointer.hpp"
#include "veske/objects/art/EffectPool.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

class Ball;
class Player;
class ILevel;

// One character on the rink: a round head and a small torso that never turn, drawn as head and body
// pictures with arms and a stick. Every frame it reads "left", "right", "jump" and "kick" on its
// input channel and runs, jumps and kicks; it heads the puck, stands on what it lands on, lets the
// puck pass through its back, and celebrates or cries when the level says so.
//
// The power-up states (freeze, slime, gum, plaster, speed, strength, jump boost, fart ...) act through
// the public modifiers below; turnOffAllPowerUps ends them (the states themselves hook in through
// onTurnOffAllPowerUps).
class VeskPlayer : public veske::GamePhysicsObject {
public:
    static constexpr platform::CallbackTags ONEWAY_MOVEMENT = 1u << 8;
    static constexpr int HEAD_SHAPE = 1;
    static constexpr int TORSO_SHAPE = 2;
    static constexpr double PLAYER_SCALE = 0.8;
    static constexpr double HEAD_RADIUS = 27 * PLAYER_SCALE;

    // Makes the character's power-up receiver (the game's player rules); a plain receiver when unset.
    static constexpr platform::RunValue<std::function<std::unique_ptr<veske::EffectReceiver>(VeskPlayer&)>,
                                        struct VeskPlayerEffectReceiverFactory>
        effectReceiverFactory{};

    VeskPlayer(std::string name, int minX, int maxX, std::shared_ptr<Ball> ball,
               std::shared_ptr<PlayerSetup> playerSetup = nullptr, bool inverted = false,
               const platform::Value& params = {});
    ~VeskPlayer() override;

    void setUpKeyboardControls(bool enabled, int inputChannel);

    bool controlsEnabled() const { return _controlsEnabled; }
    void setControlsEnabled(bool value) { _controlsEnabled = value; }
    bool celebrate() const { return _celebrate; }
    void setCelebrate(bool value);
    bool cry() const { return _cry; }
    void setCry(bool value);
    // The character's layer; its arms go one below, its overlay one above.
    void setPlayerGroup(int group);
    void jump() { jumpOrdered = true; }
    // Becomes the roster's character `playerID`: the name, the body, head and arm pictures.
    void changePlayerGraphic(const std::string& playerID);
    bool isBodyShape(int shapeTag) const { return shapeTag == TORSO_SHAPE; }
    // The one-way rule: a puck touching from behind, below the head's top, passes.
    bool letsThrough(platform::PhysVec2 normalToPuck, double puckY) const;

    // Ends every running power-up state and gives the controls back.
    virtual void turnOffAllPowerUps();
    platform::Signal<VeskPlayer&> onTurnOffAllPowerUps;

    void update(double timeDelta) override;
    void destroy() override;

    bool onGround() const { return _onGround; }
    bool running() const { return _running; }
    bool inRange() const { return _aim.inRange; }
    const KickAim& aim() const { return _aim; }
    int kickDelayCountdown() const { return _kickDelayCountdown; }
    bool useDelayedKick() const { return _useDelayedKick; }
    // Kicks that reached the puck since the character was made.
    int kicksLanded() const { return _kicksLanded; }
    bool facingRight() const { return inverted(); }

    veske::EffectReceiver* effectReceiver() const { return _effectReceiver.get(); }
    const std::shared_ptr<Hands>& hands() const { return _hands; }
    const std::shared_ptr<veske::ArrowPointer>& arrow() const { return _arrow; }
    const platform::ImagePtr& headImage() const { return _headImage; }
    ILevel* levelRef() const;

    std::shared_ptr<PlayerSetup> playerSetup;
    // A stick that follows a hand by itself; the character holds its stick through the arms, so
    // nothing sets this.
    std::shared_ptr<HockeyStick> hockeyStick;
    int inputChannel = 0;
    int minX;
    int maxX;

    // Power-up modifiers (normal values).
    bool kickEnabled = true;
    bool jumpEnabled = true;
    bool isFrozen = false;
    bool isInBubbleGum = false;
    bool farting = false;
    bool switchedControls = false;
    double kickStrengthModifier = 1;
    double bounceBoostModifier = 1;
    double jumpBoost = 1;
    double movementModifier = 1;

protected:
    void createBody() override;
    void createMaterial() override;
    void createShape() override;
    void createFilter() override;
    void createConstraint() override;
    bool handlePreContact(const platform::PreContact& contact) override;
    void handleBeginContact(const platform::ContactEvent& contact) override;
    void handleEndContact(const platform::ContactEvent& contact) override;
    void handleAddedToState() override;

private:
    static constexpr int EFFECTS_AHEAD = 2;
    // A scramble at the boards sparks a hit at every contact point: up to six play at once.
    static constexpr int HIT_EFFECTS_AHEAD = 6;
    LevelLookup _levelLookup;
    // The spark of a hit (layer 7), the smoke of a take-off (3) and the swish of a kick (5), each
    // made once and played again.
    veske::EffectPool _hitEffects{[] { return effectInGroup(std::make_shared<veske::HitEffect>("he"), 7); }};
    veske::EffectPool _jumpEffects{
        [] { return effectInGroup(std::make_shared<veske::JumpEffect>("je"), 3); }};
    veske::EffectPool _kickEffects{
        [] { return effectInGroup(std::make_shared<veske::KickEffect>("ke"), 5); }};
    static std::shared_ptr<veske::OneShotEffect> effectInGroup(std::shared_ptr<veske::OneShotEffect> effect,
                                                               int group) {
        effect->setGroup(group);
        return effect;
    }
    // The body and head pictures of the roster entry (the defaults without one), replacing any.
    void placeImages(const Player* player);
    void kickTheBall();
    void aimAndKick(bool movedForward, bool movedBackward);
    void addJumpEffect();

    std::weak_ptr<Ball> _ball;
    std::unique_ptr<veske::EffectReceiver> _effectReceiver;
    std::shared_ptr<Hands> _hands;
    std::shared_ptr<veske::ArrowPointer> _arrow;
    platform::SpritePtr _view;
    platform::ImagePtr _headImage;
    platform::ImagePtr _bodyImage;
    platform::Connection _oneWayRule;
    // The ground bodies touched, once per begun contact; a vector, as a node per landing allocated.
    std::vector<std::uint64_t> _standingOn;
    KickAim _aim;
    bool _controlsEnabled = true;
    bool _celebrate = false;
    bool _cry = false;
    bool _running = false;
    bool _onGround = false;
    bool jumpOrdered = false;
    bool _useDelayedKick = false;
    bool _frictionSet = false;
    int _kickDelayCountdown = 0;
    int _kicksLanded = 0;
    double _headRotationDeg = 0;
};

} // namespace rinkmash
