/*
 * Declares a picker that keeps one group's flags as buttons and tells its owner of a pick through
 * a callback. Position in the button list matches position in the group's team list, and that
 * shared index is what marks a flag.
 */
#pragma once

#include "game/screen/pick/APicker.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/value/Value.hpp"
#include "veske/display/button/Button2State.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// A column of the eight flags of one group, one of them marked as picked.
class TeamPicker : public APicker {
public:
    using PickCallback = std::function<void(const std::string& teamID, const platform::Value& params)>;
    static constexpr double MARGIN_X = 8;
    static constexpr double MARGIN_Y = 8;
    static constexpr double GAP_Y = 7;
    static constexpr double FLAG_SCALE = 0.5;

    TeamPicker(PickCallback callback, const std::string& groupID, platform::Juggler* juggler = nullptr);

    // Switches the existing buttons to another group; an unknown name changes nothing, the mark
    // included.
    void showGroup(const std::string& groupName, int selectedItem = 0);
    void setCurrentBtnPickedTo(int itemNumber);
    void setBtnsEnabled(bool value) override;
    void setBtns2PreAnimInState();
    // Ends in the resting state: opaque, visible, enabled and in place.
    void setBtns2PostAnimInState();

    const std::string& groupID() const { return _groupID; }
    const std::vector<std::shared_ptr<veske::Button2State>>& buttons() const { return _buttons; }

private:
    void onPicked(const std::string& teamID, const platform::Value& params);
    void layout(double offsetY);
    std::vector<platform::DisplayObjectPtr> items() const override;
    std::vector<double> restYs() const override;

    PickCallback _callback;
    // Must name the group on show, as onPicked looks the picked team up in it.
    std::string _groupID;
    std::vector<std::shared_ptr<veske::Button2State>> _buttons;
};

} // namespace rinkmash
