#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/framework/GameObject.hpp"

#include <string>

namespace rinkmash {

// A character's stick: one picture, centred on the object's position, placed each frame by Hands.
class Stick : public platform::GameObject {
public:
    Stick(std::string name, const std::string& textureName, const platform::Value& params = {});

    void destroy() override;

    platform::ImagePtr image;

private:
    platform::SpritePtr _view;
};

} // namespace rinkmash
