/*
 * Shows formatted text by drawing it into a bitmap and keeping the result as a texture. Setters
 * only store values and drop the cached work; the layout is rebuilt when a measurement or a
 * drawing needs it, and the texture only when it is drawn or asked for. Layout and bitmap are in
 * output pixels at the current content scale, while box size, text bounds and image rectangle are
 * given in local units, so results are divided by that scale. A change of scale therefore calls
 * for a new layout and a new texture.
 */
#include "platform/display/TextField.hpp"

#include "platform/display/Bitmap.hpp"
#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double GUTTER = 2.0; // pixels of ink allowed beyond the advances (overhangs)
}

TextField::TextField(double width, double height, std::string text, TextFormat format)
    : _text(std::move(text)), _format(std::move(format)), _w(width), _h(height) {
    setTouchable(false);
}

TextField::~TextField() = default;

// Disposes the texture at once, even if someone still holds a pointer obtained from texture().
// Such pointers must not be kept across a change to the field.
void TextField::invalidate() {
    _layoutValid = false;
    _textureValid = false;
    if (_texture) {
        _texture->dispose();
        _texture.reset();
    }
}

void TextField::setText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        invalidate();
    }
}

void TextField::setFormat(const TextFormat& f) {
    if (!(f == _format)) {
        _format = f;
        invalidate();
    }
}

// This and the setters below change a copy and pass it to setFormat, so its comparison decides
// whether anything must be redrawn.
void TextField::setFontName(std::string name) {
    TextFormat f = _format;
    f.font = std::move(name);
    setFormat(f);
}
void TextField::setFontSize(double size) {
    TextFormat f = _format;
    f.size = size;
    setFormat(f);
}
void TextField::setColor(std::uint32_t rgb) {
    TextFormat f = _format;
    f.color = rgb & 0xFFFFFF;
    setFormat(f);
}
void TextField::setBold(bool b) {
    TextFormat f = _format;
    f.bold = b;
    setFormat(f);
}
void TextField::setHAlign(HAlign a) {
    TextFormat f = _format;
    f.align = a;
    setFormat(f);
}
void TextField::setVAlign(VAlign a) {
    TextFormat f = _format;
    f.verticalAlign = a;
    setFormat(f);
}
void TextField::setLeading(double px) {
    TextFormat f = _format;
    f.leading = px;
    setFormat(f);
}
void TextField::setLetterSpacing(double px) {
    TextFormat f = _format;
    f.letterSpacing = px;
    setFormat(f);
}

void TextField::setIsHtml(bool h) {
    if (h != _html) {
        _html = h;
        invalidate();
    }
}
void TextField::setWordWrap(bool w) {
    if (w != _wordWrap) {
        _wordWrap = w;
        invalidate();
    }
}
void TextField::setAutoScale(bool a) {
    if (a != _autoScale) {
        _autoScale = a;
        invalidate();
    }
}
void TextField::setAutoSize(AutoSize a) {
    if (a != _autoSize) {
        _autoSize = a;
        invalidate();
    }
}
void TextField::setBorder(bool b) {
    if (b != _border) {
        _border = b;
        invalidate();
    }
}

// Nothing is compared here, so setting the same list again also forces a redraw.
void TextField::setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters) {
    _filters = std::move(filters);
    invalidate();
}

void TextField::addFilter(std::shared_ptr<BitmapFilter> filter) {
    if (filter) {
        _filters.push_back(std::move(filter));
        invalidate();
    }
}

void TextField::setWidth(double w) {
    if (w != _w) {
        _w = w;
        invalidate();
    }
}

void TextField::setHeight(double h) {
    if (h != _h) {
        _h = h;
        invalidate();
    }
}

double TextField::currentScale() const {
    // Reusing the scale of a valid layout keeps measurements from rebuilding it. Otherwise the
    // stage's last drawn scale is used, or 1 when the field is not on a stage.
    if (_layoutValid) {
        return _layoutScale;
    }
    const Stage* s = stage();
    return s ? s->contentScaleFactor() : 1.0;
}

double TextField::boxWidth() const {
    updateLayout(currentScale());
    return _boxW;
}

double TextField::boxHeight() const {
    updateLayout(currentScale());
    return _boxH;
}

double TextField::effectiveFontSize() const {
    updateLayout(currentScale());
    return _effectiveSize;
}

Rectangle TextField::textBounds() const {
    double s = currentScale();
    updateLayout(s);
    return {_textRect.x / s, _textRect.y / s, _textRect.width / s, _textRect.height / s};
}

// Computes the layout and all box measurements for scale s, and does nothing if they are already
// valid for it. It is const so that the measuring getters can call it; it changes cached values
// only.
void TextField::updateLayout(double s) const {
    if (_layoutValid && _layoutScale == s) {
        return;
    }
    TextFormat f = _format;
    f.size = _format.size * s;
    f.leading = _format.leading * s;
    f.letterSpacing = _format.letterSpacing * s;
    LayoutOptions o;
    o.html = _html;
    o.multiline = true;
    o.wordWrap = _wordWrap;
    double bw = _w * s, bh = _h * s;
    bool autoWidth = _autoSize == AutoSize::Horizontal || _autoSize == AutoSize::Both;
    o.width = autoWidth ? 0 : bw;
    _layout = TextEngine::layout(_text, f, o);
    // Shrinks the font until the text fits, by 5 percent rounded down but at least 1 pixel per
    // step: 40 goes to 38, then 37, then 36. It stops at size 1 even if the text is still too
    // large. Half a pixel of excess is tolerated. With auto size on, the box follows the text, so
    // there is nothing to fit.
    if (_autoScale && _autoSize == AutoSize::None) {
        while ((_layout.textWidth > bw + 0.5 || _layout.textHeight > bh + 0.5) && f.size > 1) {
            double step = std::max(1.0, std::floor(f.size * 0.05));
            double ratio = f.size;
            f.size = std::max(1.0, f.size - step);
            ratio = f.size / ratio;
            f.leading = _format.leading * s * ratio;
            f.letterSpacing = _format.letterSpacing * s * ratio;
            _layout = TextEngine::layout(_text, f, o);
        }
    }
    _effectiveSize = f.size / s;
    _boxW = autoWidth ? _layout.textWidth / s : _w;
    _boxH = (_autoSize == AutoSize::Vertical || _autoSize == AutoSize::Both) ? _layout.textHeight / s : _h;
    double boxHpx = _boxH * s;
    double voff = 0;
    // For a box of 100 pixels and text of 40, the offset is 30 when centred and 60 at the bottom.
    // It is negative when the text is taller than the box.
    if (_format.verticalAlign == VAlign::Center) {
        voff = (boxHpx - _layout.textHeight) / 2;
    } else if (_format.verticalAlign == VAlign::Bottom) {
        voff = boxHpx - _layout.textHeight;
    }
    Rectangle b = _layout.bounds();
    _textRect = {b.x, voff, b.width, _layout.textHeight};
    _layoutScale = s;
    _layoutValid = true;
}

void TextField::redraw(double s) {
    if (_texture) {
        _texture->dispose();
        _texture.reset();
    }
    updateLayout(s);
    // Marked valid before the early return below, so that a field with nothing to draw is not
    // processed again on every frame.
    _textureValid = true;
    _textureScale = s;
    _drawnFilter = filter().get();

    std::vector<const BitmapFilter*> filters;
    // The field's own filter is applied to the bitmap first, ahead of the list, unless it is a
    // ColorMatrixFilter, which is left out of the bitmap.
    if (filter() && !dynamic_cast<const ColorMatrixFilter*>(filter().get())) {
        filters.push_back(filter().get());
    }
    for (auto& f : _filters) {
        filters.push_back(f.get());
    }
    int pad = 0;
    for (auto* f : filters) {
        pad = std::max(pad, f->padding());
    }
    Rectangle box{0, 0, _boxW * s, _boxH * s};
    // Cuts overflowing text at the box plus the gutter: left-aligned text 120 pixels wide in a box
    // of 100 keeps the columns from -2 to 102.
    Rectangle area = _textRect.inflated(GUTTER, GUTTER).intersection(box.inflated(GUTTER, GUTTER));
    if (_border) {
        area = area.isEmpty() ? box : area.unionWith(box);
    }
    if (area.isEmpty() || (_layout.glyphs.empty() && !_border)) {
        return;
    }
    // Rounding outwards keeps partly covered pixels at the edges. With x0 = -2 and a padding of 4,
    // the box's left edge lies at bitmap column 6.
    int x0 = int(std::floor(area.x)), y0 = int(std::floor(area.y));
    int x1 = int(std::ceil(area.right())), y1 = int(std::ceil(area.bottom()));
    Bitmap bmp(x1 - x0 + 2 * pad, y1 - y0 + 2 * pad);
    // Glyph positions already include horizontal alignment, but the layout starts at y = 0, so the
    // vertical offset is added here.
    TextEngine::draw(_layout, bmp, -x0 + pad, _textRect.y - y0 + pad);
    if (_border) {
        int bx = -x0 + pad, by = -y0 + pad;
        int bw = int(std::lround(box.width)), bh = int(std::lround(box.height));
        std::uint32_t c = 0xFF000000u | _format.color;
        bmp.fillRect(bx, by, bw, 1, c);
        bmp.fillRect(bx, by + bh - 1, bw, 1, c);
        bmp.fillRect(bx, by, 1, bh, c);
        bmp.fillRect(bx + bw - 1, by, 1, bh, c);
    }
    for (auto* f : filters) {
        f->apply(bmp);
    }
    // The size is read after the filters have run and before the bitmap is moved away.
    int w = bmp.width(), h = bmp.height();
    _texture = Texture::fromBitmap(std::move(bmp), false, false, s);
    // Undoes the padding and the scale: at s = 2, x0 = -2 and a padding of 4 put the image's left
    // edge at -3 in local units.
    _imageRect = {(x0 - pad) / s, (y0 - pad) / s, w / s, h / s};
}

TexturePtr TextField::texture() {
    double s = currentScale();
    if (filter().get() != _drawnFilter) {
        _textureValid = false;
    }
    if (!_textureValid || _textureScale != s) {
        redraw(s);
    }
    return _texture;
}

DisplayObject* TextField::hitTest(const Point& local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

void TextField::render(Renderer& r) {
    // The lower limit keeps the divisions by the scale away from zero.
    double s = std::max(0.01, r.contentScale());
    // A replaced filter is noticed only by comparing pointers, so the check has to come before the
    // cached texture is used.
    if (filter().get() != _drawnFilter) {
        _textureValid = false;
    }
    if (!_textureValid || _textureScale != s) {
        redraw(s);
    }
    if (_texture) {
        r.drawTexture(*_texture, _imageRect, 0xFFFFFF, true);
    }
}

void TextField::dispose() {
    if (_texture) {
        _texture->dispose();
        _texture.reset();
    }
    _filters.clear();
    DisplayObject::dispose();
}

} // namespace platform
