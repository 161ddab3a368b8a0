/*
 * The puck of a match: a physics body with a picture, whose contacts make sounds, collect pick-ups
 * and record the last player to touch it. addPhysics() builds the body and brings it to playing
 * size; prepareForGame() parks it without gravity and with contact handling off, startGame() turns
 * the handling on, and a player's touch then brings gravity back. _activeScale records the scale
 * the body's shapes have at the moment, and each change of size works from it. Timed effects end
 * through one-shot timers owned by the ball.
 */
#include "game/objects/Ball.hpp"

#include "game/assets/SoundAssets.hpp"
#include "game/objects/ILevel.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/physx/MatchPhysics.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/objects/art/OneShotEffect.hpp"
#include "veske/objects/interactive/Collectible.hpp"
#include "veske/objects/obstacles/IObstacle.hpp"
#include "veske/objects/rink/Branka.hpp"
#include "veske/objects/rink/Terrain.hpp"

#include <algorithm>
#include <cmath>

namespace rinkmash {

namespace {
// The size of a stand-in puck when the package has no picture of it.
constexpr double PLACEHOLDER_WIDTH = 18;
constexpr double PLACEHOLDER_HEIGHT = 17;

// The puck's picture, or a placeholder of the puck's size: a player must still see the puck.
platform::TexturePtr puckTexture() {
    return veske::AAssets::getTextureOrPlaceholder("puck", PLACEHOLDER_WIDTH, PLACEHOLDER_HEIGHT);
}

// The base class needs the size before any member of Ball exists, hence a free function. The
// picture's size replaces a width or height that the caller passed.
platform::Value withPictureSize(const platform::Value& params, const platform::TexturePtr& texture) {
    platform::Value bag = params.isObject() ? params : platform::Value::object();
    bag.set("width", texture ? texture->width() : PLACEHOLDER_WIDTH);
    bag.set("height", texture ? texture->height() : PLACEHOLDER_HEIGHT);
    return bag;
}
} // namespace

Ball::Ball(std::string name, const platform::Value& params)
    : veske::GamePhysicsObject(std::move(name), withPictureSize(params, puckTexture())),
      _graphics(std::make_shared<platform::Sprite>()) {
    setUpdateCallEnabled(true);
    setRegistration(platform::Registration::TopLeft);
    // Scales the picture to NORMAL_WIDTH: one twice that wide gets a scale of 0.5.
    _normalScale = NORMAL_WIDTH / width();
    _bigScale = 1;
    if (auto texture = puckTexture()) {
        ballGraphic = std::make_shared<platform::Image>(texture);
        ballGraphic->setPivot(std::floor(ballGraphic->width() / 2), std::floor(ballGraphic->height() / 2));
        _graphics->addChild(ballGraphic);
    }
    setView(_graphics);
}

Ball::~Ball() = default;

ILevel* Ball::level() const {
    return _levelLookup.of(stateReference());
}

void Ball::defineBody() {
    _bodyType = platform::BodyType::Dynamic;
}

void Ball::createBody() {
    veske::GamePhysicsObject::createBody();
    // A kick moves it up to about 80 px a step: without continuous collision it would pass heads.
    _bodyDef.bullet = true;
    _bodyDef.gravityScale = static_cast<float>(_gravityScale);
    // A factory that is unset or returns null leaves the plain receiver, so there is one for
    // createConstraint() to link with the body.
    if (effectReceiverFactory) {
        _effectReceiver = effectReceiverFactory(*this);
    }
    if (!_effectReceiver) {
        _effectReceiver = std::make_unique<veske::EffectReceiver>("ER");
    }
}

void Ball::createMaterial() {
    veske::GamePhysicsObject::createMaterial();
    _material = MatchPhysics::puckMaterial();
}

void Ball::createFilter() {
    applyFilter(static_cast<std::uint32_t>(collisionGroup), static_cast<std::uint32_t>(collisionMask), false);
}

void Ball::createConstraint() {
    _bodyDef.callbackTags |= BALL_CB_TYPE;
    veske::GamePhysicsObject::createConstraint();
    if (_effectReceiver && getBody()) {
        _effectReceiver->setReceivingPhysicsBody(getBody());
    }
}

// Does nothing for a ball that already has a body. A new body's shapes have the picture's full
// size, so _activeScale is put to _bigScale (1) before onSizeTimerComplete() works out the change
// to normal size from it.
void Ball::addPhysics() {
    if (body() != nullptr) {
        return;
    }
    veske::GamePhysicsObject::addPhysics();
    setBeginContactCallEnabled(true);
    _activeScale = _bigScale;
    onSizeTimerComplete();
}

double Ball::gravityScale() const {
    return body() ? body()->gravityScale() : _gravityScale;
}

// Remembered even without a body: createBody() puts it into the definition of the next one.
void Ball::setGravityScale(double scale) {
    _gravityScale = scale;
    if (auto* b = body()) {
        b->setGravityScale(static_cast<float>(scale));
    }
}

// Multiplies the shapes as they are now, so factors build up over calls; the caller has to divide
// the old scale out and keep _activeScale in step.
void Ball::scaleShapes(double factor) {
    auto* b = body();
    if (b == nullptr || factor == 1.0) {
        return;
    }
    std::vector<platform::ShapeDef> shapes;
    for (const auto& s : b->shapes()) {
        shapes.push_back(s.scaled(static_cast<float>(factor)));
    }
    b->setShapes(std::move(shapes));
}

void Ball::update(double timeDelta) {
    veske::GamePhysicsObject::update(timeDelta);
    auto* lvl = level();
    auto* b = body();
    // y grows downwards, so this is the puck in the air: with a floor at 400 it spins while y is
    // below 390. The impulse follows the horizontal speed and its direction.
    if (lvl != nullptr && b != nullptr && y() < lvl->floorY() - 10) {
        const float vx = b->linearVelocity().x;
        b->applyAngularImpulse(MatchPhysics::angularImpulseToSpace(static_cast<float>(SPIN) * vx));
    }
}

void Ball::enablePhysics() {
    setGravityScale(defaultGravMassScale);
}

void Ball::handleBeginContact(const platform::ContactEvent& contact) {
    if (!_contactsOn) {
        return;
    }
    auto* other = otherObject(contact);
    auto* b = body();
    const double speed = b ? b->linearVelocity().length() : 0;
    // Speed 150 gives volume 1, and from 300 on it stays at 2.
    const float volume = static_cast<float>(std::min(speed / 150.0, 2.0));
    if (auto* player = dynamic_cast<VeskPlayer*>(other)) {
        // Returning here leaves gravity, the last toucher and the speed as they are; the puck
        // counts as not touched.
        if (player->letsThrough(-contact.normal, y())) {
            return;
        }
        enablePhysics();
        lastPlayerTouched = std::static_pointer_cast<VeskPlayer>(player->shared_from_this());
    } else if (dynamic_cast<veske::Terrain*>(other) != nullptr) {
        if (b != nullptr && std::abs(b->linearVelocity().y) > 120 && contact.pointCount > 0 &&
            state() != nullptr) {
            _bounceEffects.play(*state(), contact.points[0].x, contact.points[0].y);
        }
        playSound(SoundAssets::Ball_Hit, volume);
    } else if (auto* collectible = dynamic_cast<veske::Collectible*>(other)) {
        collect(*collectible);
    } else if (dynamic_cast<veske::Branka*>(other) != nullptr ||
               dynamic_cast<veske::IObstacle*>(other) != nullptr) {
        playSound(SoundAssets::Cross_Bar_Hit, volume);
    } else {
        playSound(SoundAssets::Ball_Hit, volume);
    }
    // Contacts come after the step, so the cap holds for the next step whatever the impulse was.
    if (b != nullptr && b->linearVelocity().y < -maxYVelocity) {
        b->setLinearVelocity({b->linearVelocity().x, static_cast<float>(-maxYVelocity)});
    }
}

void Ball::collect(veske::Collectible& collectible) {
    if (collectible.collected()) {
        return;
    }
    collectible.onCollected(this);
    if (_effectHolder.effects().empty()) {
        return;
    }
    auto* lvl = level();
    auto last = lastPlayerTouched.lock();
    // When nobody has touched the puck yet, the effects go to no one and are removed below. Only
    // player 2's pick-ups enter the statistics, as in addCashBonus().
    if (last && lvl != nullptr) {
        auto p1 = lvl->player_1();
        auto p2 = lvl->player_2();
        auto opponent = last == p1 ? p2 : p1;
        if (last == p2) {
            if (auto stats = veske::Game::statsAs<GameStats>()) {
                ++stats->cupStats()->data()->perMatch_powerUpsCollected;
            }
        }
        _effectHolder.passToPlayers(last->effectReceiver(), opponent ? opponent->effectReceiver() : nullptr,
                                    [&](veske::EffectReceiver& target) {
                                        if (opponent && &target == opponent->effectReceiver()) {
                                            opponent->turnOffAllPowerUps();
                                        } else {
                                            last->turnOffAllPowerUps();
                                        }
                                    });
    }
    _effectHolder.removeEffects();
}

// Pays player 2 alone, two coins per unit: an amount of 5 adds 10. The pick-up is counted here
// because collect() counts only those that leave effects in the holder.
void Ball::addCashBonus(int amount) {
    auto* lvl = level();
    auto last = lastPlayerTouched.lock();
    if (lvl == nullptr || !last || last != lvl->player_2()) {
        return;
    }
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        ++stats->cupStats()->data()->perMatch_powerUpsCollected;
        stats->setCurrency_Coin(stats->currency_Coin() + amount * 2);
    }
    playSound(SoundAssets::Effect_Cash);
}

// The handler holds a bare this, so the timer must not outlive the ball: the ball owns it and
// destroy() stops it.
std::unique_ptr<platform::Timer> Ball::oneShot(double ms, void (Ball::*handler)()) {
    auto* lvl = level();
    auto timer = std::make_unique<platform::Timer>(ms, 1, lvl ? lvl->timerQueue() : nullptr);
    timer->onTimerComplete.add([this, handler] { (this->*handler)(); });
    timer->start();
    return timer;
}

void Ball::stopTimer(std::unique_ptr<platform::Timer>& timer) {
    if (timer) {
        timer->stop();
        timer.reset();
    }
}

// A second effect replaces the first one's timer, so its full time runs from now and the two are
// not added.
void Ball::makeInvisible(double alpha, double duration) {
    stopTimer(makeInvisibleTimer);
    makeInvisibleTimer = oneShot(duration * 1000, &Ball::onInvisibleTimerComplete);
    _graphics->setAlpha(alpha);
    playSound(SoundAssets::Effect_Invisible);
}

void Ball::onInvisibleTimerComplete() {
    // Dropped after the call that fired it has finished.
    if (makeInvisibleTimer) {
        makeInvisibleTimer->stop();
    }
    _graphics->setAlpha(0.999);
}

// Divides out the old scale before applying the new: from 0.5 to 2 the shapes grow by 2, then by 2
// again, ending at twice the picture's size. The old timer is stopped first, or it would end the
// new effect early. The duration is in seconds.
void Ball::scaleBall(double newScale, int duration) {
    stopTimer(sizeChangeTimer);
    scaleShapes(1.0 / _activeScale);
    sizeChangeTimer = oneShot(duration * 1000.0, &Ball::onSizeTimerComplete);
    _activeScale = newScale;
    scaleShapes(newScale);
    _graphics->setScale(newScale);
    setGravityScale(newScale < 1.5 ? 0.5 : 1.4);
    playSound(SoundAssets::Effect_Small_Ball);
}

// Ends a size effect, and also serves as the reset when no timer runs. At normal size already, the
// factor is 1 and the shapes are left alone.
void Ball::onSizeTimerComplete() {
    setGravityScale(0.45);
    scaleShapes(_normalScale / _activeScale);
    _activeScale = _normalScale;
    if (sizeChangeTimer) {
        sizeChangeTimer->stop();
    }
    _graphics->setScale(_normalScale);
}

void Ball::resetSize() {
    stopTimer(sizeChangeTimer);
    onSizeTimerComplete();
}

void Ball::prepareForGame(platform::PhysVec2 pos) {
    stopTimer(makeInvisibleTimer);
    onInvisibleTimerComplete();
    stopTimer(sizeChangeTimer);
    onSizeTimerComplete();
    lastPlayerTouched.reset();
    _contactsOn = false;
    if (auto* b = body()) {
        b->setLinearVelocity({0, 0});
        b->setAngularVelocity(0);
    }
    setRotation(0);
    // Has to follow onSizeTimerComplete(), which sets 0.45. At 0 the puck hangs at pos until a
    // player's touch calls enablePhysics().
    setGravityScale(0);
    setPosition(pos.x, pos.y);
}

void Ball::startGame() {
    _effectHolder.removeEffects();
    if (auto* b = body()) {
        b->setFilter(platform::Filter::of(static_cast<std::uint32_t>(collisionGroup),
                                          static_cast<std::uint32_t>(collisionMask)));
    }
    _contactsOn = true;
}

void Ball::handleAddedToState() {
    veske::GamePhysicsObject::handleAddedToState();
    _bounceEffects.reserve(*state(), BOUNCES_AHEAD);
}

void Ball::destroy() {
    _bounceEffects.clear();
    // Timers stop before the graphics are disposed, since their handlers change the alpha and
    // scale.
    stopTimer(sizeChangeTimer);
    stopTimer(makeInvisibleTimer);
    _effectHolder.removeEffects();
    if (_effectReceiver) {
        _effectReceiver->destroy();
    }
    if (_graphics) {
        _graphics->dispose();
    }
    veske::GamePhysicsObject::destroy();
}

} // namespace rinkmash
