#pragma once

#include "game/effects/BallEffectHolder.hpp"
#include "game/objects/LevelLookup.hpp"
#include "platform/app/Timer.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/state/RunState.hpp"
#include "veske/effects/EffectReceiver.hpp"
#include "veske/effects/IEffectCarrier.hpp"
#include "veske/objects/GamePhysicsObject.hpp"
#include "veske/objects/IBall.hpp"
#include "veske/objects/art/EffectPool.hpp"

#include <functional>
#include <memory>

namespace veske {
class Collectible;
}

namespace rinkmash {

class ILevel;
class VeskPlayer;

// The puck: a small bullet box the characters head, kick and carry. It spins in the air, makes the
// rink's contact sounds, collects the power-ups above the ice and passes them to a character, and
// can grow, shrink or fade for a few seconds. It lives in a match level (ILevel).
class Ball : public veske::GamePhysicsObject, public veske::IBall, public veske::IEffectCarrier {
public:
    static constexpr platform::CallbackTags BALL_CB_TYPE = 1u << 9;
    static constexpr double NORMAL_WIDTH = 26;
    static constexpr double SPIN = 0.0016;

    // Makes the puck's own power-up receiver (the game's puck rules); a plain receiver when unset.
    static constexpr platform::RunValue<std::function<std::unique_ptr<veske::EffectReceiver>(Ball&)>,
                                        struct BallEffectReceiverFactory>
        effectReceiverFactory{};

    explicit Ball(std::string name, const platform::Value& params = {});
    ~Ball() override;

    void update(double timeDelta) override;
    void destroy() override;

    void enablePhysics();
    void prepareForGame(platform::PhysVec2 pos);
    void startGame();

    void addCashBonus(int amount);
    void makeInvisible(double alpha, double duration);
    void scaleBall(double newScale, int duration);
    void resetSize();

    // Contact handling (power-ups, sounds, who touched it) is on between startGame and the next
    // prepareForGame.
    bool contactsOn() const { return _contactsOn; }
    double activeScale() const { return _activeScale; }
    double normalScale() const { return _normalScale; }
    double gravityScale() const;
    const platform::SpritePtr& graphics() const { return _graphics; }

    veske::EffectReceiver* effectReceiver() override { return _effectReceiver.get(); }
    veske::EffectHolder* effectHolder() override { return &_effectHolder; }
    BallEffectHolder& ballEffectHolder() { return _effectHolder; }

    int collisionGroup = 4;
    int collisionMask = 59;
    int sensorGroup = 4;
    int sensorMask = 59;
    int maxYVelocity = 300;
    double defaultGravMassScale = 0.45;
    std::weak_ptr<VeskPlayer> lastPlayerTouched;

protected:
    void defineBody() override;
    void createBody() override;
    void createMaterial() override;
    void createFilter() override;
    void createConstraint() override;
    void handleBeginContact(const platform::ContactEvent& contact) override;
    void handleAddedToState() override;

public:
    void addPhysics() override;

private:
    // A hard landing seldom leaves more than two bounces playing at once.
    static constexpr int BOUNCES_AHEAD = 3;
    LevelLookup _levelLookup;
    // The spark of a hard landing on the ice (layer 5), made with the match and played again.
    veske::EffectPool _bounceEffects{[] {
        auto effect = std::make_shared<veske::BounceEffect>("be");
        effect->setGroup(5);
        return effect;
    }};
    ILevel* level() const;
    void setGravityScale(double scale);
    void scaleShapes(double factor);
    void onSizeTimerComplete();
    void onInvisibleTimerComplete();
    void stopTimer(std::unique_ptr<platform::Timer>& timer);
    std::unique_ptr<platform::Timer> oneShot(double ms, void (Ball::*handler)());
    void collect(veske::Collectible& collectible);

    BallEffectHolder _effectHolder{"EH"};
    std::unique_ptr<veske::EffectReceiver> _effectReceiver;
    std::unique_ptr<platform::Timer> sizeChangeTimer;
    std::unique_ptr<platform::Timer> makeInvisibleTimer;
    platform::ImagePtr ballGraphic;
    platform::SpritePtr _graphics;
    double _activeScale = 1;
    double _normalScale = 1;
    double _bigScale = 1;
    double _gravityScale = 0.45;
    bool _contactsOn = false;
};

} // namespace rinkmash
