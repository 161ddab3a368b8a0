#pragma once

#include "platform/display/DisplayObject.hpp"
#include "platform/display/TextEngine.hpp"
#include "platform/display/TextFormat.hpp"
#include "platform/display/Texture.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class BitmapFilter;

// Text in a box on the display list, drawn by the text engine into a texture of its own at the
// stage's content scale (so it stays crisp in a scaled window) and redrawn only when something
// that changes the pixels changes.
//
// - The box is width x height points; lines wrap at its width and are aligned in it (hAlign) and
//   placed vertically in it (vAlign). What falls outside the box is cut.
// - autoScale shrinks the font until the text fits the box. autoSize lets the box follow the
//   text: horizontally (one line per break, no wrapping), vertically (width kept, height grows)
//   or both.
// - Bitmap filters (glow, drop shadow, colour matrix) apply to the drawn text; the texture grows
//   by their padding.
// - Not touchable unless made so.
class TextField : public DisplayObject {
public:
    enum class AutoSize { None, Horizontal, Vertical, Both };

    TextField(double width, double height, std::string text = "", TextFormat format = {});
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& f);
    const std::string& fontName() const { return _format.font; }
    void setFontName(std::string name);
    double fontSize() const { return _format.size; }
    void setFontSize(double size);
    std::uint32_t color() const { return _format.color; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return _format.bold; }
    void setBold(bool b);
    HAlign hAlign() const { return _format.align; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _format.verticalAlign; }
    void setVAlign(VAlign a);
    void setLeading(double px);
    void setLetterSpacing(double px);

    bool isHtml() const { return _html; }
    void setIsHtml(bool h);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool w);
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool a);
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize a);
    // A one-pixel frame along the box (to see layouts).
    bool border() const { return _border; }
    void setBorder(bool b);

    const std::vector<std::shared_ptr<BitmapFilter>>& filters() const { return _filters; }
    void setFilters(std::vector<std::shared_ptr<BitmapFilter>> filters);
    void addFilter(std::shared_ptr<BitmapFilter> filter);

    // The box.
    double boxWidth() const;
    double boxHeight() const;
    // Sets the box (the scale stays).
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The area the text covers inside the box, in local points.
    Rectangle textBounds() const;
    // The font size used after auto-scaling.
    double effectiveFontSize() const;
    // The texture shown (made on demand), or nullptr when there is nothing to show.
    TexturePtr texture();

    DisplayObject* hitTest(const Point& local) override;
    void render(Renderer& renderer) override;
    void dispose() override;

protected:
    Rectangle localBounds() const override { return {0, 0, boxWidth(), boxHeight()}; }

private:
    void invalidate();
    double currentScale() const;
    // Lays out at scale s (pixels per point): box, effective size, text rectangle.
    void updateLayout(double s) const;
    void redraw(double s);

    std::string _text;
    TextFormat _format;
    bool _html = false;
    bool _wordWrap = true;
    bool _autoScale = false;
    AutoSize _autoSize = AutoSize::None;
    bool _border = false;
    std::vector<std::shared_ptr<BitmapFilter>> _filters;
    double _w;
    double _h;

    // Cached results.
    mutable bool _layoutValid = false;
    mutable double _layoutScale = 0;
    mutable TextLayout _layout;
    mutable double _boxW = 0, _boxH = 0;
    mutable double _effectiveSize = 0;
    mutable Rectangle _textRect; // pixels, relative to the box
    bool _textureValid = false;
    const BitmapFilter* _drawnFilter = nullptr; // the filter slot as last drawn
    double _textureScale = 0;
    TexturePtr _texture;
    Rectangle _imageRect; // points
};

using TextFieldPtr = std::shared_ptr<TextField>;

} // namespace platform
