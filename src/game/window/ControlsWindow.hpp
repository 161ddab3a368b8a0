#pragma once

#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/Button2State.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <array>
#include <string>

namespace rinkmash {

// The layout chooser of one set of touch controls ("SP" in a match, "MP1" or "MP2" on the
// two-player set-up): four toggles that act as one radio group and an OK button. A choice is saved
// at once and then goes on to the owner as the game event of its layout (with `controls`), so a
// running match moves its zones while the window is still open. OK sends "close_WND", which the
// owner handles by closing the window.
class ControlsWindow : public veske::ExternalWindow {
public:
    static constexpr const char* CONTROLS_WINDOW = "CTRL_WND";
    // The game event that opens this window; `controls` in its params names the set.
    static constexpr const char* SHOW_CONTROLS = "show_ctrls";
    static constexpr const char* SINGLE_PLAYER_CONTROLS = "SP";
    static constexpr const char* MULTI_PLAYER_CONTROLS_1 = "MP1";
    static constexpr const char* MULTI_PLAYER_CONTROLS_2 = "MP2";
    static constexpr const char* CONTROLS_KEY = "controls";
    static constexpr const char* LAYOUTS[4] = {"layout_1", "layout_2", "layout_3", "layout_4"};
    static constexpr const char* TITLE_KEY = "CHOOSE_CONTROLS";
    static constexpr double DEFAULT_BARRIER_ALPHA = 0.3;

    explicit ControlsWindow(const std::string& controlsType, double barrierAlpha = DEFAULT_BARRIER_ALPHA,
                            platform::Value params = {});

    // Saves a layout id as the choice of this window's controls type and marks its toggle; the
    // result is false for every id, so the owner hears of it too.
    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    void dispose() override;

    static bool isLayout(const std::string& id);
    const std::string& controlsType() const { return _controlsType; }
    // The toggles in the order of LAYOUTS.
    const std::array<std::shared_ptr<veske::Button2State>, 4>& toggles() const { return _toggles; }
    const veske::ButtonPtr& okButton() const { return okBtn; }
    const platform::TextFieldPtr& title() const { return titleField; }

protected:
    void initialize() override;

private:
    std::string savedLayout() const;
    void saveLayout(const std::string& layout) const;
    void markToggles(const std::string& layout);

    std::string _controlsType;
    std::array<std::shared_ptr<veske::Button2State>, 4> _toggles;
    veske::ButtonPtr okBtn;
    platform::TextFieldPtr titleField;
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace rinkmash
