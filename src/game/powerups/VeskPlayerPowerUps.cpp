/*
 * Applies the power-up states to a real character: the body writes its flags and factors, draws
 * the overlay and runs the fart cloud, and the receiver ties rules, states and body together. An
 * effect goes through the rules to the states, which call the body at the start and again when
 * their timer ends. Overlay and fart point are made on first use and then reused. destroy() has to
 * stop the timers while the character still exists, since the body holds a plain reference to it.
 */
#include "game/powerups/VeskPlayerPowerUps.hpp"

#include "game/effects/EffectType.hpp"
#include "game/objects/ILevel.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/powerups/FartPoint.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/objects/art/ArtOverlay.hpp"

#include <cmath>

namespace rinkmash {

namespace {

// Null without a level; the states then run on the app's queue.
platform::TimerQueue* timersOf(VeskPlayer& player) {
    ILevel* level = player.levelRef();
    return level ? level->timerQueue() : nullptr;
}

PowerUpRules::Context contextOf(VeskPlayer& player) {
    ILevel* level = player.levelRef();
    if (level == nullptr) {
        return {};
    }
    // The computer is told by identity with the level's player_1. The flag is filled in outside
    // cup matches too, where the rules ignore it.
    return {level->isCupMatch(), level->player_1().get() == &player};
}

} // namespace

VeskPlayerBody::VeskPlayerBody(VeskPlayer& player) : _player(player) {}

VeskPlayerBody::~VeskPlayerBody() = default;

void VeskPlayerBody::setKickStrengthModifier(double v) {
    _player.kickStrengthModifier = v;
}
void VeskPlayerBody::setBounceBoostModifier(double v) {
    _player.bounceBoostModifier = v;
}
void VeskPlayerBody::setSwitchedControls(bool v) {
    _player.switchedControls = v;
}
void VeskPlayerBody::setFarting(bool v) {
    _player.farting = v;
}
void VeskPlayerBody::setMovementModifier(double v) {
    _player.movementModifier = v;
}
void VeskPlayerBody::setJumpBoost(double v) {
    _player.jumpBoost = v;
}
void VeskPlayerBody::setKickEnabled(bool v) {
    _player.kickEnabled = v;
}
void VeskPlayerBody::setJumpEnabled(bool v) {
    _player.jumpEnabled = v;
}
void VeskPlayerBody::setControlsEnabled(bool v) {
    _player.setControlsEnabled(v);
}
void VeskPlayerBody::setFrozen(bool v) {
    _player.isFrozen = v;
}
void VeskPlayerBody::setInBubbleGum(bool v) {
    _player.isInBubbleGum = v;
}

void VeskPlayerBody::setArmsStiff(bool v) {
    if (_player.hands()) {
        _player.hands()->stiff = v;
    }
}

void VeskPlayerBody::setArmsAnimationEnabled(bool v) {
    if (_player.hands()) {
        _player.hands()->animationEnabled = v;
    }
}

void VeskPlayerBody::playSound(const std::string& name) {
    _player.playSound(name);
}

// Does nothing once the overlay exists, or while the character has no state or is destroyed; the
// next look tries again. shared_from_this() below needs a character already owned by a shared
// pointer, so this cannot run from the character's constructor.
void VeskPlayerBody::buildOverlay() {
    if (_overlay || _player.state() == nullptr || _player.destroyed()) {
        return;
    }
    // The sprite's origin sits on the character's position (the centre of its head): the picture
    // is centred on it and the icon stands above it, its bottom edge ICON_GAP above the centre.
    // Each keeps its pivot when its texture changes, so every picture and icon lands the same way.
    auto graphic = std::make_shared<platform::Sprite>();
    // Slime only gives the images their first texture; applyLook() swaps in the wanted ones. If a
    // texture is missing here, that image is never made and applyLook() skips it.
    if (auto t = veske::AAssets::getTexture(PlayerPowerUps::SLIME_PICTURE)) {
        _picture = std::make_shared<platform::Image>(t);
        _picture->setPivot(std::floor(_picture->width() / 2), std::floor(_picture->height() / 2));
        _picture->setScale(PICTURE_SCALE);
        graphic->addChild(_picture);
    }
    if (auto t = EffectType::getPowerUpTexture(EffectType::SLIME)) {
        _icon = std::make_shared<platform::Image>(t);
        _icon->setPivot(std::floor(_icon->width() / 2), _icon->height());
        _icon->setY(-ICON_GAP);
        graphic->addChild(_icon);
    }
    auto self = std::static_pointer_cast<VeskPlayer>(_player.shared_from_this());
    // Not centred: the sprite is drawn as laid out above, around its own origin.
    _overlay =
        std::make_shared<veske::ArtOverlay>("powerUpOverlay", veske::PositionHandle(self), graphic, false);
    _overlay->setGroup(_player.group() + 1);
    _overlay->setVisible(false);
    _overlay->setEnabled(false);
    _player.state()->add(_overlay);
}

void VeskPlayerBody::applyLook(const PowerUpLook& look) {
    buildOverlay();
    if (!_overlay) {
        return;
    }
    if (_picture) {
        // A missing texture keeps the previous picture. The pivot follows the new size: a 91 x 60
        // texture gets the pivot 45, 30 and stays centred.
        if (auto t = veske::AAssets::getTexture(look.picture)) {
            _picture->setTexture(t);
            _picture->readjustSize();
            _picture->setPivot(std::floor(t->width() / 2), std::floor(t->height() / 2));
        }
        _picture->setVisible(look.pictureVisible);
    }
    if (_icon && look.icon) {
        if (auto t = EffectType::getPowerUpTexture(*look.icon)) {
            _icon->setTexture(t);
            _icon->readjustSize();
            _icon->setPivot(std::floor(t->width() / 2), t->height());
        }
    }
    _overlay->setVisible(look.shown);
    _overlay->setEnabled(look.shown);
}

void VeskPlayerBody::setFartEmission(bool on) {
    ILevel* level = _player.levelRef();
    if (level == nullptr || _player.destroyed()) {
        return;
    }
    if (on && !_fartPoint && _player.state() != nullptr) {
        _fartPoint =
            std::make_shared<FartPoint>(std::static_pointer_cast<VeskPlayer>(_player.shared_from_this()));
        _player.state()->add(_fartPoint);
    }
    // An off call is passed on only from a character whose cloud is on, so ending an idle fart
    // does not reach the level's cloud, nor does a repeated off.
    if (!_fartPoint || (!on && !_emitting)) {
        return;
    }
    if (on) {
        // Needed for a reused point: its own update() leaves it in place while no fart runs.
        _fartPoint->follow();
    }
    _emitting = on;
    level->setFartState(veske::PositionHandle(_fartPoint), on);
}

// The states keep a reference to the body and take the level's queue once, here.
VeskPlayerPowerUpParts::VeskPlayerPowerUpParts(VeskPlayer& player)
    : body(player), states(body, timersOf(player)) {}

// The context lambda looks up the level at each effect. The turn-off handler captures this, so
// destroy() has to disconnect it.
VeskPlayerEffectReceiver::VeskPlayerEffectReceiver(VeskPlayer& player, PowerUpServices services)
    : VeskPlayerPowerUpParts(player), PlayerEffectReceiver(
                                          "ER", nullptr, VeskPlayerPowerUpParts::states,
                                          [&player] { return contextOf(player); }, std::move(services)) {
    _turnOff = player.onTurnOffAllPowerUps.add(
        [this](VeskPlayer&) { VeskPlayerPowerUpParts::states.turnOffAllPowerUps(); });
}

void VeskPlayerEffectReceiver::destroy() {
    // The character is going: no state may end (or touch the level) after this.
    VeskPlayerPowerUpParts::states.stopTimers();
    _turnOff.disconnect();
    PlayerEffectReceiver::destroy();
}

} // namespace rinkmash
