#include "game/splitscreen/SplitScreenSprite.hpp"

#include "platform/display/Renderer.hpp"

namespace rinkmash {

void SplitScreenSprite::pass(platform::Renderer& r, const platform::Matrix& parent,
                             const platform::Matrix& transform, const platform::Rectangle& clip) {
    r.pushStageClipRect(clip);
    r.pushState();
    // The parent's matrix followed by the half's transform replaces the container's own matrix.
    r.setMatrix(platform::Matrix(transform).concat(parent));
    platform::Sprite::render(r);
    r.popState();
    r.popClipRect();
    ++_passes;
}

void SplitScreenSprite::render(platform::Renderer& r) {
    // The current matrix holds this container's own matrix applied before the parent's.
    const platform::Matrix parent = platform::Matrix(transformationMatrix().inverted()).concat(r.matrix());
    pass(r, parent, _left, leftClipRect);
    pass(r, parent, _right, rightClipRect);
}

} // namespace rinkmash
