/*
 * Builds the arrow's picture once, offset and turned inside a wrapping view, so that later
 * rotation of the view swings it round the followed object.
 */
#include "veske/objects/art/ArrowPointer.hpp"

#include "veske/assets/AAssets.hpp"

#include <cmath>
#include <numbers>

namespace veske {

ArrowPointer::ArrowPointer(const PositionHandle& linkedObject, platform::TexturePtr texture)
    : ArtFollower("P1_kickArrow"), _view(std::make_shared<platform::Sprite>()) {
    if (!texture) {
        texture = AAssets::getTexture(TEXTURE);
    }
    if (texture) {
        auto image = std::make_shared<platform::Image>(texture);
        // A 20 x 40 picture gets pivot (10, 52): its lower edge lies 12 above the origin until the
        // quarter turn brings it to the right.
        image->setPivot(std::floor(image->width() / 2), image->height() + GAP);
        image->setRotation(std::numbers::pi / 2);
        _view->addChild(image);
    }
    setRegistration(platform::Registration::TopLeft);
    setView(_view);
    setTarget(linkedObject);
}

} // namespace veske
