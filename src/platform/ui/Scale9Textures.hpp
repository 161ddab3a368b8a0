#pragma once

#include "platform/display/Texture.hpp"

#include <array>

namespace platform {

// A texture cut into nine parts by a centre rectangle (in the texture's points): the corners keep
// their size, the edges stretch along one axis and the centre along both.
class Scale9Textures {
public:
    // ArgumentError when the texture is null or the centre does not lie inside it.
    Scale9Textures(TexturePtr texture, const Rectangle& centre);

    const TexturePtr& texture() const { return _texture; }
    const Rectangle& centre() const { return _centre; }
    // Row-major: top-left, top, top-right, left, centre, right, bottom-left, bottom, bottom-right.
    const std::array<TexturePtr, 9>& parts() const { return _parts; }
    double left() const { return _centre.x; }
    double top() const { return _centre.y; }
    double right() const { return _texture->width() - _centre.right(); }
    double bottom() const { return _texture->height() - _centre.bottom(); }

private:
    TexturePtr _texture;
    Rectangle _centre;
    std::array<TexturePtr, 9> _parts;
};

using Scale9TexturesPtr = std::shared_ptr<Scale9Textures>;

} // namespace platform
