#pragma once

#include "platform/display/TextField.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veske {

// A modal question with up to three answers (yes 1, no -1, cancel 0) and a default answer given
// whenever the window closes unanswered, so every close delivers exactly one answer (none when the
// default is no answer at all). A subclass sets the question, the buttons' looks and the layout.
class ConfirmationWindow : public ExternalWindow {
public:
    static constexpr int ANSWER_NO = -1;
    static constexpr int ANSWER_YES = 1;
    static constexpr int ANSWER_CANCEL = 0;

    // Makes the look of one answer button (ANSWER_YES, ANSWER_NO or ANSWER_CANCEL). The window then
    // switches the button's release event off and makes its release give the answer, so whatever the
    // factory sets up, the button answers by callback and raises no "triggered" event. A game window
    // passes its own factory to restyle the buttons and give them captions.
    using ButtonFactory = std::function<ButtonPtr(int answer)>;
    // A plain button: no textures, no icon, no caption, the id "default".
    static ButtonPtr plainButton(int answer);

    ConfirmationWindow(bool hasYesButton, bool hasNoButton, bool hasCancelButton, int defaultAnswer,
                       platform::Value params = {}, const ButtonFactory& buttonFactory = plainButton);
    ~ConfirmationWindow() override;

    // The game event sent with each answer; a missing id sends none.
    void setUpGameEvents(std::optional<std::string> yesGameEvent, std::optional<std::string> noGameEvent = {},
                         std::optional<std::string> cancelGameEvent = {});

    void answerYes() { answer(ANSWER_YES); }
    void answerNo() { answer(ANSWER_NO); }
    void answerCancel() { answer(ANSWER_CANCEL); }

    // Gives the default answer when none was given yet; always agrees.
    bool canClose() override;
    // The back key closes the window like a tap on the barrier: the default answer goes with it.
    bool onMobileKeyPressed(const platform::KeyInput& event) override;
    void dispose() override;

    platform::Signal<int, const platform::Value&>& onAnswerChosen_Sig() { return _onAnswerChosen_Sig; }
    bool answerChosen() const { return _answerChosen; }

    static inline int offsetX = 10;
    static inline int offsetY = 10;
    static inline int spacingX = 5;
    static inline int spacingY = 10;

protected:
    void initialize() override;
    void setScale9Background(platform::Scale9ImagePtr background);

    int defaultAnswer;
    ButtonPtr yesBtn;
    ButtonPtr noBtn;
    ButtonPtr cancelBtn;
    std::shared_ptr<platform::TextField> textField;
    platform::Scale9ImagePtr _bkgImage;
    bool closingWindow = false;

private:
    void answer(int value);

    std::optional<std::string> yesGameEvent;
    std::optional<std::string> noGameEvent;
    std::optional<std::string> cancelGameEvent;
    platform::Signal<int, const platform::Value&> _onAnswerChosen_Sig;
    bool _answerChosen = false;
};

} // namespace veske
