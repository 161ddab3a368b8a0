/*
 * Builds the stick's picture and, on each update, lets the follower base class run before copying
 * the hand's angle onto the object. Without a texture the view stays empty and `stick` stays null.
 */
#include "game/objects/HockeyStick.hpp"

#include "veske/assets/AAssets.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

HockeyStick::HockeyStick(std::string name, const std::string& textureName, bool inverted,
                         const platform::Value& params)
    : veske::ArtFollower(std::move(name), params), _view(std::make_shared<platform::Sprite>()) {
    setRegistration(platform::Registration::TopLeft);
    if (auto texture = veske::AAssets::getTexture(textureName)) {
        stick = std::make_shared<platform::Image>(texture);
        stick->setPivot(std::floor(stick->width() / 2), std::floor(stick->height() / 2));
        _view->addChild(stick);
    }
    setOffset(std::make_shared<platform::Point>(
        platform::Point{inverted ? INVERTED_OFFSET_X : OFFSET_X, OFFSET_Y}));
    transformToStageCoords = true;
    setView(_view);
}

void HockeyStick::update(double timeDelta) {
    veske::ArtFollower::update(timeDelta);
    // The target is a point inside the hand, so the angle comes from its parent, converted from
    // radians to degrees: 0.5 becomes about 28.6. With no target or parent, the last rotation
    // stays.
    if (auto target = this->target().displayObject()) {
        if (const auto* hand = target->parent()) {
            setRotation(hand->rotation() * 180.0 / std::numbers::pi);
        }
    }
}

void HockeyStick::destroy() {
    if (_view) {
        _view->dispose();
    }
    stick.reset();
    veske::ArtFollower::destroy();
}

} // namespace rinkmash
