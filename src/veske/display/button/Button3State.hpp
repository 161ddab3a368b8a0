#pragma once

#include "veske/display/button/Button.hpp"

namespace veske {

// A button that cycles through the states 0, 1 and 2, one step per press. The state changes at
// the press, before its reports, so listeners and the look during the press see the new state.
// `params.state` is written from the first visit of the stage on, and at every change.
class Button3State : public Button {
public:
    Button3State(platform::TexturePtr upState = nullptr, platform::TexturePtr downState = nullptr,
                 platform::TexturePtr overState = nullptr, std::string buttonID = "default",
                 int startState = 0, platform::Value params = {});

    void setUpIcons(platform::DisplayObjectPtr icon0, platform::DisplayObjectPtr icon1,
                    platform::DisplayObjectPtr icon2);
    void setUpTexts(const std::string& text0, const std::string& text1, const std::string& text2);
    const std::string& text_1() const { return _text_1; }
    void setText_1(const std::string& value);
    const std::string& text_2() const { return _text_2; }
    void setText_2(const std::string& value);
    void setText(const std::string& value) override;
    void setIcon(platform::DisplayObjectPtr value) override;
    const platform::DisplayObjectPtr& icon1() const { return _icon_1; }
    void setIcon1(platform::DisplayObjectPtr value);
    const platform::DisplayObjectPtr& icon2() const { return _icon_2; }
    void setIcon2(platform::DisplayObjectPtr value);
    int state() const { return _state; }
    void setState(int value);
    void setAlignIconToCenter(bool value) override;
    void dispose() override;

    // The state after `state`: 0 -> 1 -> 2 -> 0; anything whose successor passes 2 goes to 0.
    static int nextState(int state) { return state + 1 > 2 ? 0 : state + 1; }

protected:
    void initialize() override;
    void resetContents() override;
    void onPressed() override;
    // Puts one caption into the field; an empty one removes and disposes the field.
    void showCaption(const std::string& value);
    void showStateIcons();
    void showStateCaption();
    void setExtraIcon(platform::DisplayObjectPtr& slot, platform::DisplayObjectPtr value);

    std::string _text_1;
    std::string _text_2;
    platform::DisplayObjectPtr _icon_1;
    platform::DisplayObjectPtr _icon_2;
    int _state = 0;
};

} // namespace veske
