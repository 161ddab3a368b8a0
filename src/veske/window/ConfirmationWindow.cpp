#include "veske/window/ConfirmationWindow.hpp"

#include "platform/display/Quad.hpp"
#include "platform/display/TouchEvent.hpp"
#include "veske/events/GameEvent.hpp"

namespace veske {

namespace {

// The plain answer button: a quad that answers when a touch ends on it.
platform::DisplayObjectPtr plainButton(std::function<void()> onRelease) {
    auto button = std::make_shared<platform::Sprite>();
    button->addChild(std::make_shared<platform::Quad>(100, 40, 0x2F6FE4));
    platform::DisplayObject* self = button.get();
    button->addEventListener(platform::Event::TOUCH, [self, onRelease](platform::Event& e) {
        auto* touch = dynamic_cast<platform::TouchEvent*>(&e);
        if (touch != nullptr && touch->getTouch(self, platform::TouchPhase::Ended) && onRelease) {
            onRelease();
        }
    });
    return button;
}

} // namespace

ConfirmationWindow::ButtonFactory ConfirmationWindow::buttonFactory = plainButton;

ConfirmationWindow::ConfirmationWindow(bool hasYesButton, bool hasNoButton, bool hasCancelButton,
                                       int defaultAnswer_, platform::Value params)
    : ExternalWindow(std::move(params)), defaultAnswer(defaultAnswer_) {
    auto make = [this](void (ConfirmationWindow::*method)()) {
        return (buttonFactory ? buttonFactory : plainButton)([this, method] { (this->*method)(); });
    };
    if (hasYesButton) {
        yesBtn = make(&ConfirmationWindow::answerYes);
    }
    if (hasNoButton) {
        noBtn = make(&ConfirmationWindow::answerNo);
    }
    if (hasCancelButton) {
        cancelBtn = make(&ConfirmationWindow::answerCancel);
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
    auto keep = sharedFromThis();
    _answerChosen = true;
    _onAnswerChosen_Sig.dispatch(value, _params);
    const auto& id = value == ANSWER_YES ? yesGameEvent : value == ANSWER_NO ? noGameEvent : cancelGameEvent;
    if (id && !disposed()) {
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
    if (_bkgImage) {
        _bkgImage->removeFromParent(true);
    }
    _bkgImage = std::move(background);
    if (_bkgImage) {
        graphics->addChildAt(_bkgImage, 0);
    }
}

void ConfirmationWindow::dispose() {
    if (disposed()) {
        return;
    }
    _onAnswerChosen_Sig.removeAll();
    for (auto* b : {&cancelBtn, &yesBtn, &noBtn}) {
        if (*b) {
            (*b)->removeFromParent(true);
            b->reset();
        }
    }
    if (textField) {
        textField->removeFromParent(true);
        textField.reset();
    }
    if (_bkgImage) {
        _bkgImage->removeFromParent(true);
        _bkgImage.reset();
    }
    ExternalWindow::dispose();
}

} // namespace veske
