#pragma once

#include "platform/display/BlendMode.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Texture.hpp"

#include <optional>
#include <vector>

namespace rinkmash {

// The container of the split screen's layers: it draws its whole content twice, in the left half
// with the left transform and clip, then in the right half with the right ones. Both passes draw
// the same children; nothing is copied.
//
// Flattened, the first render after the request compiles the content into cached batches, which
// both passes then draw in place of the children until it is unflattened: the content stands still
// as it was at that render.
class SplitScreenSprite : public platform::Sprite {
public:
    // Sent to every descendant when a flatten is requested.
    static constexpr const char* FLATTEN = "flatten";

    const platform::Matrix& leftTransformMatrix() const { return _left; }
    void setLeftTransformMatrix(const platform::Matrix& m) { _left = m; }
    const platform::Matrix& rightTransformMatrix() const { return _right; }
    void setRightTransformMatrix(const platform::Matrix& m) { _right = m; }

    // Stage coordinates.
    platform::Rectangle leftClipRect;
    platform::Rectangle rightClipRect;

    void flatten();
    // Drops the cached batches: the children are drawn again.
    void unflatten();
    bool isFlattened() const { return _compiled || _flattenRequested; }
    std::size_t cachedBatches() const { return _batches.size(); }

    void render(platform::Renderer& renderer) override;

    // Passes drawn since the sprite was made (one frame draws two).
    int passesDrawn() const { return _passes; }

    // One cached batch: its triangles in this container's space, with their picture and looks.
    struct CachedBatch {
        platform::TexturePtr texture; // none for solid colour
        platform::BlendMode blend = platform::BlendMode::Auto;
        bool smoothing = true;
        std::optional<platform::Rectangle> clip; // an inner clip, in this container's space
        std::vector<platform::Vertex> vertices;
        std::vector<int> indices;
    };

private:
    void pass(platform::Renderer& renderer, const platform::Matrix& parent, const platform::Matrix& transform,
              const platform::Rectangle& clip);
    void compile();
    void drawCached(platform::Renderer& renderer) const;

    platform::Matrix _left;
    platform::Matrix _right;
    int _passes = 0;
    std::vector<CachedBatch> _batches;
    bool _flattenRequested = false;
    bool _compiled = false;
};

} // namespace rinkmash
