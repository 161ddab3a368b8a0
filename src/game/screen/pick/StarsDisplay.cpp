/*
 * Lays out five columns, each a picture with its number below, and fills the numbers from
 * TrophyFigures. The constructor fixes positions and panel size once, with the numbers at 0;
 * updateData only changes the digits. Both finish with flatten, so a change to the children has to
 * be followed by it again.
 */
#include "game/screen/pick/StarsDisplay.hpp"

#include "game/screen/pick/PickDigits.hpp"
#include "game/screen/pick/TrophyFigures.hpp"
#include "game/window/WindowParts.hpp"

#include <algorithm>

namespace rinkmash {

namespace {
// PICTURES, DIGITS and WORTH are read by the same index and must follow the order of the Column
// enum.
constexpr const char* PICTURES[] = {"star2", "pohar_gold", "pohar_silver", "pohar_bronze", "achiev_bg1"};
constexpr int DIGITS[] = {4, 3, 3, 3, 3};
// Small stars over a picture: x offsets from its centre and lifts.
struct Worth {
    double dx;
    double lift;
};
// The gold cup gets three stars at -22, 0 and 22 from its centre, the middle one 5 higher; the
// first column gets none.
const std::vector<Worth> WORTH[] = {{}, {{-22, 0}, {0, 5}, {22, 0}}, {{-15, 0}, {15, 0}}, {{0, 0}}, {{0, 0}}};
constexpr double NUMBER_ROW = 130;
constexpr double GAP = 7;
constexpr double MARGIN = 10;
} // namespace

StarsDisplay::StarsDisplay() {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        addChild(_bg);
    }
    double x = MARGIN;
    for (int c = 0; c < COUNT; ++c) {
        auto picture = WindowParts::image(PICTURES[c]);
        auto number = PickDigits::make(DIGITS[c], 0, veske::NumberDisplay::CENTER);
        // The wider of picture and number sets the column width, using the number's largest size
        // so that later values still fit.
        double width = std::max(picture ? picture->width() : 0.0, number ? number->maxSize().x : 0.0);
        double centre = x + width / 2;
        if (picture) {
            picture->setPosition(centre - picture->width() / 2, NUMBER_ROW - 10 - picture->height());
            addChild(picture);
            for (const auto& w : WORTH[c]) {
                auto star = WindowParts::image("star");
                if (star) {
                    star->setPosition(centre + w.dx - star->width() / 2, picture->y() - 28 - w.lift);
                    addChild(star);
                }
            }
        }
        if (number) {
            number->setPosition(centre, NUMBER_ROW);
            addChild(number);
        }
        _numbers[static_cast<std::size_t>(c)] = number;
        x += width + GAP;
    }
    if (_bg) {
        auto b = getBounds(this);
        // x already includes a gap after the last column, which is swapped for the margin.
        _bg->setWidth(x - GAP + MARGIN);
        _bg->setHeight(b.y + b.height + MARGIN);
    }
    flatten();
}

void StarsDisplay::updateData() {
    TrophyFigures f = TrophyFigures::read();
    PickDigits::set(_numbers[STARS], f.stars);
    PickDigits::set(_numbers[GOLD], f.gold);
    PickDigits::set(_numbers[SILVER], f.silver);
    PickDigits::set(_numbers[BRONZE], f.bronze);
    PickDigits::set(_numbers[ACHIEVEMENTS], f.unlockedAchievements);
    flatten();
}

} // namespace rinkmash
