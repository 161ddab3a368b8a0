/*
 * A yes/no dialog over a full-stage barrier. The constructor only stores its arguments; build
 * makes the barrier, the buttons and the key listener, and must run before anything touches the
 * buttons. Button releases and a touch ended on the barrier meet in answer, which dispatches the
 * choice once and then removes and disposes a dialog that still has a parent.
 */
#include "veske/display/ConfirmationDialog.hpp"

#include "platform/display/TouchEvent.hpp"
#include "veske/display/UIContext.hpp"

#include <cmath>

namespace veske {

ConfirmationDialog::ConfirmationDialog(Key, platform::Point position_,
                                       platform::DisplayObjectPtr confirmIcon_,
                                       platform::DisplayObjectPtr rejectIcon_, bool yesEnabled,
                                       platform::Value params_)
    : confirmIcon(std::move(confirmIcon_)), rejectIcon(std::move(rejectIcon_)),
      params(params_.isNone() ? platform::Value::null() : params_), position(position_),
      _yesEnabled(yesEnabled) {}

ConfirmationDialog::~ConfirmationDialog() = default;

void ConfirmationDialog::build() {
    barrier = std::make_shared<platform::Quad>(UIContext::stageWidth(), UIContext::stageHeight(), 0x000000);
    // Not 0: the barrier must still take touches.
    barrier->setAlpha(0.001);
    barrier->addEventListener(platform::Event::TOUCH, this, &ConfirmationDialog::onBarrierTouch);
    graphic = std::make_shared<platform::Sprite>();

    _noBtn = Button::create(nullptr, nullptr, nullptr, rejectIcon);
    _noBtn->setName("noBtn");
    _noBtn->releaseEventDispatchEnabled = false;
    _noBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { answer(false); });
    _yesBtn = Button::create(nullptr, nullptr, nullptr, confirmIcon);
    _yesBtn->setName("yesBtn");
    _yesBtn->releaseEventDispatchEnabled = false;
    _yesBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { answer(true); });
    // A yes button that is not enabled is hidden as well, leaving only the no button to see.
    _yesBtn->setEnabled(_yesEnabled);
    _yesBtn->setVisible(_yesEnabled);

    graphic->setPosition(position.x, position.y);
    // Runs when both buttons exist but are not yet in graphic, so whatever it adds there by
    // addChild lies below them.
    initialize();
    graphic->addChild(_noBtn);
    graphic->addChild(_yesBtn);
    addChild(barrier);
    addChild(graphic);
    updateGraphic();
    // Ahead of the engine's own key listener, which has the default priority.
    _keyDown = UIContext::addKeyDownListener([this](const platform::KeyInput& key) { onKeyDown(key); }, 10);
}

void ConfirmationDialog::updateGraphic() {
    // The int drops any fraction: a spacing of 15 puts each button 7 from the origin.
    int half = btnSpacing / 2;
    _noBtn->setPosition(-_noBtn->width() - half, 0);
    _yesBtn->setPosition(half, 0);
}

void ConfirmationDialog::changeYesBtnResponse(int action, const std::string& eventID,
                                              const std::string& releaseEvent) {
    switch (action) {
    case ACTION_YES:
        _yesBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { answer(true); });
        break;
    case ACTION_NO:
        _yesBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { answer(false); });
        break;
    default:
        // With any other action the button no longer answers by itself; only the release event set
        // below remains.
        _yesBtn->setReleaseCallback(nullptr);
        break;
    }
    _yesBtn->setUpReleaseEventDispatch(releaseEvent, eventID);
}

void ConfirmationDialog::onBarrierTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    // A touch that ends on the barrier counts as a no.
    if (touchEvent && touchEvent->getTouch(barrier.get(), platform::TouchPhase::Ended)) {
        answer(false);
    }
}

void ConfirmationDialog::answer(bool yes) {
    // One answer only, also for a dialog that was never added and so never disposed.
    if (_answered || disposed()) {
        return;
    }
    // Set before the dispatch, so a listener that causes another answer is ignored.
    _answered = true;
    // A listener may drop the last outside reference; this one keeps the members valid to the end
    // of the method.
    auto keep = sharedFromThis();
    _noBtn->setEnabled(false);
    _yesBtn->setEnabled(false);
    // A copy, because a listener that disposes the dialog sets params to null during the dispatch.
    platform::Value answerParams = params;
    onAnswerChosen_Sig.dispatch(yes, answerParams);
    // A listener may already have disposed or removed the dialog, and then nothing is left to do.
    if (!disposed() && parent() != nullptr) {
        removeFromParent();
        dispose();
    }
}

void ConfirmationDialog::dispose() {
    if (disposed()) {
        return;
    }
    // Leaving the parent below may release the last other reference.
    auto keep = sharedFromThis();
    _keyDown.disconnect();
    onAnswerChosen_Sig.removeAll();
    // The null checks let a dialog that was never built be disposed.
    if (barrier) {
        barrier->removeEventListener(platform::Event::TOUCH, this, &ConfirmationDialog::onBarrierTouch);
        barrier->removeFromParent(true);
    }
    // Goes through the addresses of the members so that reset clears the members themselves, not
    // copies.
    for (auto* button : {&_noBtn, &_yesBtn}) {
        if (*button) {
            (*button)->removeFromParent(true);
            button->reset();
        }
    }
    if (graphic) {
        graphic->removeFromParent(true);
    }
    removeFromParent();
    barrier.reset();
    graphic.reset();
    confirmIcon.reset();
    rejectIcon.reset();
    params = platform::Value::null();
    platform::Sprite::dispose();
}

} // namespace veske
