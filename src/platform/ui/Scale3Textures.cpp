/*
 * Checks the two given region sizes against the texture, then cuts it once into three clipped
 * textures that images can share. The third region is never given: it is whatever length remains.
 */
#include "platform/ui/Scale3Textures.hpp"

#include "platform/error/Error.hpp"

namespace platform {

Scale3Textures::Scale3Textures(TexturePtr texture, double firstRegionSize, double secondRegionSize, Direction direction)
    : _texture(std::move(texture)), _first(firstRegionSize), _second(secondRegionSize), _direction(direction) {
    if (!_texture) {
        throw ArgumentError("Scale3Textures: texture must not be null", 2007);
    }
    bool h = direction == Direction::Horizontal;
    double length = h ? _texture->width() : _texture->height();
    double across = h ? _texture->height() : _texture->width();
    // The small allowance accepts sums that pass the length only by floating-point rounding, as
    // 0.1 + 0.2 does with 0.3.
    if (_first < 0 || _second < 0 || _first + _second > length + 1e-9) {
        throw ArgumentError("Scale3Textures: the regions must fit in the texture", 2007);
    }
    // For a length of 30 with regions 8 and 14, the parts start at 0, 8 and 22 and measure 8, 14
    // and 8.
    double starts[3] = {0, _first, _first + _second};
    double sizes[3] = {_first, _second, length - _first - _second};
    for (int i = 0; i < 3; ++i) {
        Rectangle r = h ? Rectangle{starts[i], 0, sizes[i], across} : Rectangle{0, starts[i], across, sizes[i]};
        _parts[std::size_t(i)] = _texture->clipped(r);
    }
}

double Scale3Textures::thirdRegionSize() const {
    double length = _direction == Direction::Horizontal ? _texture->width() : _texture->height();
    return length - _first - _second;
}

} // namespace platform
