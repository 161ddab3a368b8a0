#pragma once

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"

#include <cstdint>
#include <string>

namespace baseutils {

// The start-up loading bar: a bar of up to 200 x 20 px inside a 208 x 28 frame, and below it a
// centred caption with the percentage. Made of plain quads and a text field, so it needs no
// texture or font of the game. It goes on the stage's NativeOverlay, above the game.
class LoadDisplay : public platform::Sprite {
public:
    LoadDisplay();

    // Shows the fraction 0..1: the text becomes the caption, a line break and ceil(ratio x 100) "%"
    // (the percentage alone without a caption); then redraws.
    void progress(double ratio);
    // The fraction of bytes loaded, with the kilobytes: "50% (512 of 1024 kB)". 0 total bytes
    // shows 0.
    void progressEvent(double bytesLoaded, double bytesTotal);
    // Removes the three parts.
    void dispose() override;
    // Redraws the bar and the frame and applies the text format.
    void updateGraphic();

    std::uint32_t textColor() const { return _textColor; }
    void setTextColor(std::uint32_t rgb);
    std::uint32_t graphicColor() const { return _graphicColor; }
    void setGraphicColor(std::uint32_t rgb);
    bool showText() const { return _showText; }
    void setShowText(bool show);

    // The caption shown above the percentage.
    std::string text;

    double ratio() const { return _ratio; }
    // The width the bar is drawn with: ceil(ratio x 200), 0 before the first redraw.
    double barWidth() const { return _bar->visible() ? _bar->width() : 0; }
    // The parts, for layouts and tests.
    const platform::QuadPtr& bar() const { return _bar; }
    const platform::SpritePtr& frame() const { return _frame; }
    const platform::TextFieldPtr& textField() const { return _textField; }

    static constexpr double BAR_WIDTH = 200;
    static constexpr double BAR_HEIGHT = 20;
    static constexpr double FRAME_WIDTH = 208;
    static constexpr double FRAME_HEIGHT = 28;
    static constexpr double FRAME_LINE = 2;

private:
    void setCaption(const std::string& line);

    double _ratio = 0;
    std::uint32_t _textColor = 0xAAAAAA;
    std::uint32_t _graphicColor = 0xDDDDDD;
    bool _showText = true;
    platform::QuadPtr _bar;
    platform::SpritePtr _frame;
    platform::TextFieldPtr _textField;
};

} // namespace baseutils
