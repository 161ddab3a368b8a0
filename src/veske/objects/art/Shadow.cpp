/*
 * Ties a graphic's x and scale to the position read through a handle on each update, and kills
 * itself once that position is gone.
 */
#include "veske/objects/art/Shadow.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

Shadow::Shadow(std::string name, const PositionHandle& object, platform::DisplayObjectPtr graphic,
               int maxHeight_)
    : platform::GameObject(std::move(name)), maxHeight(maxHeight_), _object(object),
      _graphic(std::move(graphic)) {
    setRegistration(platform::Registration::TopLeft);
    if (_graphic) {
        _graphic->setPivot(std::floor(_graphic->width() / 2), std::floor(_graphic->height() / 2));
    }
    setView(_graphic);
    // The kill in update() is for an object that disappears later; with no position at
    // construction the update call is turned off.
    setUpdateCallEnabled(object.position().has_value());
}

double Shadow::scaleFor(double objectY) const {
    const double range = y() - maxHeight;
    if (range == 0) {
        // A line at the top of the range leaves nothing to shrink over: full size on it and below.
        return objectY >= maxHeight ? 1.0 : 0.0;
    }
    // With y() at 400 and maxHeight 0, an object at 200 gives 0.5, one at 500 gives 1.25, and one
    // at -50 is held at 0.
    return std::max(0.0, (objectY - maxHeight) / range);
}

void Shadow::update(double timeDelta) {
    platform::GameObject::update(timeDelta);
    auto p = _object.position();
    if (_object.gone() || !p) {
        setKill(true);
        return;
    }
    setX(p->x);
    const double s = scaleFor(p->y);
    if (_graphic) {
        _graphic->setScaleX(s * baseScaleX);
        _graphic->setScaleY(s * baseScaleY);
    }
}

void Shadow::destroy() {
    _object = PositionHandle();
    if (_graphic) {
        _graphic->dispose();
    }
    platform::GameObject::destroy();
}

} // namespace veske
