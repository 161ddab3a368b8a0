/*
 * Builds a row of a label and country flags, each flag with ten hidden medals, then shows as many
 * medals as cups won. Flags and medals follow the order of the group's teams, and every lookup
 * relies on that: medal j of country i sits at i * MEDALS_PER_COUNTRY + j. A touch is turned into
 * a country by comparing its x with the flags' left edges, and goes out as a signal with the group
 * and team ids.
 */
#include "game/screen/pick/GroupSprite.hpp"

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/engine/Game.hpp"

#include <algorithm>

namespace rinkmash {

GroupSprite::GroupSprite(const std::string& groupID)
    : _groupID(groupID), _group(GroupPresets::getGroup(groupID)) {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        addChild(_bg);
    }
    // An unknown group falls back to its id as the image name and gets no flags.
    _label = WindowParts::image(_group ? _group->name() : groupID);
    double labelRight = MARGIN_X;
    if (_label) {
        _label->setPosition(MARGIN_X, MARGIN_Y);
        addChild(_label);
        labelRight = _label->x() + _label->width();
    }
    double x = labelRight + GAP;
    double rowHeight = 0;
    const std::vector<std::string> teams = _group ? _group->teams() : std::vector<std::string>();
    for (const auto& teamID : teams) {
        auto country = CountryPresets::getCountry(teamID);
        auto flag = WindowParts::image(country ? country->flagTextureName()
                                               : std::string(CountryPresets::defaultFlagTextureName));
        if (!flag) {
            // An empty image stands in for missing art, so that flag indexes still match the team
            // list.
            flag = std::make_shared<platform::Image>(nullptr);
        }
        flag->setName(FLAG_NAME_PREFIX + teamID);
        flag->setScale(FLAG_SCALE);
        flag->setPosition(x, MARGIN_Y);
        addChild(flag);
        _flags.push_back(flag);
        x += flag->width() + GAP;
        rowHeight = std::max(rowHeight, flag->height());
        for (int j = 0; j < MEDALS_PER_COUNTRY; ++j) {
            auto medal = WindowParts::image("medal_gold");
            if (!medal) {
                medal = std::make_shared<platform::Image>(nullptr);
            }
            medal->setScale(MEDAL_SCALE);
            // Medals line up with the flag's bottom edge and fan out leftwards from its right
            // edge. For a flag at x 100, 40 wide, with medals 10 wide, the first is at 130 and the
            // second at 127.
            medal->setPosition(flag->x() + flag->width() - MEDAL_STEP * j - medal->width(),
                               flag->y() + flag->height() - medal->height());
            medal->setVisible(false);
            addChild(medal);
            _medals.push_back(medal);
        }
    }
    // x stands one gap past the last flag. With the label ending at 30 and two flags 40 wide, x is
    // 125, the row 85 and the panel 30 + 5 + 85 + 5 = 125.
    double rowWidth = x - GAP - (labelRight + GAP);
    if (_bg) {
        _bg->setWidth(labelRight + GAP + rowWidth + MARGIN_X);
        _bg->setHeight(rowHeight + 6);
    }
    if (_label) {
        // The label can be centred only now, once the tallest flag is known: a label 20 high
        // beside a row of 30 moves to y 8.
        _label->setY(MARGIN_Y + (rowHeight - _label->height()) / 2);
    }
    resetMedals();
    addEventListener(platform::Event::TOUCH, this, &GroupSprite::onTouch);
    // The flag starts out false, so this call is not skipped as unchanged and does set the sprite
    // touchable.
    setEnabled(true);
    flatten();
}

// Needs the left edges in ascending order. With edges 35, 80 and 125, x 90 gives 1, and x 80 still
// gives 0 because the comparison is strict. A gap thus belongs to the flag on its left. An empty
// list also gives 0, so the caller has to check the index.
int GroupSprite::countryIndexAt(double x, const std::vector<double>& flagLefts) {
    int index = 0;
    for (std::size_t i = 1; i < flagLefts.size(); ++i) {
        if (x > flagLefts[i]) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

std::vector<double> GroupSprite::flagLefts() const {
    std::vector<double> lefts;
    for (const auto& flag : _flags) {
        lefts.push_back(flag->x());
    }
    return lefts;
}

// Gives 0 when there are no statistics, the country is unknown, or the list of wins is too short
// to hold it.
int GroupSprite::cupsWon(const std::string& countryID) {
    auto stats = veske::Game::statsAs<GameStats>();
    int index = CountryPresets::indexOf(countryID);
    if (!stats || !stats->cupStats() || index < 0) {
        return 0;
    }
    const auto& won = stats->cupStats()->data()->cupWonForCountry;
    return static_cast<std::size_t>(index) < won.size() ? won[static_cast<std::size_t>(index)] : 0;
}

// A country index past the end counts no medals.
int GroupSprite::visibleMedals(int country) const {
    int n = 0;
    for (int j = 0; j < MEDALS_PER_COUNTRY; ++j) {
        std::size_t at = static_cast<std::size_t>(country * MEDALS_PER_COUNTRY + j);
        if (at < _medals.size() && _medals[at]->visible()) {
            ++n;
        }
    }
    return n;
}

void GroupSprite::resetMedals() {
    if (!_group) {
        return;
    }
    const auto& teams = _group->teams();
    for (std::size_t i = 0; i < teams.size(); ++i) {
        int won = cupsWon(teams[i]);
        if (won <= 0) {
            continue;
        }
        for (int j = 0; j < MEDALS_PER_COUNTRY; ++j) {
            // Medal j shows once more than j cups are won: three cups show medals 0, 1 and 2, and
            // more than ten cups still show ten.
            _medals[i * MEDALS_PER_COUNTRY + static_cast<std::size_t>(j)]->setVisible(won > j);
        }
    }
    flatten();
}

void GroupSprite::setEnabled(bool value) {
    if (value == _enabled) {
        return;
    }
    _enabled = value;
    setTouchable(value);
}

void GroupSprite::onTouch(platform::Event& event) {
    // The event is stopped even when the sprite is disabled or the touch picks nothing.
    event.stopPropagation();
    if (!_enabled || !_group) {
        return;
    }
    auto& touchEvent = static_cast<platform::TouchEvent&>(event);
    // Only the start of a touch counts, so moving or lifting the finger does not pick again.
    const platform::Touch* touch = touchEvent.getTouch(this, platform::TouchPhase::Began);
    if (touch == nullptr) {
        return;
    }
    // The location is taken in this sprite's own space, the same space as the x of its child
    // flags.
    int index = countryIndexAt(touch->getLocation(*this).x, flagLefts());
    const auto& teams = _group->teams();
    // Guards a group without teams, for which the index is still 0.
    if (static_cast<std::size_t>(index) < teams.size()) {
        onClicked_Sig.dispatch(_groupID, teams[static_cast<std::size_t>(index)]);
    }
}

} // namespace rinkmash
