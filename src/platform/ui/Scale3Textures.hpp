#pragma once

#include "platform/display/Texture.hpp"

#include <array>

namespace platform {

// A texture cut into three parts along one direction: the first region, the second (the part that
// stretches) and the rest.
class Scale3Textures {
public:
    enum class Direction { Horizontal, Vertical };

    // ArgumentError when the texture is null or the regions don't fit in it.
    Scale3Textures(TexturePtr texture, double firstRegionSize, double secondRegionSize,
                   Direction direction = Direction::Horizontal);

    const TexturePtr& texture() const { return _texture; }
    Direction direction() const { return _direction; }
    double firstRegionSize() const { return _first; }
    double secondRegionSize() const { return _second; }
    double thirdRegionSize() const;
    const std::array<TexturePtr, 3>& parts() const { return _parts; }

private:
    TexturePtr _texture;
    double _first;
    double _second;
    Direction _direction;
    std::array<TexturePtr, 3> _parts;
};

using Scale3TexturesPtr = std::shared_ptr<Scale3Textures>;

} // namespace platform
