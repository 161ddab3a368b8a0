#pragma once

#include "platform/display/DisplayObjectContainer.hpp"

#include <optional>

namespace platform {

// The general container. A clip rectangle (local coordinates) cuts what the children draw and
// where they can be touched. flatten() is accepted and changes nothing: every frame is drawn
// from the tree anyway, with batching.
class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    const std::optional<Rectangle>& clipRect() const { return _clipRect; }
    void setClipRect(std::optional<Rectangle> r) { _clipRect = r; }

    void flatten() { _flattened = true; }
    void unflatten() { _flattened = false; }
    bool isFlattened() const { return _flattened; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Renderer& renderer) override;

private:
    std::optional<Rectangle> _clipRect;
    bool _flattened = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace platform
