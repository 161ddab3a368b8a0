/*
 * Cuts a container's bounds, touches and drawing to an optional clip rectangle, and leaves all
 * three to the container when none is set.
 */
#include "platform/display/Sprite.hpp"

#include "platform/display/Renderer.hpp"

namespace platform {

Rectangle Sprite::getBounds(const DisplayObject* targetSpace) const {
    Rectangle b = DisplayObjectContainer::getBounds(targetSpace);
    if (!_clipRect) {
        return b;
    }
    Rectangle c = getTransformationMatrix(targetSpace).transformRect(*_clipRect);
    Rectangle i = b.intersection(c);
    // No overlap still gives a position: a zero-size rectangle at the clip's corner in the target
    // space.
    if (i.isEmpty()) {
        return {c.x, c.y, 0, 0};
    }
    return i;
}

DisplayObject* Sprite::hitTest(const Point& local) {
    // Outside the clip the children are not asked at all.
    if (_clipRect && !_clipRect->contains(local)) {
        return nullptr;
    }
    return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(Renderer& r) {
    if (_clipRect) {
        r.pushClipRect(*_clipRect);
        DisplayObjectContainer::render(r);
        r.popClipRect();
    } else {
        DisplayObjectContainer::render(r);
    }
}

} // namespace platform
