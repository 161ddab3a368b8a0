/*
 * Draws a nine-slice picture at a size of its own. sliceRects() splits width and height separately
 * with splitThree() and combines them into a 3x3 grid, which render() snaps to pixels and draws
 * part by part. Scale3Image uses the same split and snapping.
 */
#include "platform/ui/Scale9Image.hpp"

#include "platform/display/Renderer.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>

namespace platform {

// Ends of 20 and 30 in a length of 100 leave a middle of 50. In a length of 25 they are halved to
// 10 and 15 and the middle is 0. A negative length counts as 0.
void splitThree(double length, double a, double b, double& first, double& middle, double& last) {
    length = std::max(0.0, length);
    if (a + b > length && a + b > 0) {
        double k = length / (a + b);
        first = a * k;
        last = b * k;
        middle = 0;
    } else {
        first = a;
        last = b;
        middle = length - a - b;
    }
}

Scale9Image::Scale9Image(Scale9TexturesPtr textures, double textureScale)
    : _textures(std::move(textures)), _textureScale(textureScale) {
    if (!_textures) {
        throw ArgumentError("Scale9Image: textures must not be null", 2007);
    }
    readjustSize();
}

void Scale9Image::setTextures(Scale9TexturesPtr textures) {
    if (!textures) {
        throw ArgumentError("Scale9Image: textures must not be null", 2007);
    }
    _textures = std::move(textures);
}

void Scale9Image::readjustSize() {
    _w = _textures->texture()->width() * _textureScale;
    _h = _textures->texture()->height() * _textureScale;
}

std::array<Rectangle, 9> Scale9Image::sliceRects() const {
    double l, cw, r, t, ch, b;
    // Each axis is split on its own, so an image that is too narrow but tall enough squeezes its
    // corners in width only.
    splitThree(_w, _textures->left() * _textureScale, _textures->right() * _textureScale, l, cw, r);
    splitThree(_h, _textures->top() * _textureScale, _textures->bottom() * _textureScale, t, ch, b);
    double xs[3] = {0, l, l + cw};
    double ws[3] = {l, cw, r};
    double ys[3] = {0, t, t + ch};
    double hs[3] = {t, ch, b};
    std::array<Rectangle, 9> out;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // The row-major index must match the order of Scale9Textures::parts(), as render()
            // pairs the two by index.
            out[std::size_t(row * 3 + col)] = {xs[col], ys[row], ws[col], hs[row]};
        }
    }
    return out;
}

void Scale9Image::render(Renderer& r) {
    auto rects = sliceRects();
    snapToPixels(rects, r.pixelMatrix());
    const auto& parts = _textures->parts();
    for (std::size_t i = 0; i < 9; ++i) {
        // The texture part is checked as well: a centre of zero width gives an empty middle
        // column, while its rectangle can still have room to fill.
        if (rects[i].width > 0 && rects[i].height > 0 && parts[i]->width() > 0 && parts[i]->height() > 0) {
            r.drawTexture(*parts[i], rects[i], _color, _smoothing);
        }
    }
}

} // namespace platform
