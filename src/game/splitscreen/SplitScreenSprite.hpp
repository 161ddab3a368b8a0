#pragma once

#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Sprite.hpp"

namespace rinkmash {

// The container of the split screen's layers: it draws its whole content twice, in the left half
// with the left transform and clip, then in the right half with the right ones. Both passes draw
// the same children; nothing is copied.
class SplitScreenSprite : public platform::Sprite {
public:
    const platform::Matrix& leftTransformMatrix() const { return _left; }
    void setLeftTransformMatrix(const platform::Matrix& m) { _left = m; }
    const platform::Matrix& rightTransformMatrix() const { return _right; }
    void setRightTransformMatrix(const platform::Matrix& m) { _right = m; }

    // Stage coordinates.
    platform::Rectangle leftClipRect;
    platform::Rectangle rightClipRect;

    void render(platform::Renderer& renderer) override;

    // Passes drawn since the sprite was made (one frame draws two).
    int passesDrawn() const { return _passes; }

private:
    void pass(platform::Renderer& renderer, const platform::Matrix& parent, const platform::Matrix& transform,
              const platform::Rectangle& clip);

    platform::Matrix _left;
    platform::Matrix _right;
    int _passes = 0;
};

} // namespace rinkmash
