/*
 * Shows a text as an image whose texture can be shared through the manager. Setting text, color or
 * font size builds a key from what shapes the pixels; only a changed key leads to a drawing, which
 * lays out the text, takes the texture stored under the key or renders one, and registers this
 * field as a user. Setting the width or adding a filter only stores the value for a later drawing.
 * Pixels are made at the render scale and the sprite is scaled back. Releasing gives up the use,
 * and the last user disposes the texture.
 */
#include "veske/font/textField/RTextField.hpp"

#include "platform/display/BlurFilter.hpp"
#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/DropShadowFilter.hpp"
#include "platform/display/GlowFilter.hpp"
#include "platform/display/TextEngine.hpp"
#include "platform/error/Error.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/font/textField/RegExpHelper.hpp"
#include "veske/font/textField/TextFieldManager.hpp"

#include <cstdio>
#include <regex>

namespace veske {

namespace {
std::string num(double v) {
    return RegExpHelper::numberText(v);
}

// Describes a filter by its kind and settings, so that two lists that draw alike describe alike.
std::string describe(const platform::BitmapFilter& f) {
    if (const auto* g = dynamic_cast<const platform::GlowFilter*>(&f)) {
        return "glow(" + std::to_string(g->color) + "," + num(g->alpha) + "," + num(g->blurX) + "," +
               num(g->blurY) + "," + num(g->strength) + "," + std::to_string(g->quality) + "," +
               std::to_string(g->inner) + "," + std::to_string(g->knockout) + ")";
    }
    if (const auto* d = dynamic_cast<const platform::DropShadowFilter*>(&f)) {
        // The distance is set at every drawing from the render scale, which the key already holds.
        return "shadow(" + num(d->angle) + "," + std::to_string(d->color) + "," + num(d->alpha) + "," +
               num(d->blurX) + "," + num(d->blurY) + "," + num(d->strength) + "," +
               std::to_string(d->quality) + "," + std::to_string(d->inner) + "," +
               std::to_string(d->knockout) + "," + std::to_string(d->hideObject) + ")";
    }
    if (const auto* b = dynamic_cast<const platform::BlurFilter*>(&f)) {
        return "blur(" + num(b->blurX) + "," + num(b->blurY) + "," + std::to_string(b->quality) + ")";
    }
    if (const auto* c = dynamic_cast<const platform::ColorMatrixFilter*>(&f)) {
        std::string s = "matrix(";
        for (double v : c->matrix().values()) {
            s += num(v) + ",";
        }
        return s + ")";
    }
    // A filter of another kind goes by its address, so fields share a texture only when they hold
    // the same filter object.
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(&f));
    return std::string("filter@") + address;
}
} // namespace

RTextField::RTextField(std::string fontName, int size, std::uint32_t fontColorTop,
                       std::weak_ptr<TextFieldManager> mTextFieldManager, std::string uuid,
                       FilterListPtr filters)
    : m_fontName(std::move(fontName)), _manager(std::move(mTextFieldManager)), _filters(std::move(filters)),
      m_uuid(std::move(uuid)) {
    _hasManager = !_manager.expired();
    // The scale is read here and kept for the field's sizes: size 12 at a scale of 1.5 is laid out
    // at 18.
    _renderScale = AFontManager::_TEXT_SCALE > 0 ? AFontManager::_TEXT_SCALE : 1.0;
    m_size = toInt32(size * _renderScale);
    _format.font = m_fontName;
    _format.size = m_size;
    _format.color = fontColorTop;
    _format.bold = false;
    _format.align = platform::HAlign::Left;
    _format.bold = true;
    _colorValue = fontColorTop;
    _drawnColor = fontColorTop;
    setTouchable(false);
}

// A field dropped without dispose() signs off here, since the manager was handed its plain this
// pointer.
RTextField::~RTextField() {
    if (!disposed()) {
        release();
        if (auto m = _manager.lock()) {
            m->_removeTextField(this);
        }
    }
}

platform::Signal<>& RTextField::_signalRedrawFont() {
    if (!_redraw) {
        _redraw = std::make_unique<platform::Signal<>>();
    }
    return *_redraw;
}

void RTextField::_widthAutoSize() {
    _autoWidth = true;
    _widthFixed = false;
}

void RTextField::_setText(std::optional<std::string> text) {
    // An empty text becomes a space, so it is laid out and drawn like any other; a missing text is
    // not drawn at all.
    if (text && text->empty()) {
        text = " ";
    }
    m_textString = std::move(text);
    settingsChanged();
}

int RTextField::_width() const {
    return toInt32(m_width / _renderScale);
}

void RTextField::_setWidth(double value) {
    // Kept in render pixels: 100 at a scale of 2 is stored as 200.
    m_width = toInt32(value * _renderScale);
    _widthFixed = true;
    _autoWidth = false;
}

void RTextField::_setColorRedraw(std::uint32_t value) {
    // Only the low 24 bits count: 0xFF112233 is kept as 0x112233.
    _colorValue = value & 0xFFFFFF;
    if (m_textString) {
        settingsChanged();
    }
}

void RTextField::_setFontSize(double value) {
    _format.size = value;
    if (m_textString) {
        settingsChanged();
    }
}

// Reports the height of the measured text, not the one given to _setHeight().
int RTextField::_height() const {
    return toInt32(_nativeHeight / _renderScale);
}

void RTextField::_setHeight(double value) {
    m_height = toInt32(value * _renderScale);
    _heightFixed = true;
    if (_verticalCentring) {
        _alignVC();
    }
}

void RTextField::setLogicalY(double value) {
    m_y = toInt32(value);
    placeY();
}

void RTextField::placeY() {
    setY(m_y + _verticalShift);
}

void RTextField::_alignVC() {
    _verticalCentring = true;
    // Half the spare room in whole logical pixels: m_height 100 and a text of 40 at a scale of 2
    // give 15. A text taller than the field gives a negative shift and moves up.
    _verticalShift = toInt32((m_height - _nativeHeight) / _renderScale * 0.5);
    placeY();
}

void RTextField::_alignVT() {
    _verticalCentring = false;
    _verticalShift = 0;
    placeY();
}

void RTextField::_addFilter(std::shared_ptr<platform::BitmapFilter> filter) {
    // A style's list is shared by every field of the style: this field gets a list of its own.
    auto own = _filters ? std::make_shared<FilterList>(*_filters) : std::make_shared<FilterList>();
    // The filters are part of the key, so a new one shows at the next settingsChanged(), not at
    // once.
    own->push_back(std::move(filter));
    _filters = std::move(own);
}

void RTextField::_addDropShadow(double) {
    _addFilter(std::make_shared<platform::DropShadowFilter>(3 * _renderScale, 45, 0x000000, 1, 4, 4, 1, 1));
}

void RTextField::_setRegPointToCenter() {
    if (_image && _texture) {
        _image->setPivot(toInt32(_texture->width() / 2), toInt32(_texture->height() / 2));
    }
}

std::string RTextField::filtersDescription() const {
    std::string s;
    if (_filters) {
        for (const auto& f : *_filters) {
            if (f) {
                s += describe(*f) + ";";
            }
        }
    }
    return s;
}

std::string RTextField::currentKey() const {
    bool system = AFontManager::_SYSTEM_FONT_REQUIRED || _allwaysUseSystemFonts;
    // Every input that changes the pixels, each delimited, the text with its length first.
    std::string text = m_textString ? std::to_string(m_textString->size()) + ":" + *m_textString : "none";
    // The text "Hi" goes in as 2:Hi. An automatic width is written as "auto" and not as m_width,
    // because draw() overwrites m_width with the measured width and the key would then differ
    // after a drawing. Height and vertical centring are left out, as they move the field without
    // changing its pixels.
    return m_uuid + "_" + text + "_" + m_fontName + "_" + num(_format.size) + "|" +
           std::to_string(_colorValue) + "|" + platform::hAlignName(_format.align) + "|w" +
           (_widthFixed ? std::to_string(m_width) : std::string("auto")) + "|l" + num(_format.leading) +
           "|s" + num(_format.letterSpacing) + "|o" + std::to_string(_leftOffset) + "," +
           std::to_string(_topOffset) + "|r" + num(_renderScale) + "|" + (system ? "system" : "embedded") +
           (_debug ? "|debug" : "") + "|f" + filtersDescription();
}

void RTextField::settingsChanged() {
    std::string key = currentKey();
    // The present texture already fits the settings, so listeners are told without a new drawing.
    if (_textureName && *_textureName == key) {
        if (_redraw) {
            _redraw->dispatch();
        }
        return;
    }
    draw(key);
}

void RTextField::draw(const std::string& key) {
    auto manager = _manager.lock();
    if (!manager) {
        throw platform::IllegalOperationError(NO_MANAGER);
    }
    if (!m_textString) {
        if (_disposeWhenSetText) {
            release();
        }
        return;
    }
    platform::TextFormat format = _format;
    format.color = _colorValue;
    _drawnColor = _colorValue;
    _laidOut = *m_textString;
    // Only the copy is rewritten; m_textString stays as set, and with it the key.
    if (std::regex_search(_laidOut, RegExpHelper::_SIZE_DETECT())) {
        _laidOut = RegExpHelper::_resizeFontSizeInHtml(_laidOut);
    }
    platform::LayoutOptions options;
    options.html = true;
    options.multiline = true;
    options.wordWrap = true;
    options.systemFonts = AFontManager::_SYSTEM_FONT_REQUIRED || _allwaysUseSystemFonts;
    // With a positive fixed width the lines wrap within it less MARGIN; otherwise no width is
    // passed and the measured text decides.
    if (_widthFixed && m_width > 0) {
        options.width = std::max(1, m_width - MARGIN);
    }
    platform::TextLayout layout = platform::TextEngine::layout(_laidOut, format, options);
    int measured = toInt32(layout.textWidth + MARGIN);
    _nativeWidth = _widthFixed ? (m_width > 0 ? m_width : measured) : measured;
    _nativeHeight = toInt32(layout.textHeight + MARGIN);
    _textHeight = layout.textHeight;
    m_width = _nativeWidth;
    if (!_heightFixed) {
        m_height = _nativeHeight;
    }
    if (_disposeWhenSetText) {
        // Must run before _textureName changes, because release() gives up the texture under the
        // old name.
        release();
    }
    _textureName = key;
    // Another field with the same key may have drawn it already; then no pixels are rendered here.
    platform::TexturePtr texture = manager->getTextureById(key);
    if (!texture) {
        _bitmap = std::make_shared<platform::Bitmap>(std::max(1, _nativeWidth + _leftOffset),
                                                     std::max(1, _nativeHeight + _topOffset), 0);
        platform::TextEngine::draw(layout, *_bitmap, _leftOffset + MARGIN / 2, _topOffset + MARGIN / 2);
        if (_filters) {
            for (const auto& f : *_filters) {
                if (!f) {
                    continue;
                }
                if (const auto* shadow = dynamic_cast<const platform::DropShadowFilter*>(f.get())) {
                    // The distance follows the render scale, so it is 6 at a scale of 2. It is set
                    // on a copy because other fields may share the filter object.
                    platform::DropShadowFilter scaled = *shadow;
                    scaled.distance = 3 * _renderScale;
                    _bitmap->applyFilter(scaled);
                } else {
                    _bitmap->applyFilter(*f);
                }
            }
        }
        // The frame is drawn after the filters, so they do not alter it.
        if (_debug) {
            int w = _bitmap->width();
            int h = _bitmap->height();
            _bitmap->fillRect(0, 0, w, 1, 0xFFFFFFFF);
            _bitmap->fillRect(0, h - 1, w, 1, 0xFFFFFFFF);
            _bitmap->fillRect(0, 0, 1, h, 0xFFFFFFFF);
            _bitmap->fillRect(w - 1, 0, 1, h, 0xFFFFFFFF);
        }
        // The texture keeps its own copy of the pixels, so a lost GPU context restores from it.
        texture = platform::Texture::fromBitmap(*_bitmap, false, false, 1.0);
        manager->addTexture(key, texture);
    }
    // A found texture is registered like a new one, since release() asks the manager whether any
    // use is left.
    manager->addUsingTexture(this, key);
    _texture = texture;
    if (!_image) {
        removeChildren(0, -1, true);
        _image = std::make_shared<platform::Image>(texture);
        _image->setTouchable(false);
        addChild(_image);
    } else {
        _image->setTexture(texture);
        _image->readjustSize();
    }
    // The texture is measured in render pixels: 200 of them at a scale of 2 show as 100.
    setScale(1 / _renderScale);
    // The text height has just been measured anew, so the shift must follow it.
    if (_verticalCentring) {
        _verticalShift = toInt32((m_height - _nativeHeight) / _renderScale * 0.5);
        placeY();
    }
    if (_disposeBitmapDataWhenLoadedOnGpu) {
        _bitmap.reset();
    }
    // This comes last, so that listeners find the texture, size and position up to date.
    if (_redraw) {
        _redraw->dispatch();
    }
}

void RTextField::release() {
    // Without a texture there is nothing to give up, so a repeated call has no effect.
    if (!_textureName) {
        return;
    }
    std::string key = *_textureName;
    auto manager = _manager.lock();
    // The order matters: this field's use goes first, then its image, and only then comes the
    // question whether other users remain. So the last user disposes the texture, and its own
    // image no longer shows it by then.
    if (manager) {
        manager->removeUsingTexture(this, key);
    }
    _bitmap.reset();
    if (_image) {
        _image->removeFromParent(true);
        _image.reset();
    }
    if (manager && !manager->isTextureBeingUsed(key)) {
        // The texture is fetched before its entry is removed, because it is looked up by the same
        // key.
        auto texture = manager->getTextureById(key);
        manager->removeTexture(key);
        if (texture) {
            texture->dispose();
        }
    }
    _texture.reset();
    _textureName.reset();
}

void RTextField::_disposeTexture() {
    release();
}

void RTextField::dispose() {
    if (disposed()) {
        return;
    }
    _filters.reset();
    // Releasing needs the manager, so _manager is reset only after it and after signing off.
    release();
    if (auto m = _manager.lock()) {
        m->_removeTextField(this);
    }
    _manager.reset();
    if (_redraw) {
        _redraw->removeAll();
    }
    platform::Sprite::dispose();
}

} // namespace veske
