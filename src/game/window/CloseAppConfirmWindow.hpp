#pragma once

#include "veske/window/ConfirmationWindow.hpp"

namespace rinkmash {

// "Close the game?" with Yes and Cancel; closing it any other way (the barrier, the back key)
// answers Cancel. The texts are fixed English, not language keys.
class CloseAppConfirmWindow : public veske::ConfirmationWindow {
public:
    static constexpr const char* CLOSE_APP_CONFIRM_WINDOW = "CloseAppWindow";
    static constexpr const char* QUESTION = "Close the game?";
    static constexpr const char* YES = "Yes";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* BUTTON_TEXTURE = "btn_stredni_bg1";
    static constexpr int QUESTION_WIDTH = 400;
    static constexpr int QUESTION_HEIGHT = 100;

    CloseAppConfirmWindow();

    const veske::ButtonPtr& yesButton() const { return yesBtn; }
    const veske::ButtonPtr& cancelButton() const { return cancelBtn; }
    const platform::TextFieldPtr& question() const { return textField; }

protected:
    void initialize() override;

private:
    static veske::ButtonPtr makeAnswerButton(int answer);
};

} // namespace rinkmash
