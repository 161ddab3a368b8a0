#pragma once

#include "platform/display/Quad.hpp"
#include "platform/display/Texture.hpp"

#include <optional>

namespace platform {

// A texture on a quad, tinted by the quad's colour (white: as it is).
//
// - setTexture keeps the image's current size: the new texture is stretched into it;
//   readjustSize() adopts the texture's own size.
// - A source rectangle (in the texture's coordinates) shows only that part, at whatever size the
//   image has; readjustSize() then adopts the rectangle's size.
class Image : public Quad {
public:
    explicit Image(TexturePtr texture);

    const TexturePtr& texture() const { return _texture; }
    void setTexture(TexturePtr texture);
    // The size of the texture (or of the source rectangle).
    void readjustSize();
    using Quad::readjustSize;

    bool smoothing() const { return _smoothing; }
    void setSmoothing(bool s) { _smoothing = s; }

    const std::optional<Rectangle>& sourceRect() const { return _sourceRect; }
    void setSourceRect(std::optional<Rectangle> rect);

    void render(Renderer& renderer) override;
    // Releases nothing shared: textures belong to whoever made them.
    void dispose() override;

private:
    TexturePtr _texture;
    TexturePtr _shown; // the texture, or its clipped part
    std::optional<Rectangle> _sourceRect;
    bool _smoothing = true;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace platform
