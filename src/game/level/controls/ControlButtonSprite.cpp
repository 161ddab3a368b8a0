/*
 * Answers bounds and touch queries from one stored rectangle, without asking the children.
 */
#include "game/level/controls/ControlButtonSprite.hpp"

namespace rinkmash {

ControlButtonSprite::ControlButtonSprite(platform::Rectangle hitTestRect) : _hitTestRect(hitTestRect) {}

platform::Rectangle ControlButtonSprite::getBounds(const platform::DisplayObject*) const {
    return _hitTestRect;
}

platform::DisplayObject* ControlButtonSprite::hitTest(const platform::Point& p) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    const auto& r = _hitTestRect;
    // With x 0 and width 100, 0 hits and 100 misses, so adjoining zones never share a point.
    const bool inside = p.x >= r.x && p.y >= r.y && p.x < r.x + r.width && p.y < r.y + r.height;
    return inside ? this : nullptr;
}

} // namespace rinkmash
