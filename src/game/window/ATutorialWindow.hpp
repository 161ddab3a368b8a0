#pragma once

#include "platform/display/Image.hpp"
#include "platform/tween/DelayedCallHandle.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <string>

namespace rinkmash {

// One page of the help: two pictures side by side on their panels and a round OK button between
// them on the bottom edge, whose game event opens the next page (or lets the match go on). The OK
// button shows up `btnEnableDelay` seconds after the page is built (params.delay, default 2).
class ATutorialWindow : public veske::ExternalWindow {
public:
    static constexpr double BARRIER_ALPHA = 0.4;
    static constexpr double DEFAULT_DELAY = 2;
    static constexpr double PANEL_GAP = 20;
    static constexpr const char* DELAY_KEY = "delay";

    ~ATutorialWindow() override;
    void dispose() override;

    double btnEnableDelay = DEFAULT_DELAY;
    const veske::ButtonPtr& okButton() const { return okBtn; }
    const std::string& firstPicture() const { return _first; }
    const std::string& secondPicture() const { return _second; }
    const std::string& okEvent() const { return _okEvent; }
    bool okPending() const { return _reveal.pending(); }

protected:
    ATutorialWindow(std::string firstPicture, std::string secondPicture, std::string okEvent,
                    platform::Value params);
    void initialize() override;

private:
    void revealOk();

    std::string _first, _second, _okEvent;
    veske::ButtonPtr okBtn;
    platform::Scale9ImagePtr panel1, panel2;
    platform::ImagePtr picture1, picture2;
    platform::DelayedCallHandle _reveal;
};

} // namespace rinkmash
