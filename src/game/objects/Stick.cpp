/*
 * Gives a character's stick a view with one picture, pivoted on its floored centre so that it
 * turns about its middle.
 */
#include "game/objects/Stick.hpp"

#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace rinkmash {

Stick::Stick(std::string name, const std::string& textureName, const platform::Value& params)
    : platform::GameObject(std::move(name), params), _view(std::make_shared<platform::Sprite>()) {
    setRegistration(platform::Registration::TopLeft);
    // Without a texture the view stays empty and image stays null, so code using image must check
    // it first.
    if (auto texture = veske::AAssets::getTexture(textureName)) {
        image = std::make_shared<platform::Image>(texture);
        image->setPivot(std::floor(image->width() / 2), std::floor(image->height() / 2));
        _view->addChild(image);
    }
    setView(_view);
}

void Stick::destroy() {
    if (_view) {
        _view->dispose();
    }
    image.reset();
    platform::GameObject::destroy();
}

} // namespace rinkmash
