/*
 * Asks a two-answer question and makes a touch on the barrier send the reject event instead of
 * simply closing the window.
 */
#include "game/window/ChangeTeamConfirmWindow.hpp"

#include "platform/display/TouchEvent.hpp"

namespace rinkmash {

ChangeTeamConfirmWindow::ChangeTeamConfirmWindow(platform::Value params)
    : AQuestionWindow({TEXT_KEY, 300, 130, 18, 15, REJECT, CONFIRM}, std::move(params)) {}

void ChangeTeamConfirmWindow::initialize() {
    AQuestionWindow::initialize();
    setCloseOnBarrierClick(false);
    _barrierTap = barrier->addEventListener(platform::Event::TOUCH, [this](platform::Event& e) {
        auto* touch = dynamic_cast<platform::TouchEvent*>(&e);
        // The closing() test keeps a touch during the close from answering again, and Began makes
        // one press count once.
        if (touch != nullptr && !closing() && touch->getTouch(barrier.get(), platform::TouchPhase::Began)) {
            processGameEvent(REJECT, true, noBtn ? noBtn->params() : platform::Value::object());
        }
    });
}

} // namespace rinkmash
