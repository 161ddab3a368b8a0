/*
 * Shows a marker for a puck above the level's top edge. followBall stores the puck weakly and
 * creates a separate arrow object that follows this pointer; update then moves the marker, turns
 * the arrow's view and keeps both visible or hidden together. The arrow belongs to the level, so
 * it is ended through its kill flag and not destroyed here.
 */
#include "veske/objects/art/BallPointer.hpp"

#include "platform/framework/State.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace veske {

BallPointer::BallPointer(std::string name, const platform::Value& params, platform::TexturePtr texture,
                         platform::TexturePtr arrowTexture)
    : platform::GameObject(std::move(name), params), _arrowTexture(std::move(arrowTexture)) {
    if (!texture) {
        texture = AAssets::getTexture(TEXTURE);
    }
    if (texture) {
        auto image = std::make_shared<platform::Image>(texture);
        image->setPivot(std::floor(image->width() / 2), std::floor(image->height() / 2));
        // Half the height, rounded down: 41 gives 20. Since the pivot is the centre, this later
        // puts the marker's upper edge at about topOffset.
        displayHeight = static_cast<int>(image->height()) >> 1;
        setView(image);
    }
    if (params.isObject() && params.has("topOffset")) {
        topOffset = params.get("topOffset").asInt();
    }
    setRegistration(platform::Registration::TopLeft);
    setVisible(false);
}

void BallPointer::followBall(const std::shared_ptr<PhysicsObject>& ball) {
    _ball = ball;
    // A second call replaces the arrow, so the earlier one must end or two would follow this
    // pointer.
    if (auto old = _direction.lock()) {
        old->setKill(true);
    }
    // shared_from_this needs this pointer to be held by a shared_ptr already, so followBall cannot
    // be called from the constructor.
    auto arrow = std::make_shared<ArrowPointer>(
        std::static_pointer_cast<platform::GameObject>(shared_from_this()), _arrowTexture);
    arrow->setVisible(visible());
    // Call followBall once the pointer is in a level: _direction is weak, and the level is what
    // keeps the arrow alive after this method.
    if (platform::State* level = state()) {
        level->add(arrow);
    }
    _direction = arrow;
    setUpdateCallEnabled(true);
}

void BallPointer::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    auto ball = _ball.lock();
    auto arrow = _direction.lock();
    if (ball && !ball->kill() && !ball->destroyed() && ball->y() < 0) {
        setPosition(ball->x(), displayHeight + topOffset);
        platform::PhysVec2 v = ball->velocity();
        if (arrow) {
            // The y axis points down, so a velocity of (3, -3) gives -pi/4, up and to the right.
            arrow->arrowView()->setRotation(std::atan2(v.y, v.x));
        }
        setVisible(true);
    } else {
        setVisible(false);
    }
    if (arrow) {
        arrow->setVisible(visible());
    }
}

void BallPointer::destroy() {
    // The arrow is the level's object too: it ends through its kill flag, once.
    if (auto arrow = _direction.lock()) {
        arrow->setKill(true);
    }
    _direction.reset();
    _ball.reset();
    platform::GameObject::destroy();
}

} // namespace veske
