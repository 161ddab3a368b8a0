/*
 * Builds a column of two-state flag buttons for a group's teams and reports the one picked. The
 * constructor creates the buttons; showGroup later reuses them for another group by changing their
 * icons and ids. A release goes to onPicked, which marks the button by its team's index in the
 * current _groupID and then runs the callback. The items and restYs overrides give the base class
 * the buttons and their resting places.
 */
#include "game/screen/pick/TeamPicker.hpp"

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/screen/pick/PickerAnimation.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"

namespace rinkmash {

namespace {
constexpr const char* FLAG_OFF_BG = "btn_flag_bg2";
constexpr const char* FLAG_ON_BG = "btn_flag_bg1";
} // namespace

TeamPicker::TeamPicker(PickCallback callback, const std::string& groupID, platform::Juggler* juggler)
    : APicker(juggler), _callback(std::move(callback)), _groupID(groupID) {
    auto group = GroupPresets::getGroup(groupID);
    auto off = veske::AAssets::getTexture(FLAG_OFF_BG);
    auto on = veske::AAssets::getTexture(FLAG_ON_BG);
    // An unknown group gives an empty picker, not a failure. The number of buttons is fixed here
    // for the life of the object.
    const std::vector<std::string> teams = group ? group->teams() : std::vector<std::string>();
    for (const auto& teamID : teams) {
        auto country = CountryPresets::getCountry(teamID);
        std::string flag = country ? country->flagTextureName() : CountryPresets::defaultFlagTextureName;
        auto button = veske::Button::create<veske::Button2State>(off, on, on, WindowParts::image(flag),
                                                                 WindowParts::image(flag), teamID);
        ButtonFactory::applyGameLook(*button);
        button->setAlphaWhenDisabled(1);
        button->releaseEventDispatchEnabled = false;
        button->setReleaseCallback(
            [this](const std::string& id, const platform::Value& params) { onPicked(id, params); });
        button->setScale(FLAG_SCALE);
        addChild(button);
        _buttons.push_back(button);
    }
    layout(0);
    setCurrentBtnPickedTo(0);
}

// Each button follows the height of the one before: with heights of 50 the tops are 8, 65 and 122,
// plus offsetY. The scale must therefore be set before this runs.
void TeamPicker::layout(double offsetY) {
    double y = MARGIN_Y + offsetY;
    for (const auto& button : _buttons) {
        button->setPosition(MARGIN_X, y);
        y += button->height() + GAP_Y;
    }
}

std::vector<platform::DisplayObjectPtr> TeamPicker::items() const {
    return {_buttons.begin(), _buttons.end()};
}

// Repeats the arithmetic of layout with no offset, so the two must change together. It gives the
// resting places even while the buttons are moved away.
std::vector<double> TeamPicker::restYs() const {
    std::vector<double> ys;
    double y = MARGIN_Y;
    for (const auto& button : _buttons) {
        ys.push_back(y);
        y += button->height() + GAP_Y;
    }
    return ys;
}

void TeamPicker::showGroup(const std::string& groupName, int selectedItem) {
    auto group = GroupPresets::getGroup(groupName);
    if (!group) {
        return;
    }
    _groupID = groupName;
    const auto& teams = group->teams();
    // Stops at the shorter list: surplus teams get no button, and surplus buttons keep their
    // earlier flag and id.
    for (std::size_t i = 0; i < _buttons.size() && i < teams.size(); ++i) {
        auto country = CountryPresets::getCountry(teams[i]);
        std::string flag = country ? country->flagTextureName() : CountryPresets::defaultFlagTextureName;
        _buttons[i]->setUpIcons(WindowParts::image(flag), WindowParts::image(flag));
        _buttons[i]->setButtonID(teams[i]);
        _buttons[i]->setState(false);
        _buttons[i]->setScale(FLAG_SCALE);
    }
    setCurrentBtnPickedTo(selectedItem);
}

// An index outside the list, such as -1, unmarks every button.
void TeamPicker::setCurrentBtnPickedTo(int itemNumber) {
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        _buttons[i]->setState(static_cast<int>(i) == itemNumber);
    }
}

void TeamPicker::setBtnsEnabled(bool value) {
    if (value == _enabled) {
        return;
    }
    _enabled = value;
    for (const auto& button : _buttons) {
        button->setEnabled(value);
    }
}

void TeamPicker::setBtns2PreAnimInState() {
    // Puts the column one slide above its place: the first button starts at 8 - 150 = -142.
    layout(-PickerAnimation::SLIDE);
}

void TeamPicker::setBtns2PostAnimInState() {
    for (const auto& button : _buttons) {
        button->setAlpha(1);
    }
    // Forces a mismatch so that setBtnsEnabled doesn't return early and every button really is
    // enabled.
    _enabled = false;
    setBtnsEnabled(true);
    setVisible(true);
    layout(0);
}

void TeamPicker::onPicked(const std::string& teamID, const platform::Value& params) {
    if (!_enabled) {
        return;
    }
    auto group = GroupPresets::getGroup(_groupID);
    // An unknown group gives -1, which clears the mark, but the callback still gets the team.
    int index = group ? group->indexOf(teamID) : -1;
    setCurrentBtnPickedTo(index);
    if (_callback) {
        _callback(teamID, params);
    }
}

} // namespace rinkmash
