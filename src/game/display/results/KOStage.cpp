/*
 * Draws the knock-out bracket as three columns of boxes, one box for each match in the cup's
 * levels. The constructor links every box to its match and places it once; updateResults() then
 * only has the boxes read their matches again. The boxes start with default flags and 0 : 0, so
 * updateResults() must run before they show real teams.
 */
#include "game/display/results/KOStage.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

KOStage::KOStage(double stageWidth) {
    for (const auto& level : Cup::matchLevels()) {
        for (const auto& match : level) {
            auto box = std::make_shared<MatchResult>(CountryPresets::DEFAULT, CountryPresets::DEFAULT, 0, 0);
            box->linkMatch(match);
            addChild(box);
            _matchResults.push_back(box);
        }
    }
    _goldCupImg = std::make_shared<platform::Image>(veske::requireTexture("pohar_gold"));
    _bronzeCupImg = std::make_shared<platform::Image>(veske::requireTexture("pohar_bronze"));
    _bronzeCupImg->setScale(BRONZE_SCALE);
    addChild(_goldCupImg);
    addChild(_bronzeCupImg);

    // The positions below go by index, so they are applied only when the cup gives exactly this
    // many matches; with another number the boxes and cups stay unplaced.
    if (_matchResults.size() == NUM_BOXES) {
        const double w = _matchResults[0]->width();
        const double h = _matchResults[0]->height();
        // On a stage 800 wide with boxes 100 wide, the columns start at 200, 320 and 440.
        const double x0 = std::floor(stageWidth / 2 - 200);
        const double x1 = x0 + w + COLUMN_GAP;
        const double x2 = x1 + w + COLUMN_GAP;
        const double area = AREA_HEIGHT;
        // Centres a semi-final between its two quarter-finals. With boxes 60 high those start at
        // 40 and 110, and the semi-final at 40 + 70 / 2 = 75; the lower half mirrors this from the
        // bottom of the area.
        const double semiY = 40 + (h + 10) / 2;
        const struct {
            double x, y;
        } places[NUM_BOXES] = {
            {x0, 40},    {x0, h + 50},           {x0, area - (h + 50) - h},        {x0, area - 40 - h},
            {x1, semiY}, {x1, area - semiY - h}, {x2, std::floor((area - h) / 2)}, {x2, area - 40 - h},
        };
        for (int i = 0; i < NUM_BOXES; ++i) {
            _matchResults[static_cast<std::size_t>(i)]->setPosition(places[i].x, places[i].y);
        }
        // Indexes 6 and 7 rely on the order of the cup's levels, final before third place.
        const auto& finalBox = _matchResults[6];
        const auto& thirdBox = _matchResults[7];
        _goldCupImg->setPosition(std::round(finalBox->x() + (w - _goldCupImg->width()) / 2),
                                 finalBox->y() - 10 - _goldCupImg->height());
        _bronzeCupImg->setPosition(std::round(thirdBox->x() + (w - _bronzeCupImg->width()) / 2),
                                   thirdBox->y() - 2 - _bronzeCupImg->height());
    }
    flatten();
    setTouchable(false);
}

void KOStage::updateResults() {
    for (const auto& box : _matchResults) {
        box->updateMatchDisplay();
    }
    flatten();
}

void KOStage::dispose() {
    if (disposed()) {
        return;
    }
    _matchResults.clear();
    _goldCupImg.reset();
    _bronzeCupImg.reset();
    removeChildren(0, -1, true);
    platform::Sprite::dispose();
}

} // namespace rinkmash
