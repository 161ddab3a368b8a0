/*
 * Checks that the centre rectangle lies inside the texture, give or take rounding, then cuts the
 * texture into nine clipped parts along its edges.
 */
#include "platform/ui/Scale9Textures.hpp"

#include "platform/error/Error.hpp"

namespace platform {

Scale9Textures::Scale9Textures(TexturePtr texture, const Rectangle& centre) : _texture(std::move(texture)), _centre(centre) {
    if (!_texture) {
        throw ArgumentError("Scale9Textures: texture must not be null", 2007);
    }
    double w = _texture->width(), h = _texture->height();
    if (centre.x < 0 || centre.y < 0 || centre.width < 0 || centre.height < 0 || centre.right() > w + 1e-9 ||
        centre.bottom() > h + 1e-9) {
        throw ArgumentError("Scale9Textures: the centre must lie inside the texture", 2007);
    }
    // These are the cut lines. In a texture 30 wide, a centre at x 10 with width 12 gives 0, 10,
    // 22 and 30, so columns of 10, 12 and 8.
    double xs[4] = {0, centre.x, centre.right(), w};
    double ys[4] = {0, centre.y, centre.bottom(), h};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            _parts[std::size_t(r * 3 + c)] = _texture->clipped({xs[c], ys[r], xs[c + 1] - xs[c], ys[r + 1] - ys[r]});
        }
    }
}

} // namespace platform
