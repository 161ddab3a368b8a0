/*
 * Draws a three-slice picture at a size of its own. sliceRects() turns that size into three
 * adjoining rectangles by way of splitThree(), and render() snaps them to pixels and draws the
 * matching texture parts. The constructor takes its first size from the texture, so the null check
 * has to come before it.
 */
#include "platform/ui/Scale3Image.hpp"

#include "platform/display/Renderer.hpp"
#include "platform/error/Error.hpp"
#include "platform/ui/Scale9Image.hpp"

namespace platform {

Scale3Image::Scale3Image(Scale3TexturesPtr textures, double textureScale)
    : _textures(std::move(textures)), _textureScale(textureScale) {
    if (!_textures) {
        throw ArgumentError("Scale3Image: textures must not be null", 2007);
    }
    readjustSize();
}

void Scale3Image::setTextures(Scale3TexturesPtr textures) {
    if (!textures) {
        throw ArgumentError("Scale3Image: textures must not be null", 2007);
    }
    // The image keeps its current size; readjustSize() takes over that of the new texture.
    _textures = std::move(textures);
}

void Scale3Image::readjustSize() {
    _w = _textures->texture()->width() * _textureScale;
    _h = _textures->texture()->height() * _textureScale;
}

std::array<Rectangle, 3> Scale3Image::sliceRects() const {
    bool h = _textures->direction() == Scale3Textures::Direction::Horizontal;
    double across = h ? _textures->texture()->height() : _textures->texture()->width();
    double size = h ? _h : _w;
    // The ends follow the stretch across the direction.
    double k = across > 0 ? size / across : 0;
    double a, m, b;
    // A horizontal 30x10 texture with ends of 8, shown at 100x20, has k = 2, so the ends become 16
    // wide and the middle gets 68.
    splitThree(h ? _w : _h, _textures->firstRegionSize() * k, _textures->thirdRegionSize() * k, a, m, b);
    if (h) {
        return {Rectangle{0, 0, a, _h}, Rectangle{a, 0, m, _h}, Rectangle{a + m, 0, b, _h}};
    }
    return {Rectangle{0, 0, _w, a}, Rectangle{0, a, _w, m}, Rectangle{0, a + m, _w, b}};
}

void Scale3Image::render(Renderer& r) {
    auto rects = sliceRects();
    snapToPixels(rects, r.pixelMatrix());
    const auto& parts = _textures->parts();
    for (std::size_t i = 0; i < 3; ++i) {
        // A part can have no extent left, either because the ends took the whole length or because
        // snapping closed it.
        if (rects[i].width > 0 && rects[i].height > 0) {
            r.drawTexture(*parts[i], rects[i], _color, _smoothing);
        }
    }
}

} // namespace platform
