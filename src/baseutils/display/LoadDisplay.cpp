/*
 * Draws a start-up loading bar, its frame and a percentage line from quads and a text field. Both
 * progress calls store a fraction, write the percentage under the optional caption and end in
 * updateGraphic, which turns the stored fraction and colours into the visible state. The colour
 * setters take the same last step, so they also make the frame visible.
 */
#include "baseutils/display/LoadDisplay.hpp"

#include <cmath>
#include <cstdint>

namespace baseutils {

LoadDisplay::LoadDisplay()
    : _bar(std::make_shared<platform::Quad>(1, BAR_HEIGHT, _textColor)),
      _frame(std::make_shared<platform::Sprite>()),
      _textField(std::make_shared<platform::TextField>(210, 40)) {
    _bar->setPosition(5, 5);
    _bar->setVisible(false); // nothing is drawn before the first redraw
    _frame->setPosition(1, 1);
    _frame->setVisible(false);
    // The frame's 2 px line is centred on the rectangle (0, 0, 208, 28) of its origin.
    const double t = FRAME_LINE, h = t / 2;
    // With t = 2 and h = 1 the top and bottom strips are 210 wide and cover the corners; the side
    // strips are 26 high and fit between them, so no two strips overlap.
    const platform::Rectangle sides[] = {{-h, -h, FRAME_WIDTH + t, t},
                                         {-h, FRAME_HEIGHT - h, FRAME_WIDTH + t, t},
                                         {-h, h, t, FRAME_HEIGHT - t},
                                         {FRAME_WIDTH - h, h, t, FRAME_HEIGHT - t}};
    for (const auto& r : sides) {
        auto side = std::make_shared<platform::Quad>(r.width, r.height, _graphicColor);
        side->setPosition(r.x, r.y);
        _frame->addChild(side);
    }
    _textField->setPosition(0, 30);
    platform::TextFormat format = _textField->format();
    format.align = platform::HAlign::Center;
    format.color = _textColor;
    _textField->setFormat(format);
    addChild(_bar);
    addChild(_frame);
    addChild(_textField);
}

void LoadDisplay::setCaption(const std::string& line) {
    _textField->setText(text.empty() ? line : text + "\n" + line);
}

void LoadDisplay::progress(double ratio) {
    _ratio = ratio;
    setCaption(std::to_string(static_cast<long long>(std::ceil(ratio * 100))) + "%");
    updateGraphic();
}

void LoadDisplay::progressEvent(double bytesLoaded, double bytesTotal) {
    // A total of 0 would divide by zero, so it counts as no progress.
    _ratio = bytesTotal > 0 ? bytesLoaded / bytesTotal : 0;
    // The shift drops the part of a kilobyte: 1535 bytes show as 1.
    auto kb = [](double bytes) { return std::to_string(static_cast<std::int64_t>(bytes) >> 10); };
    setCaption(std::to_string(static_cast<long long>(std::ceil(_ratio * 100))) + "% (" + kb(bytesLoaded) +
               " of " + kb(bytesTotal) + " kB)");
    updateGraphic();
}

void LoadDisplay::updateGraphic() {
    const double w = std::ceil(_ratio * BAR_WIDTH);
    // A bar of no width keeps a 1 px quad and is hidden instead; barWidth relies on that
    // visibility to report 0.
    _bar->readjustSize(w > 0 ? w : 1, BAR_HEIGHT);
    _bar->setColor(_textColor);
    _bar->setVisible(w > 0);
    for (const auto& side : _frame->children()) {
        // The cast is unchecked, so the frame may hold nothing but quads.
        std::static_pointer_cast<platform::Quad>(side)->setColor(_graphicColor);
    }
    _frame->setVisible(true);
    _textField->setColor(_textColor);
}

void LoadDisplay::setTextColor(std::uint32_t rgb) {
    _textColor = rgb & 0xFFFFFF;
    updateGraphic();
}

void LoadDisplay::setGraphicColor(std::uint32_t rgb) {
    _graphicColor = rgb & 0xFFFFFF;
    updateGraphic();
}

void LoadDisplay::setShowText(bool show) {
    _showText = show;
    _textField->setVisible(show);
}

void LoadDisplay::dispose() {
    removeChildren();
    platform::Sprite::dispose();
}

} // namespace baseutils
