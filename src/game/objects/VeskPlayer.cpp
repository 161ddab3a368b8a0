/*
 * Runs a character on the ice: each update turns the buttons of its input channel into body
 * velocity, jumps and kicks, while contact callbacks handle the puck and keep track of the ground.
 * _onGround links the two, set by a landing and needed for a jump. The aim is computed afresh
 * before a kick uses it. Arms and arrow are separate objects that join the state with the
 * character and are killed with it. One test, letsThrough, decides both whether the puck collides
 * and whether its touch counts.
 */
#include "game/objects/VeskPlayer.hpp"

#include "game/assets/SoundAssets.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/objects/Ball.hpp"
#include "game/objects/ILevel.hpp"
#include "game/physx/ContactRules.hpp"
#include "game/physx/MatchPhysics.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/input/InputController.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/objects/art/OneShotEffect.hpp"
#include "veske/physics/CollisionConstants.hpp"
#include "veske/physics/FRIMPhysics.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rinkmash {

namespace {
// Radians per degree: pictures turn in radians, while the head's tilt and the puck's rotation are
// handled in degrees.
constexpr double DEG = std::numbers::pi / 180.0;

// Returns null when neither texture exists, so callers check before adding the picture. The pivot
// is half the size measured before scaling, rounded down: a width of 41 gives 20.
platform::ImagePtr centredImage(const std::string& name, const std::string& fallback) {
    auto texture = veske::AAssets::getTexture(name);
    if (!texture) {
        texture = veske::AAssets::getTexture(fallback);
    }
    if (!texture) {
        return nullptr;
    }
    auto image = std::make_shared<platform::Image>(texture);
    image->setPivot(std::floor(image->width() / 2), std::floor(image->height() / 2));
    image->setScale(VeskPlayer::PLAYER_SCALE);
    return image;
}

bool validChannel(int c) {
    return c >= platform::InputController::MIN_CHANNEL && c <= platform::InputController::MAX_CHANNEL;
}
} // namespace

// A null setup becomes a default one, so playerSetup can be used unchecked. The hands are built
// here but enter the state only in handleAddedToState.
VeskPlayer::VeskPlayer(std::string name, int minX_, int maxX_, std::shared_ptr<Ball> ball,
                       std::shared_ptr<PlayerSetup> setup, bool inverted, const platform::Value& params)
    : veske::GamePhysicsObject(std::move(name), params),
      playerSetup(setup ? std::move(setup) : std::make_shared<PlayerSetup>()), minX(minX_), maxX(maxX_),
      _ball(std::move(ball)), _view(std::make_shared<platform::Sprite>()) {
    setInverted(inverted);
    setUpdateCallEnabled(true);
    setBeginContactCallEnabled(true);
    setEndContactCallEnabled(true);
    setRegistration(platform::Registration::TopLeft);

    auto player = PlayerPresets::getPlayer(this->name());
    const std::string arms = player ? player->armTextureName() : "hand_default";
    placeImages(player.get());
    setView(_view);

    const std::string& id = this->name();
    const std::string stick = !id.empty() && id.back() == '3' ? "stick2" : "stick";
    _hands = std::make_shared<Hands>("hands", arms, stick, 5, inverted, true, PLAYER_SCALE);
    _hands->setOffset(std::make_shared<platform::Point>(platform::Point{0, 30 * PLAYER_SCALE}));
}

// Runs again on every change of graphic, so the old pictures go first. The body is added before
// the head to lie beneath it, and the current tilt is put on the new head so that it does not
// jump.
void VeskPlayer::placeImages(const Player* player) {
    for (auto* image : {&_bodyImage, &_headImage}) {
        if (*image) {
            (*image)->removeFromParent(true);
            image->reset();
        }
    }
    _bodyImage = centredImage(player ? player->bodyTextureName() : "body_default", "body_default");
    if (_bodyImage) {
        _bodyImage->setY(_bodyImage->pivotY() + HEAD_RADIUS);
        _view->addChild(_bodyImage);
    }
    _headImage = centredImage(player ? player->headTextureName() : "head_default", "head_default");
    if (_headImage) {
        _headImage->setRotation(_headRotationDeg * DEG);
        _view->addChild(_headImage);
    }
}

// An unknown id falls back to the default textures. The stick picture, picked from the name in the
// constructor, is not picked again here.
void VeskPlayer::changePlayerGraphic(const std::string& playerID) {
    setName(playerID);
    auto player = PlayerPresets::getPlayer(playerID);
    placeImages(player.get());
    _hands->setTexture(player ? player->armTextureName() : "hand_default");
}

// Covers a character that is released without destroy having run.
VeskPlayer::~VeskPlayer() {
    _oneWayRule.disconnect();
}

ILevel* VeskPlayer::levelRef() const {
    return _levelLookup.of(stateReference());
}

// Uses shared_from_this, so the character must be owned by a shared_ptr. The arms go one group
// below the character; setPlayerGroup keeps that distance later.
void VeskPlayer::handleAddedToState() {
    veske::GamePhysicsObject::handleAddedToState();
    auto self = std::static_pointer_cast<VeskPlayer>(shared_from_this());
    _arrow = std::make_shared<veske::ArrowPointer>(veske::PositionHandle(self));
    _arrow->setVisible(false);
    _arrow->setGroup(10);
    state()->add(_arrow);
    _hands->setArmsGroup(group() - 1);
    state()->add(_hands);
    _hands->setTarget(veske::PositionHandle(self));
    // Made with the match, not during its first kicks; two of a kind seldom play at once, but hits
    // come in bursts.
    _hitEffects.reserve(*state(), HIT_EFFECTS_AHEAD);
    _jumpEffects.reserve(*state(), EFFECTS_AHEAD);
    _kickEffects.reserve(*state(), EFFECTS_AHEAD);
}

void VeskPlayer::createBody() {
    veske::GamePhysicsObject::createBody();
    _bodyDef.fixedRotation = true;
    if (effectReceiverFactory) {
        _effectReceiver = effectReceiverFactory(*this);
    }
    // The factory may be absent or return null; the plain receiver fills in, because
    // createConstraint uses _effectReceiver unchecked.
    if (!_effectReceiver) {
        _effectReceiver = std::make_unique<veske::EffectReceiver>("PER");
    }
}

void VeskPlayer::createMaterial() {
    veske::GamePhysicsObject::createMaterial();
    _material = MatchPhysics::playerMaterial();
}

void VeskPlayer::createShape() {
    addShape(platform::ShapeDef::circle(static_cast<float>(HEAD_RADIUS))
                 .withMaterial(_material)
                 .withTag(HEAD_SHAPE));
    // The rectangle (-10, 25, 20 wide, 22 high) at the characters' scale.
    const float s = static_cast<float>(PLAYER_SCALE);
    // The box is placed by its centre: its top at 25 plus half its height of 22 gives 36, times
    // the scale.
    addShape(platform::ShapeDef::box(20 * s, 22 * s, {0, (25 + 11) * s})
                 .withMaterial(_material)
                 .withTag(TORSO_SHAPE));
}

void VeskPlayer::createFilter() {
    applyFilter(veske::CollisionConstants::PLAYER_GROUP, veske::CollisionConstants::PLAYER_MASK, false);
}

void VeskPlayer::createConstraint() {
    // The tag must be in the body definition before the base call; the body itself is asked for
    // only after it.
    _bodyDef.callbackTags |= ONEWAY_MOVEMENT;
    veske::GamePhysicsObject::createConstraint();
    if (auto space = physics(); space && getBody()) {
        _effectReceiver->setReceivingPhysicsBody(getBody());
        // Decided once per contact: a puck let through the back is not caught halfway.
        _oneWayRule = space->space().addPreContactRule(
            ONEWAY_MOVEMENT, Ball::BALL_CB_TYPE,
            [](const platform::PreContact& contact) {
                auto* player = dynamic_cast<VeskPlayer*>(PhysicsObject::objectOf(&contact.self()));
                // True keeps the contact, so anything that is not a VeskPlayer collides as usual.
                if (player == nullptr) {
                    return true;
                }
                return player->handlePreContact(contact);
            },
            true);
    }
}

// Turns the sense round: the rule expects true for a collision, letsThrough gives true for a pass.
bool VeskPlayer::handlePreContact(const platform::PreContact& contact) {
    return !letsThrough(contact.normal(), contact.other().position().y);
}

bool VeskPlayer::letsThrough(platform::PhysVec2 normalToPuck, double puckY) const {
    return ContactRules::passesThroughBack(facingRight(), normalToPuck, puckY, position().y);
}

void VeskPlayer::handleBeginContact(const platform::ContactEvent& contact) {
    if (contact.sensor) {
        return;
    }
    auto* other = otherObject(contact);
    if (auto* ball = dynamic_cast<Ball*>(other)) {
        // A puck passing through the back is no touch (the space may still report the pair).
        if (letsThrough(contact.normal, ball->y())) {
            return;
        }
        // Effects carried by the puck pass to the character it touches and are then taken off the
        // puck, so the next one touched does not get them too.
        if (auto* holder = ball->effectHolder()) {
            holder->applyEffects(_effectReceiver.get());
            holder->removeEffects();
        }
        if (contact.selfShapeTag == HEAD_SHAPE && ball->body() != nullptr) {
            const auto impulse = ContactRules::headerImpulse(contact.normal, playerSetup->headBounceStrength,
                                                             bounceBoostModifier, _onGround);
            ball->body()->applyLinearImpulseToCenter(MatchPhysics::impulseToSpace(impulse));
            // Measured after the impulse, so only a header that leaves the puck faster than 100
            // shows the hit and nods the head. The 6 degrees fade by 5% per update, to about 2.9
            // after 14.
            if (ball->body()->linearVelocity().length() > 100) {
                if (contact.pointCount > 0 && state() != nullptr) {
                    _hitEffects.play(*state(), contact.points[0].x, contact.points[0].y);
                }
                _headRotationDeg = 6;
            }
        }
        // Leaving here keeps the puck out of _standingOn: landing on it does not allow a jump.
        return;
    }
    if (ContactRules::isGround(contact.normal) && contact.other != nullptr) {
        // One entry per landing contact, duplicates included. Sliding from floor A to B may give
        // A, then A and B, then B; the list never empties, so the character stays on the ground.
        _standingOn.push_back(contact.other->id());
        _onGround = true;
        if (auto* b = body()) {
            b->setLinearVelocity({b->linearVelocity().x, 0});
        }
    }
}

void VeskPlayer::handleEndContact(const platform::ContactEvent& contact) {
    if (contact.other == nullptr) {
        return;
    }
    auto it = std::find(_standingOn.begin(), _standingOn.end(), contact.other->id());
    if (it != _standingOn.end()) {
        // Erases a single entry, so a body entered twice still carries the character until its
        // second contact ends.
        _standingOn.erase(it);
        if (_standingOn.empty()) {
            _onGround = false;
        }
    }
}

void VeskPlayer::setUpKeyboardControls(bool enabled, int channel) {
    inputChannel = channel;
    _controlsEnabled = enabled;
}

// The hopping itself happens in update, and only while the controls are off; switching the flag
// off puts the hands back to their normal pose.
void VeskPlayer::setCelebrate(bool value) {
    _celebrate = value;
    if (_hands) {
        value ? _hands->animationCelebrate() : _hands->reset();
    }
}

void VeskPlayer::setCry(bool value) {
    _cry = value;
    if (_hands) {
        value ? _hands->setCryPreset() : _hands->reset();
    }
}

void VeskPlayer::setPlayerGroup(int g) {
    setGroup(g);
    if (_hands) {
        _hands->setArmsGroup(g - 1);
    }
}

// Also switches the controls on, whatever setUpKeyboardControls last chose. The signal goes out
// last, so listeners find the neutral values already in place.
void VeskPlayer::turnOffAllPowerUps() {
    kickEnabled = true;
    jumpEnabled = true;
    isFrozen = false;
    isInBubbleGum = false;
    switchedControls = false;
    kickStrengthModifier = 1;
    bounceBoostModifier = 1;
    jumpBoost = 1;
    movementModifier = 1;
    if (_hands) {
        _hands->stiff = false;
        _hands->animationEnabled = true;
    }
    _controlsEnabled = true;
    onTurnOffAllPowerUps.dispatch(*this);
}

void VeskPlayer::addJumpEffect() {
    if (state() == nullptr) {
        return;
    }
    _jumpEffects.play(*state(), x(), y() + 23);
}

void VeskPlayer::update(double timeDelta) {
    veske::GamePhysicsObject::update(timeDelta);
    _headRotationDeg *= 0.95;
    auto* b = body();
    // Replaces the vertical speed alone and does nothing without a body. Negative is upwards.
    auto setVy = [b](double vy) {
        if (b != nullptr) {
            b->setLinearVelocity({b->linearVelocity().x, static_cast<float>(vy)});
        }
    };
    if (!_controlsEnabled || !validChannel(inputChannel)) {
        if (_arrow) {
            _arrow->setVisible(false);
        }
        // Clearing _onGround makes this one hop per landing. The crying head drops to -6 degrees
        // and eases back; after 35 updates it is above -1 and drops again.
        if (_celebrate && _onGround) {
            addJumpEffect();
            setVy(-playerSetup->jumpHeight * jumpBoost);
            _onGround = false;
        } else if (_cry && _headRotationDeg > -1) {
            _headRotationDeg = -6;
        }
        // An order given while the controls are off is dropped, so it cannot fire when they
        // return.
        jumpOrdered = false;
        if (_headImage) {
            _headImage->setRotation(_headRotationDeg * DEG);
        }
        return;
    }
    auto& input = platform::Engine::instance()->input();
    const int ch = inputChannel;
    const double accel = playerSetup->strideAcceleration * movementModifier;
    // Strides add to the present speed; the limit comes at the end of update. Holding both buttons
    // cancels the push but still counts as moving, both forward and backward.
    double vx = b != nullptr ? b->linearVelocity().x : 0;
    bool moved = false;
    bool movedRight = false;
    bool movedLeft = false;
    if (input.isDown(platform::InputController::RIGHT, ch)) {
        // The slide sounds only on the first frame of a press against the facing direction, not
        // for as long as the button is held.
        if (input.framesHeld(platform::InputController::RIGHT, ch) == 1 && !facingRight()) {
            playSound(SoundAssets::Hockey_slide, 0.8f);
        }
        vx += switchedControls ? -accel : accel;
        (switchedControls ? movedLeft : movedRight) = true;
        moved = true;
    }
    if (input.isDown(platform::InputController::LEFT, ch)) {
        if (input.framesHeld(platform::InputController::LEFT, ch) == 1 && facingRight()) {
            playSound(SoundAssets::Hockey_slide, 0.8f);
        }
        vx += switchedControls ? accel : -accel;
        (switchedControls ? movedRight : movedLeft) = true;
        moved = true;
    }
    if (b != nullptr) {
        b->setLinearVelocity({static_cast<float>(vx), b->linearVelocity().y});
    }
    if (moved && !_running) {
        _hands->setWalkingAnimation(true);
        _running = true;
        // Written at the first stride that finds a body, then left alone.
        if (!_frictionSet && b != nullptr) {
            // One friction per shape in the engine: the dynamic one.
            b->setFriction(static_cast<float>(playerSetup->movDynamicFriction));
            _frictionSet = true;
        }
    } else if (!moved && _running) {
        _hands->setWalkingAnimation(false);
        _running = false;
    }
    if (input.isDown(platform::InputController::JUMP, ch)) {
        // Renewed on each frame the button is down, so holding it jumps again at every landing.
        jumpOrdered = true;
    }
    const bool forward = facingRight() ? movedRight : movedLeft;
    const bool backward = facingRight() ? movedLeft : movedRight;
    if (kickEnabled) {
        // Both branches take one off the countdown per update, so the kick delay also runs out
        // while kicking is disabled.
        aimAndKick(forward, backward);
    } else if (_kickDelayCountdown > 0) {
        --_kickDelayCountdown;
    }
    // While the flag is set, each update lifts the character at 40% of its jump speed and drives
    // it forward at 30. A jump below overrides the lift, and the speed limit still applies.
    if (farting) {
        setVy(-playerSetup->jumpHeight * 0.4);
        if (b != nullptr) {
            b->setLinearVelocity({facingRight() ? 30.0f : -30.0f, b->linearVelocity().y});
        }
    }
    if (_onGround && jumpOrdered && jumpEnabled) {
        addJumpEffect();
        setVy(-playerSetup->jumpHeight * jumpBoost);
        // Cleared at once rather than at the end of the contact, so the next frame cannot jump
        // again.
        _onGround = false;
        playSound(SoundAssets::Jump);
    }
    jumpOrdered = false;
    if (b != nullptr) {
        // The modifier scales both stride and limit: a maximum of 100 at 0.5 gives 50 either way.
        // It must not be negative, since clamp needs its lower bound first.
        const float cap = static_cast<float>(playerSetup->strideMaxVelocity * movementModifier);
        auto v = b->linearVelocity();
        v.x = std::clamp(v.x, -cap, cap);
        // Stops outward movement only. With minX at 0, a character at 0.5 moving at -20 is set to
        // 1 and halted, while one moving at +20 walks away freely.
        if (x() <= minX + 1 && v.x <= 0) {
            setX(minX + 1);
            v.x = 0;
        } else if (x() >= maxX - 1 && v.x >= 0) {
            setX(maxX - 1);
            v.x = 0;
        }
        b->setLinearVelocity(v);
    }
    if (_headImage) {
        _headImage->setRotation(_headRotationDeg * DEG);
    }
}

void VeskPlayer::aimAndKick(bool forward, bool backward) {
    auto ball = _ball.lock();
    auto& input = platform::Engine::instance()->input();
    KickAim::Input in;
    in.playerX = x();
    in.playerY = y();
    if (ball) {
        in.puckX = ball->x();
        in.puckY = ball->y();
    }
    in.facingRight = facingRight();
    in.movedForward = forward;
    in.movedBackward = backward;
    in.kickStrengthModifier = kickStrengthModifier;
    // Computed on every call, not just for a kick, because the arrow shows it and a delayed kick
    // needs the puck's present place.
    _aim = ball ? KickAim::compute(*playerSetup, in) : KickAim{};
    if (_arrow) {
        _arrow->setVisible(_aim.inRange);
        if (_aim.inRange) {
            _arrow->arrowView()->setRotation(_aim.angle);
            _arrow->arrowView()->setScale(_aim.strengthFactor);
        }
    }
    if (_kickDelayCountdown > 0) {
        --_kickDelayCountdown;
    }
    if (_kickDelayCountdown == 0) {
        // Only a fresh press counts, and one made during the delay is ignored. The swing and the
        // delay follow even when the puck is out of reach.
        if (input.justBegan(platform::InputController::KICK, inputChannel)) {
            if (state() != nullptr) {
                const double s = facingRight() ? 1 : -1;
                // The spawn offset is mirrored with the facing direction; a positive x lies behind
                // the character.
                _kickEffects.play(*state(), x() - s * playerSetup->kickEffectSpawn.x,
                                  y() + playerSetup->kickEffectSpawn.y, facingRight());
            }
            playSound(SoundAssets::Kick, 1.3f);
            _hands->swing();
            if (_aim.inRange) {
                kickTheBall();
            } else {
                _useDelayedKick = true;
            }
            _kickDelayCountdown = playerSetup->kickDelay;
        }
    } else if (_useDelayedKick && _aim.inRange && _kickDelayCountdown > playerSetup->kickDelay - 10) {
        kickTheBall();
        _useDelayedKick = false;
    }
}

// Relies on the aim that aimAndKick has just stored. The puck's velocity is replaced, not added
// to, its spin is stopped and it is turned to the line of the shot.
void VeskPlayer::kickTheBall() {
    auto ball = _ball.lock();
    if (!ball || ball->body() == nullptr) {
        return;
    }
    ball->enablePhysics();
    ball->setVelocity({static_cast<float>(_aim.resultX), static_cast<float>(_aim.resultY)});
    ball->lastPlayerTouched = std::static_pointer_cast<VeskPlayer>(shared_from_this());
    ball->body()->setAngularVelocity(0);
    ball->setRotation(_aim.angle / DEG);
    ball->setY(ball->y() - 5);
    ++_kicksLanded;
    if (state() != nullptr) {
        // Puts the effect on the rim opposite the shot: at angle 0, with the puck at x = 200 and a
        // radius of 10, it plays at 190.
        const double r = ball->width() * ball->activeScale() / 2;
        _hitEffects.play(*state(), ball->x() - std::cos(_aim.angle) * r,
                         ball->y() - std::sin(_aim.angle) * r);
    }
    playSound(SoundAssets::Ball_Kick, 2.0f);
}

// The contact rule goes first, so no contact asks a half-dismantled character. Hands and arrow
// belong to the state as well, hence the kill flag before the pointer is dropped. update and
// changePlayerGraphic need _hands, so neither may run after this.
void VeskPlayer::destroy() {
    _oneWayRule.disconnect();
    _hitEffects.clear();
    _jumpEffects.clear();
    _kickEffects.clear();
    if (_arrow) {
        _arrow->setKill(true);
        _arrow.reset();
    }
    if (_hands) {
        _hands->setKill(true);
        _hands.reset();
    }
    if (_effectReceiver) {
        _effectReceiver->destroy();
    }
    onTurnOffAllPowerUps.removeAll();
    if (_view) {
        _view->dispose();
    }
    _headImage.reset();
    _bodyImage.reset();
    veske::GamePhysicsObject::destroy();
}

} // namespace rinkmash
