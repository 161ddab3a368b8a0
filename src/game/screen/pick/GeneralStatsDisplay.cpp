/*
 * Lays out the eight cup figures as columns, each an icon with its number centred below, on one
 * panel sized to fit. The constructor fixes the layout with a four-digit starting number, and
 * updateData later changes only the digits. Missing art drops an icon or number but keeps its
 * column.
 */
#include "game/screen/pick/GeneralStatsDisplay.hpp"

#include "game/screen/pick/PickDigits.hpp"
#include "game/screen/pick/TrophyFigures.hpp"
#include "game/window/WindowParts.hpp"

#include <algorithm>

namespace rinkmash {

namespace {
// The order follows the Column enum, which indexes these names, the displays and the values in
// updateData alike.
constexpr const char* ICONS[] = {"ico_matches", "ico_victories", "ico_draws",     "ico_defeats",
                                 "ico_score1",  "ico_score2",    "ico_diference", "ico_points"};
constexpr double GAP = 7;
constexpr double MARGIN = 5;
} // namespace

GeneralStatsDisplay::GeneralStatsDisplay() {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        addChild(_bg);
    }
    double x = MARGIN;
    double bottom = 0;
    for (int c = 0; c < COUNT; ++c) {
        auto icon = WindowParts::image(ICONS[c]);
        // The goal difference shows its sign.
        auto number = PickDigits::make(4, FIRST_NUMBER, veske::NumberDisplay::CENTER, c == DIFFERENCE);
        // The column takes the wider of the icon and the number's largest size, so later values
        // need no new layout.
        double width = std::max(icon ? icon->width() : 0.0, number ? number->maxSize().x : 0.0);
        double centre = x + width / 2;
        double numberY = 10 + (icon ? icon->height() : 0) + 15;
        if (icon) {
            icon->setPosition(centre - icon->width() / 2, 10);
            addChild(icon);
        }
        if (number) {
            number->setPosition(centre, numberY);
            addChild(number);
            bottom = std::max(bottom, numberY + number->maxSize().y);
        }
        _numbers[static_cast<std::size_t>(c)] = number;
        x += width + GAP;
    }
    if (_bg) {
        // x already includes a gap after the last column, which is taken off again: eight columns
        // 40 wide leave x at 381, and the panel is 381 - 7 + 5 = 379 wide.
        _bg->setWidth(x - GAP + MARGIN);
        _bg->setHeight(bottom + 10);
    }
    flatten();
}

void GeneralStatsDisplay::updateData() {
    TrophyFigures f = TrophyFigures::read();
    // The values must stay in Column order, or figures land under the wrong icons.
    const int values[COUNT] = {f.matches, f.wins,     f.draws,      f.losses,
                               f.scored,  f.received, f.difference, f.points};
    for (int c = 0; c < COUNT; ++c) {
        PickDigits::set(_numbers[static_cast<std::size_t>(c)], values[c]);
    }
    flatten();
}

} // namespace rinkmash
