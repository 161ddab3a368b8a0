#pragma once

#include "platform/display/Bitmap.hpp"
#include "platform/display/BitmapFilter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextFormat.hpp"
#include "platform/display/Texture.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {

class TextFieldManager;

using FilterList = std::vector<std::shared_ptr<platform::BitmapFilter>>;
using FilterListPtr = std::shared_ptr<FilterList>;

// Run-time text: a text in one of the game's fonts, laid out and drawn into a bitmap at the render
// scale (the text scale when the field was made: screen scale x 1.2), filtered (glows, shadows),
// uploaded and shown at 1 / render scale. Fields whose drawings are alike share one texture,
// counted per drawing and freed with its last user.
//
// Two units: logical (callers place and size the field) and render pixels (layout and drawing).
// The shared texture is keyed by everything that changes its pixels: text, font, size, colour,
// alignment, fixed width, leading, letter spacing, offsets, filters, the font switch and the
// debug frame. Fields are made by TextFieldManager::_createNewTextField.
class RTextField : public platform::Sprite {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* CENTER = "center";
    static constexpr const char* JUSTIFY = "justify";
    static constexpr const char* NO_MANAGER =
        "Don't use RTextField directly! Use TextFieldManager.createNewTextField()";

    RTextField(std::string fontName = "orbitron_medium", int size = 12, std::uint32_t fontColorTop = 0xFFFFFF,
               std::weak_ptr<TextFieldManager> mTextFieldManager = {}, std::string uuid = "",
               FilterListPtr filters = nullptr);
    ~RTextField() override;

    // Fires after every drawing, and after a settings change that left the drawing as it was.
    platform::Signal<>& _signalRedrawFont();
    const std::shared_ptr<platform::Bitmap>& _bitmapData() const { return _bitmap; }

    void _widthAutoSize();
    int _lineHeight() const { return static_cast<int>(_format.leading); }
    void _setLineHeight(int value) { _format.leading = value; }
    int _letterSpacing() const { return static_cast<int>(_format.letterSpacing); }
    void _setLetterSpacing(int value) { _format.letterSpacing = value; }
    const std::optional<std::string>& _getText() const { return m_textString; }
    // "" becomes " "; none shows nothing new (and, with _disposeWhenSetText, nothing at all).
    void _setText(std::optional<std::string> text);
    int _width() const;
    void _setWidth(double value);
    std::uint32_t _colorRedraw() const { return _drawnColor; }
    void _setColorRedraw(std::uint32_t value);
    double _fontSize() const { return _format.size; }
    // Render pixels, no render scale; a change draws anew (the size is part of the key).
    void _setFontSize(double value);
    std::string _align() const { return platform::hAlignName(_format.align); }
    void _setAlign(const std::string& value) { _format.align = platform::hAlignFromName(value); }
    int _height() const;
    void _setHeight(double value);
    double logicalY() const { return m_y; }
    void setLogicalY(double value);
    double logicalScaleX() const { return scaleX() * _renderScale; }
    double logicalScaleY() const { return scaleY() * _renderScale; }
    void setLogicalScaleX(double value) { setScaleX(value / _renderScale); }
    void setLogicalScaleY(double value) { setScaleY(value / _renderScale); }
    void _alignR() { _setAlign(RIGHT); }
    void _alignL() { _setAlign(LEFT); }
    void _alignC() { _setAlign(CENTER); }
    void _alignVC();
    void _alignVT();
    // The field's own list from then on: a shared style list is copied, never changed.
    void _addFilter(std::shared_ptr<platform::BitmapFilter> filter);
    void _addDropShadow(double spread = 0);
    void _setRegPointToCenter();
    void _disposeTexture();
    void dispose() override;

    const std::optional<std::string>& textureName() const { return _textureName; }
    const platform::TexturePtr& shownTexture() const { return _texture; }
    const FilterListPtr& filters() const { return _filters; }
    double renderScale() const { return _renderScale; }
    int renderSize() const { return m_size; }
    const std::string& fontName() const { return m_fontName; }
    // Native size of the last layout in render pixels (the text plus 10).
    int nativeWidth() const { return _nativeWidth; }
    int nativeHeight() const { return _nativeHeight; }
    int verticalShift() const { return _verticalShift; }
    // The html the last drawing laid out.
    const std::string& laidOutHtml() const { return _laidOut; }

    bool _debug = false;
    int _leftOffset = 0;
    int _topOffset = 0;
    std::uint32_t _colorValue = 0xFFFFFF;
    bool _disposeWhenSetText = false;
    bool _disposeBitmapDataWhenLoadedOnGpu = false;
    bool _allwaysUseSystemFonts = false;

    // The text's margin in the native field, render pixels (half on each side).
    static constexpr int MARGIN = 10;

private:
    std::string currentKey() const;
    void settingsChanged();
    void draw(const std::string& key);
    void placeY();
    void release();
    std::string filtersDescription() const;

    std::unique_ptr<platform::Signal<>> _redraw;
    std::optional<std::string> _textureName;
    int m_height = 0;
    platform::TextFormat _format;
    std::shared_ptr<platform::Bitmap> _bitmap;
    platform::TexturePtr _texture;
    platform::ImagePtr _image;
    int m_width = 0;
    bool _widthFixed = false;
    bool _heightFixed = false;
    bool _autoWidth = false;
    std::string m_fontName;
    int m_size = 0;
    std::weak_ptr<TextFieldManager> _manager;
    bool _hasManager = false;
    std::optional<std::string> m_textString;
    FilterListPtr _filters;
    std::string m_uuid;
    int _verticalShift = 0;
    bool _verticalCentring = false;
    double m_y = 0;
    double _renderScale = 1;
    std::uint32_t _drawnColor = 0xFFFFFF;
    int _nativeWidth = 0;
    int _nativeHeight = 0;
    double _textHeight = 0;
    std::string _laidOut;
};

using RTextFieldPtr = std::shared_ptr<RTextField>;

} // namespace veske
