/*
 * Shows a place number on a medal picture chosen by that place. The constructor builds the sprite
 * with its background and number, setPlace() then updates both and calls layout(), and destroy()
 * takes the view apart.
 */
#include "game/display/results/PlaceDisplay.hpp"

#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

PlaceDisplay::PlaceDisplay(std::string name, const platform::Value& params)
    : platform::GameObject(std::move(name), params) {
    _sprite = std::make_shared<platform::Sprite>();
    _background = std::make_shared<platform::Image>(veske::requireTexture(UNSET_BACKGROUND));
    _backgroundName = UNSET_BACKGROUND;
    _number = std::make_shared<veske::NumberDisplay>(2, 0, veske::NumberDisplay::CENTER, "b");
    // The number stays hidden until setPlace() gets a place of 1 or more.
    _number->setVisible(false);
    _sprite->addChild(_background);
    _sprite->addChild(_number);
    layout();
    setView(_sprite);
}

std::string PlaceDisplay::backgroundFor(int place) {
    switch (place) {
    case 1:
        return "medal_gold";
    case 2:
        return "medal_silver";
    case 3:
        return "medal_bronze";
    default:
        return "medal_green";
    }
}

void PlaceDisplay::setPlace(int value) {
    _place = value;
    // After destroy() there is no sprite, so the place is only stored.
    if (!_sprite) {
        return;
    }
    if (value < 1) {
        _number->setVisible(false);
        _sprite->setVisible(false);
        return;
    }
    _sprite->setVisible(true);
    _number->setVisible(true);
    _number->setNumber(value);
    const std::string name = backgroundFor(value);
    // Places that share a picture, such as 4 and 5, skip the texture change. A new picture needs
    // readjustSize() before layout() reads the background's size.
    if (name != _backgroundName) {
        _background->setTexture(veske::requireTexture(name));
        _background->readjustSize();
        _backgroundName = name;
    }
    layout();
}

void PlaceDisplay::layout() {
    const double digitHeight = _number->maxSize().y;
    // Rounding keeps the position on whole units: a background 61 wide puts the number at 31.
    _number->setPosition(std::round(_background->width() / 2),
                         std::round((_background->height() - digitHeight) / 2));
}

void PlaceDisplay::destroy() {
    if (_sprite) {
        _sprite->removeChildren(0, -1, true);
        // The members go after the children are removed, and the empty _sprite makes a second call
        // skip this block.
        _background.reset();
        _number.reset();
        _sprite.reset();
        setView(nullptr);
    }
    platform::GameObject::destroy();
}

} // namespace rinkmash
