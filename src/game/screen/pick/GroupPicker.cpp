/*
 * Stacks one GroupSprite per preset group and passes their clicks to a single callback. The base
 * class drives the slides and asks here for the items and their resting places, which must match
 * by index.
 */
#include "game/screen/pick/GroupPicker.hpp"

#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/screen/pick/PickerAnimation.hpp"

namespace rinkmash {

GroupPicker::GroupPicker(PickCallback callback, platform::Juggler* juggler) : APicker(juggler) {
    for (const auto& id : GroupPresets::list()) {
        auto sprite = std::make_shared<GroupSprite>(id);
        // Each sprite gets its own copy of the callback, which may be empty; clicks are then
        // ignored.
        _connections.emplace_back(
            sprite->onClicked_Sig.add([callback](const std::string& groupID, const std::string& teamID) {
                if (callback) {
                    callback(groupID, teamID);
                }
            }));
        addChild(sprite);
        _groups.push_back(sprite);
    }
    layout(0);
}

void GroupPicker::layout(double offsetY) {
    auto ys = restYs();
    for (std::size_t i = 0; i < _groups.size(); ++i) {
        _groups[i]->setPosition(0, ys[i] + offsetY);
    }
}

// Positions come from the heights alone, not the current y, so they hold during a slide. Two
// groups 60 high rest at 0 and 63.
std::vector<double> GroupPicker::restYs() const {
    std::vector<double> ys;
    double y = 0;
    for (const auto& g : _groups) {
        ys.push_back(y);
        y += g->height() + GAP_Y;
    }
    return ys;
}

std::vector<platform::DisplayObjectPtr> GroupPicker::items() const {
    return {_groups.begin(), _groups.end()};
}

void GroupPicker::setBtnsEnabled(bool value) {
    if (value == _enabled) {
        return;
    }
    _enabled = value;
    for (const auto& g : _groups) {
        g->setEnabled(value);
    }
}

// Puts the groups where a slide in begins, one SLIDE above rest, without starting it.
void GroupPicker::setBtns2PreAnimInState() {
    layout(-PickerAnimation::SLIDE);
}

void GroupPicker::beforeAnimateIn() {
    // Medals are refreshed at each slide in, so cups won since the sprites were built show up.
    for (const auto& g : _groups) {
        g->resetMedals();
    }
}

} // namespace rinkmash
