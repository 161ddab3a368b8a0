/*
 * Draws a texture, or a clipped part of it, stretched over the quad's size. The texture and source
 * rectangle are the inputs, and the view drawn by render is derived from them whenever either
 * changes, so both setters end in the same step. Changing them leaves the size alone until
 * readjustSize is called.
 */
#include "platform/display/Image.hpp"

#include "platform/display/Renderer.hpp"

namespace platform {

Image::Image(TexturePtr texture)
    : Quad(texture ? texture->width() : 0, texture ? texture->height() : 0, 0xFFFFFF), _texture(std::move(texture)),
      _shown(_texture) {}

void Image::setTexture(TexturePtr texture) {
    if (texture == _texture) {
        return;
    }
    _texture = std::move(texture);
    // Passing the rectangle already held rebuilds _shown from the new texture; otherwise the old
    // picture would still be drawn.
    setSourceRect(_sourceRect);
}

void Image::readjustSize() {
    if (_sourceRect) {
        Quad::readjustSize(_sourceRect->width, _sourceRect->height);
    } else if (_texture) {
        Quad::readjustSize(_texture->width(), _texture->height());
    } else {
        Quad::readjustSize(0, 0);
    }
}

void Image::setSourceRect(std::optional<Rectangle> rect) {
    _sourceRect = rect;
    _shown = (_texture && rect) ? _texture->clipped(*rect) : _texture;
}

void Image::render(Renderer& r) {
    if (_shown) {
        r.drawTexture(*_shown, {0, 0, _w, _h}, _color, _smoothing);
    }
}

void Image::dispose() {
    Quad::dispose();
}

} // namespace platform
