/*
 * Follows a single touch from its start on the button to its end and decides whether it counts as
 * a release. onTouch stores the touch's id in touchPointID when it begins; while the id is set
 * only that touch is looked up, and touchInside judges its moves and its end.
 */
#include "game/shop/buttons/ScrollSafeButton.hpp"

#include "platform/display/Stage.hpp"
#include "platform/display/Touch.hpp"
#include "platform/display/TouchEvent.hpp"

namespace rinkmash {

void ScrollSafeButton::setEnabled(bool value) {
    if (!value) {
        // A disabled row forgets its touch: after enabling only a new touch that begins on it counts.
        touchPointID = -1;
    }
    veske::Button::setEnabled(value);
}

bool ScrollSafeButton::touchInside(double stageX, double stageY) {
    platform::Stage* s = stage();
    if (s == nullptr) {
        return false;
    }
    platform::DisplayObject* hit = s->hitTestPoint(stageX, stageY);
    return hit != nullptr && (hit == this || contains(hit));
}

void ScrollSafeButton::showPressedLook() {
    if (_background && _downState) {
        _background->setTexture(_downState);
        _background->setVisible(true);
        _contents->setScale(_scaleWhenDown);
        // Half of the space freed by shrinking goes to each side, which keeps the contents
        // centred: at scale 0.9 a background 100 wide gives an x offset of 5.
        _contents->setPosition((1 - _scaleWhenDown) / 2 * _background->width(),
                               (1 - _scaleWhenDown) / 2 * _background->height());
    } else if (_background) {
        _background->setVisible(false);
    }
}

void ScrollSafeButton::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || !enabled()) {
        return;
    }
    // A handler of the press or release may drop the last outside reference to the button; this
    // one keeps it alive until onTouch returns.
    auto keep = sharedFromThis();
    if (touchPointID >= 0) {
        const platform::Touch* touch = touchEvent->getTouch(this, std::nullopt, touchPointID);
        if (touch == nullptr) {
            return;
        }
        const bool inside = touchInside(touch->globalX(), touch->globalY());
        if (touch->phase() == platform::TouchPhase::Moved) {
            if (inside || keepDownStateOnRollOut) {
                showPressedLook();
                onPressed();
            } else {
                resetContents();
                _isDown = false;
            }
        } else if (touch->phase() == platform::TouchPhase::Ended) {
            // Cleared before onReleased, so whatever the release sets off already finds the button
            // ready for a new touch.
            touchPointID = -1;
            if (inside) {
                onReleased();
            } else {
                resetContents();
                _isDown = false;
            }
        }
        return;
    }
    if (const platform::Touch* began = touchEvent->getTouch(this, platform::TouchPhase::Began)) {
        showPressedLook();
        touchPointID = began->id();
        onPressed();
        return;
    }
    if (stopTouchEventPropagation) {
        event.stopPropagation();
    }
}

} // namespace rinkmash
