/*
 * Turns a button release, a direct call or an unanswered close into one path, answer(). It tells
 * the signal's listeners first, then sends the game event set for that answer, then asks the
 * window to close. The owner's reply to that request is canClose, which supplies the default
 * answer if none was chosen. closingWindow and _answerChosen keep the two from calling each other
 * in a circle.
 */
#include "veske/window/ConfirmationWindow.hpp"

#include "veske/events/GameEvent.hpp"

namespace veske {

ButtonPtr ConfirmationWindow::plainButton(int) {
    return Button::create<Button>();
}

ConfirmationWindow::ConfirmationWindow(bool hasYesButton, bool hasNoButton, bool hasCancelButton,
                                       int defaultAnswer_, platform::Value params,
                                       const ButtonFactory& buttonFactory)
    : ExternalWindow(std::move(params)), defaultAnswer(defaultAnswer_) {
    auto make = [this, &buttonFactory](int value) {
        // An empty factory, or one that returns null for this answer, falls back to the plain
        // button, so a requested button always exists.
        ButtonPtr button = buttonFactory ? buttonFactory(value) : nullptr;
        if (!button) {
            button = plainButton(value);
        }
        button->setUpReleaseEventDispatch("");
        // The window owns the button, so the callback never outlives it.
        button->setReleaseCallback(
            [this, value](const std::string&, const platform::Value&) { answer(value); });
        return button;
    };
    if (hasYesButton) {
        yesBtn = make(ANSWER_YES);
    }
    if (hasNoButton) {
        noBtn = make(ANSWER_NO);
    }
    if (hasCancelButton) {
        cancelBtn = make(ANSWER_CANCEL);
    }
}

ConfirmationWindow::~ConfirmationWindow() = default;

void ConfirmationWindow::setUpGameEvents(std::optional<std::string> yes, std::optional<std::string> no,
                                         std::optional<std::string> cancel) {
    yesGameEvent = std::move(yes);
    noGameEvent = std::move(no);
    cancelGameEvent = std::move(cancel);
}

void ConfirmationWindow::initialize() {
    textField = std::make_shared<platform::TextField>(300, 150, "Placeholder text");
    graphics->addChild(textField);
    // Buttons that weren't asked for are null and skipped.
    for (const auto& b : {yesBtn, noBtn, cancelBtn}) {
        if (b) {
            graphics->addChild(b);
        }
    }
    ExternalWindow::initialize();
}

void ConfirmationWindow::answer(int value) {
    if (disposed()) {
        return;
    }
    // A listener may close the window and drop its last outside reference, so it is kept alive
    // until the end; the disposed() checks below then skip what no longer applies.
    auto keep = sharedFromThis();
    _answerChosen = true;
    _onAnswerChosen_Sig.dispatch(value, _params);
    const auto& id = value == ANSWER_YES ? yesGameEvent : value == ANSWER_NO ? noGameEvent : cancelGameEvent;
    if (id && !disposed()) {
        // The event id is stored in the params, which takes an object; params of another type are
        // replaced by an empty one.
        if (!_params.isObject()) {
            _params = platform::Value::object();
        }
        _params.set(GameEvent::TYPE_KEY, *id);
        dispatchEventWith(GameEvent::GAME_EVENT, true, _params);
    }
    if (!closingWindow && !disposed()) {
        requestClose();
    }
}

bool ConfirmationWindow::canClose() {
    // Set before answering, so that answer() doesn't request a close already under way. The window
    // is still connected to its owner here, so the default answer's game event still gets through.
    // With a default of 5, say, the window closes without an answer.
    closingWindow = true;
    if (!_answerChosen &&
        (defaultAnswer == ANSWER_NO || defaultAnswer == ANSWER_YES || defaultAnswer == ANSWER_CANCEL)) {
        answer(defaultAnswer);
    }
    return true;
}

bool ConfirmationWindow::onMobileKeyPressed(const platform::KeyInput& event) {
    if (event.keyCode == platform::KeyCode::BACK) {
        // Closing with the animation; the owner's canClose delivers the default answer.
        requestClose();
        return false;
    }
    return true;
}

void ConfirmationWindow::setScale9Background(platform::Scale9ImagePtr background) {
    replaceBackground(_bkgImage, std::move(background), true);
}

void ConfirmationWindow::dispose() {
    if (disposed()) {
        return;
    }
    // Listeners go first, then the children, while the base class still has its containers.
    _onAnswerChosen_Sig.removeAll();
    releaseChild(cancelBtn);
    releaseChild(yesBtn);
    releaseChild(noBtn);
    releaseChild(textField);
    releaseChild(_bkgImage);
    ExternalWindow::dispose();
}

} // namespace veske
