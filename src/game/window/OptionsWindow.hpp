#pragma once

#include "game/window/ControlsWindow.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/display/button/SoundButton3S.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <vector>

namespace rinkmash {

// The pause window of a running match: one row of icon buttons. `params.mp` (true for a two-player
// or plain match) picks the row: exit ("exit_mp"), sound, achievements; a cup match (mp false) has
// exit as surrender ("sur_dial"), sound, achievements, controls ("show_ctrls") and help ("tut_3").
// Every button but the sound switch and the close button sends a game event that bubbles to the
// level; the window handles only "close_WND". A tap outside does nothing; the back key closes it.
class OptionsWindow : public veske::ExternalWindow {
public:
    static constexpr const char* OPTIONS_WINDOW = "OPT_WND";
    static constexpr const char* MP_KEY = "mp";
    static constexpr const char* EXIT_MP = "exit_mp";
    static constexpr const char* SURRENDER_DIALOG = "sur_dial";
    static constexpr const char* ACHIEVEMENTS = veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW;
    static constexpr const char* BUTTON_TEXTURE = "btn_maly_bg1";
    static constexpr int MARGIN = 15;
    static constexpr int SPACING = 15;

    explicit OptionsWindow(platform::Value params);
    void dispose() override;

    // The laid-out row, left to right.
    const std::vector<veske::ButtonPtr>& row() const { return _row; }
    const veske::ButtonPtr& closeButton() const { return closeBtn; }
    const veske::ButtonPtr& controlsButton() const { return controlsBtn; }
    const std::shared_ptr<veske::SoundButton3S>& soundButton() const { return soundBtn; }
    const platform::Scale9ImagePtr& panel() const { return _bkgImage; }
    bool mp() const { return _mp; }

protected:
    void initialize() override;
    bool onBackKeyPressed() override;
    void setBackground(platform::Scale9ImagePtr background);

private:
    bool _mp = true;
    veske::ButtonPtr closeBtn, exitBtn, achievementsBtn, controlsBtn, helpBtn;
    std::shared_ptr<veske::SoundButton3S> soundBtn;
    std::vector<veske::ButtonPtr> _row;
    platform::Scale9ImagePtr _bkgImage;
};

} // namespace rinkmash
