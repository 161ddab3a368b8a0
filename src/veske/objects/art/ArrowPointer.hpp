#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/objects/art/ArtFollower.hpp"

namespace veske {

// An arrow that turns about the object it follows: the picture "ball_aim" lies along the view's
// positive x axis, starting 12 pixels from the origin. Turning the view (arrowView, radians, 0 =
// right, clockwise on screen) points it; scaling the view scales arrow and gap together.
class ArrowPointer : public ArtFollower {
public:
    static constexpr const char* TEXTURE = "ball_aim";
    static constexpr int GAP = 12;

    // The texture from the asset registry unless given; an arrow without texture has an empty view.
    explicit ArrowPointer(const PositionHandle& linkedObject, platform::TexturePtr texture = nullptr);

    const platform::SpritePtr& arrowView() const { return _view; }

private:
    platform::SpritePtr _view;
};

} // namespace veske
