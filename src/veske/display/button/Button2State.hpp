#pragma once

#include "veske/display/button/Button.hpp"

namespace veske {

// An on/off toggle: a press flips the state, and the new state is in `params.state` before any
// report of the press goes out. At rest the down flag equals the state, so the on state shows the
// down texture, the on icon and the on caption.
class Button2State : public Button {
public:
    Button2State(platform::TexturePtr upState, platform::TexturePtr downState = nullptr,
                 platform::TexturePtr overState = nullptr, platform::DisplayObjectPtr onIcon = nullptr,
                 platform::DisplayObjectPtr offIcon = nullptr, std::string buttonID = "default",
                 bool isOn = false, platform::Value params = {});

    void setUpIcons(platform::DisplayObjectPtr iconOn, platform::DisplayObjectPtr iconOff);
    void setUpTexts(const std::string& textOn, const std::string& textOff);
    const std::string& text_1() const { return _text_1; }
    void setText_1(const std::string& value);
    void setText(const std::string& value) override;
    void setIcon(platform::DisplayObjectPtr value) override;
    const platform::DisplayObjectPtr& icon1() const { return _icon_1; }
    void setIcon1(platform::DisplayObjectPtr value);
    bool state() const { return _state; }
    void setState(bool value);
    void setAlignIconToCenter(bool value) override;

protected:
    void initialize() override;
    void resetContents() override;
    void onPressed() override;
    // Puts one caption into the field; an empty one takes the field off without disposing it.
    void showCaption(const std::string& value);
    void showStateIcons();

    std::string _text_1;
    platform::DisplayObjectPtr _icon_1;
    bool _state = false;
};

} // namespace veske
