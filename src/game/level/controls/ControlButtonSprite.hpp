#pragma once

#include "platform/display/Rectangle.hpp"
#include "platform/display/Sprite.hpp"

namespace rinkmash {

// The display object of a touch control: its touch zone is a rectangle with its corner at the
// sprite's origin, far larger than the picture inside; the picture itself is never hit on its own.
class ControlButtonSprite : public platform::Sprite {
public:
    explicit ControlButtonSprite(platform::Rectangle hitTestRect = {});

    // A copy of the zone, whatever the target space.
    platform::Rectangle getBounds(const platform::DisplayObject* targetSpace) const override;
    // The zone holds the point with its left and top edges, not its right and bottom ones.
    platform::DisplayObject* hitTest(const platform::Point& local) override;

    platform::Rectangle& hitTestRect() { return _hitTestRect; }
    const platform::Rectangle& hitTestRect() const { return _hitTestRect; }

private:
    platform::Rectangle _hitTestRect;
};

} // namespace rinkmash
