/*
 * Keeps an object on its target: setTarget switches the updates on or off, and update turns the
 * target's place into a goal, adds the offset, eases towards it and optionally copies the
 * rotation.
 */
#include "veske/objects/art/ArtFollower.hpp"

namespace veske {

ArtFollower::ArtFollower(std::string name, const platform::Value& params)
    : platform::GameObject(std::move(name), params) {}

void ArtFollower::setTarget(const PositionHandle& target) {
    if (!target.given() || !target.position()) {
        _target = PositionHandle();
        setUpdateCallEnabled(false);
        return;
    }
    _target = target;
    // Otherwise a new target that vanished early would send the follower to the old target's last
    // place.
    _lastGoal.reset();
    setUpdateCallEnabled(true);
    update(0);
}

void ArtFollower::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    if (!_target.given()) {
        return;
    }
    if (killWithTarget && _target.gone()) {
        setKill(true);
    }
    std::optional<platform::Point> target = _target.position();
    if (target && transformToStageCoords) {
        if (auto display = _target.displayObject()) {
            target = display->localToGlobal(*target);
        }
    }
    if (target) {
        // Stored before offset and easing, so both still act on a remembered place.
        _lastGoal = target;
    } else if (_lastGoal) {
        target = _lastGoal;
    } else {
        return;
    }
    platform::Point goal = *target;
    if (_offset) {
        goal = goal + *_offset;
    }
    if (_easing) {
        // With easing 0.2, a follower at 0 and a goal at 100, x becomes 20, then 36.
        goal = {x() + (goal.x - x()) * _easing->x, y() + (goal.y - y()) * _easing->y};
    }
    setPosition(goal.x, goal.y);
    if (updateRotation) {
        if (auto r = _target.rotation()) {
            setRotation(*r + rotationBaseOffset);
        }
    }
}

void ArtFollower::destroy() {
    _target = PositionHandle();
    _easing.reset();
    _offset.reset();
    setUpdateCallEnabled(false);
    platform::GameObject::destroy();
}

} // namespace veske
