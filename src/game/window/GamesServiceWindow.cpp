/*
 * Lays out a list of text lines in columns under a title and reports once when the window is
 * disposed of. initialize() works out the width from the number of lines, places the fields and
 * passes the resulting size to the background. dispose() runs the callback before it takes the
 * fields down.
 */
#include "game/window/GamesServiceWindow.hpp"

#include "game/window/WindowParts.hpp"

#include <algorithm>

namespace rinkmash {

GamesServiceWindow::GamesServiceWindow(std::string title, std::vector<std::string> lines,
                                       std::function<void()> dismissed)
    : _titleText(std::move(title)), _lines(std::move(lines)), _dismissed(std::move(dismissed)) {}

void GamesServiceWindow::initialize() {
    // Rounds up to whole columns: 25 lines give (25 + 11) / 12 = 3, and the width becomes 30 + 3 *
    // 300 = 930. An empty list would give 0, so the maximum keeps one column for the title.
    const int columns = std::max<int>(1, static_cast<int>((_lines.size() + ROWS - 1) / ROWS));
    const int width = MARGIN * 2 + columns * LINE_WIDTH;
    _title = WindowParts::blackText(width - 2 * MARGIN, 34, _titleText, 22);
    _title->setName("title");
    _title->setWordWrap(false);
    _title->setAutoScale(true);
    _title->setPosition(MARGIN, MARGIN);
    graphics->addChild(_title);
    platform::TextFormat format;
    format.font = WindowParts::FONT;
    format.size = 15;
    format.color = 0x000000;
    format.align = platform::HAlign::Left;
    format.verticalAlign = platform::VAlign::Center;
    const double top = _title->y() + _title->height() + 5;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        auto field = std::make_shared<platform::TextField>(LINE_WIDTH - 10, LINE_HEIGHT, _lines[i], format);
        field->setAutoScale(true);
        field->setPosition(MARGIN + static_cast<double>(i / ROWS) * LINE_WIDTH,
                           top + static_cast<double>(i % ROWS) * LINE_HEIGHT);
        graphics->addChild(field);
        _lineFields.push_back(field);
    }
    // The first column is the tallest, so it alone sets the height.
    const auto rows = std::min<std::size_t>(_lines.size(), ROWS);
    const int height = static_cast<int>(top + static_cast<double>(rows) * LINE_HEIGHT + MARGIN);
    setCloseOnBackKeyPress(true);
    updateBackground(width, height);
    ABasicExternalWindow::initialize();
    centerGraphics();
}

void GamesServiceWindow::dispose() {
    if (disposed()) {
        return;
    }
    // The callback is moved out and the member cleared before the call, so a dispose() from inside
    // it cannot run it a second time.
    if (auto dismissed = std::move(_dismissed)) {
        _dismissed = nullptr;
        dismissed();
    }
    for (auto& f : _lineFields) {
        f->removeFromParent(true);
    }
    _lineFields.clear();
    if (_title) {
        _title->removeFromParent(true);
        _title.reset();
    }
    ABasicExternalWindow::dispose();
}

} // namespace rinkmash
