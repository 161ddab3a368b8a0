/*
 * Turns two arm sprites a step per update toward angles chosen by the pose methods, which mostly
 * just set flags. update() reads those flags in a fixed order: stiff first, then disabled or both
 * hands idle, then swinging, then crying, else rest. Once the arms have turned, placeStick() works
 * out where the holder point has gone and moves the stick there, because the stick is a separate
 * object of the state and not a child of the hand. Arm angles are radians, but the stick is turned
 * in degrees.
 */
#include "game/objects/Hands.hpp"

#include "platform/framework/State.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace rinkmash {

namespace {
constexpr double DEG = std::numbers::pi / 180.0;

platform::ImagePtr armImage(const std::string& textureName) {
    auto texture = veske::AAssets::getTexture(textureName);
    if (!texture) {
        return nullptr;
    }
    auto image = std::make_shared<platform::Image>(texture);
    image->setPivot(std::floor(image->width() / 2), std::floor(image->height() / 2));
    return image;
}
} // namespace

Hands::Hands(std::string name, const std::string& textureName, const std::string& stickTextureName,
             int xOffset, bool inverted, bool showStick, double scale, const platform::Value& params)
    : veske::ArtFollower(std::move(name), params), hand1(std::make_shared<platform::Sprite>()),
      hand2(std::make_shared<platform::Sprite>()), isInverted(inverted),
      _view(std::make_shared<platform::Sprite>()), _holder(std::make_shared<platform::Quad>(5, 5, 0)) {
    setRegistration(platform::Registration::TopLeft);
    hand1Image = armImage(textureName);
    hand2Image = armImage(textureName);
    if (hand1Image) {
        hand1Image->setScaleX(scale);
        hand1Image->setScaleY(scale);
        hand1Image->setX(-xOffset * scale);
        hand1->addChild(hand1Image);
    }
    if (hand2Image) {
        hand2Image->setScaleX(-scale);
        hand2Image->setScaleY(scale);
        hand2Image->setX(xOffset * scale);
        hand2->addChild(hand2Image);
    }
    _view->addChild(hand1);
    _view->addChild(hand2);
    _holder->setAlpha(0);
    _holder->setVisible(false);
    if (isInverted) {
        _holder->setX((-20 - xOffset) * scale);
        hand1->addChild(_holder);
    } else {
        _holder->setX(20 * scale);
        hand2->addChild(_holder);
    }
    if (showStick) {
        _stick = std::make_shared<Stick>("stick2", stickTextureName);
        _stick->setInverted(isInverted);
        if (_stick->image) {
            _stick->image->setScaleX(scale);
            _stick->image->setScaleY(scale);
        }
    }
    setView(_view);
}

void Hands::setStickFlipped(bool flipped) {
    // Taking the absolute value first makes repeated calls stable: a scale of 0.8 flipped twice
    // stays -0.8, and unflipping gives 0.8 again.
    if (_stick && _stick->image) {
        const double sx = std::abs(_stick->image->scaleX());
        _stick->image->setScaleX(flipped ? -sx : sx);
    }
}

void Hands::handleAddedToState() {
    if (_stick && state() != nullptr) {
        _stick->setGroup(group() + 2);
        state()->add(_stick);
    }
}

void Hands::update(double timeDelta) {
    veske::ArtFollower::update(timeDelta);
    if (stiff) {
        hand1->setRotation(0);
        hand2->setRotation(0);
        placeStick();
        return;
    }
    // Returning here skips placeStick() as well, so the stick keeps its last place while the arms
    // are frozen.
    if (!movingEnabled || (leftHandIdle && rightHandIdle)) {
        return;
    }
    double a1 = 0;
    double a2 = 0;
    if (_walkingAnimation || animationEnabled) {
        phase += phaseDelta;
        const double w = std::sin(phase) * walkingAnimMaxAngle;
        if (!leftHandIdle) {
            a1 = w;
        }
        if (!rightHandIdle) {
            a2 = -w;
        }
    } else if (cryFlag) {
        a1 = -cryRotation;
        a2 = cryRotation;
    }
    const double r1 = hand1->rotation();
    const double r2 = hand2->rotation();
    // Each update covers the angleEasing share of the remaining angle: from 0 toward 0.2 at 0.15
    // is a step of 0.03. centerRotation is added on every update, so it builds up until the first
    // arm settles at its target plus centerRotation / angleEasing; 0.03 at 0.15 ends 0.2 off.
    hand1->setRotation(r1 + (a1 - r1) * angleEasing + centerRotation);
    hand2->setRotation(r2 + (a2 - r2) * angleEasing - centerRotation);
    placeStick();
}

void Hands::placeStick() {
    if (!_stick) {
        return;
    }
    // The holder's origin through its hand's turn, in level coordinates.
    const auto& hand = _holder->parent() == hand1.get() ? hand1 : hand2;
    const double r = hand->rotation();
    const double hx = _holder->x();
    const double hy = _holder->y();
    // Turns the holder point by the hand's angle and adds the arms' position. With the hand at 0
    // and the holder at (20, 0), the stick lands at x() + 22, y() + 2.
    const double px = x() + std::cos(r) * hx - std::sin(r) * hy + 2;
    const double py = y() + std::sin(r) * hx + std::cos(r) * hy + 2;
    _stick->setPosition(px, py);
    _stick->setRotation(isInverted ? hand1->rotation() / DEG + 20 : hand2->rotation() / DEG - 20);
    _stick->update(0.01);
}

// The values are radians: brought within -pi..pi, -20 becomes about -1.15, or 66 degrees. The arm
// jumps there at once, and later updates ease it back toward its target.
void Hands::swing() {
    if (isInverted) {
        hand1->setRotation(-20);
    } else {
        hand2->setRotation(20);
    }
}

void Hands::setWalkingAnimation(bool value) {
    setStickFlipped(false);
    if (value != _walkingAnimation) {
        _walkingAnimation = value;
        if (!value) {
            phase = 0;
        }
    }
}

void Hands::animationCelebrate(double angle, double frequency) {
    setStickFlipped(true);
    animationEnabled = true;
    // The phase advances once per update whatever the time step, so a full swing takes 2 *
    // frequency updates: 26 at the default 13.
    phaseDelta = std::numbers::pi / frequency;
    walkingAnimMaxAngle = angle * DEG;
    movingEnabled = true;
    leftHandIdle = false;
    rightHandIdle = false;
}

void Hands::animationWave(double angle, double frequency, bool withLeftHand) {
    setStickFlipped(false);
    animationEnabled = true;
    phaseDelta = std::numbers::pi / frequency;
    walkingAnimMaxAngle = angle * DEG;
    movingEnabled = true;
    leftHandIdle = !withLeftHand;
    rightHandIdle = withLeftHand;
}

// update() tests the walking flag before cryFlag, and that flag is left alone here, so the pose
// shows once walking is off.
void Hands::setCryPreset(double angle) {
    cryRotation = angle * DEG;
    cryFlag = true;
    animationEnabled = false;
    movingEnabled = true;
}

void Hands::setHandsRotation(int degrees) {
    hand1->setRotation(-degrees * DEG);
    hand2->setRotation(degrees * DEG);
}

// Restores the default motion without snapping the arms: they ease to rest over the next updates.
// centerRotation is kept.
void Hands::reset() {
    setStickFlipped(false);
    stiff = false;
    animationEnabled = false;
    movingEnabled = true;
    leftHandIdle = false;
    rightHandIdle = false;
    angleEasing = 0.15;
    cryFlag = false;
    phase = 0;
    phaseDelta = std::numbers::pi / 15;
    walkingAnimMaxAngle = 20 * DEG;
    setWalkingAnimation(false);
}

void Hands::setTexture(const std::string& textureName) {
    if (auto texture = veske::AAssets::getTexture(textureName)) {
        if (hand1Image) {
            hand1Image->setTexture(texture);
        }
        if (hand2Image) {
            hand2Image->setTexture(texture);
        }
    }
}

void Hands::setArmsGroup(int g) {
    setGroup(g);
    if (_stick) {
        _stick->setGroup(g + 2);
    }
}

void Hands::setArmsVisible(bool v) {
    setVisible(v);
    setUpdateCallEnabled(v && target().given());
}

void Hands::destroy() {
    // The state was given the stick too, so it is flagged with setKill before this reference is
    // dropped.
    if (_stick) {
        _stick->setKill(true);
        _stick.reset();
    }
    if (_view) {
        _view->dispose();
    }
    hand1.reset();
    hand2.reset();
    veske::ArtFollower::destroy();
}

} // namespace rinkmash
