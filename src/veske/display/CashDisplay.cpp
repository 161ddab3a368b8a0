/*
 * Shows a balance and follows a wallet signal: each update sets the digits and, when animate is
 * on, floats a label with the difference. The labels are children of the counter and their tweens
 * run on the shared juggler, so dispose has to clear both.
 */
#include "veske/display/CashDisplay.hpp"

#include "platform/tween/Juggler.hpp"
#include "veske/display/BonusCashInLevel.hpp"
#include "veske/display/UIContext.hpp"
#include "veske/display/button/BonusLine.hpp"

namespace veske {

CashDisplay::CashDisplay(const std::string& iconTextureName, CashSignal& cashUpdateSignal, int number,
                         bool animate_, double numbersOffset)
    : _iconTextureName(iconTextureName) {
    _background = std::make_shared<platform::Image>(requireTexture("podklad_coins2"));
    _icon = std::make_shared<platform::Image>(requireTexture(iconTextureName));
    _icon->setX(8);
    _digits = std::make_shared<NumberDisplay>(7, 0, NumberDisplay::TOP_RIGHT, "b", false);
    // With a plate 200 wide and an offset of 48 the digits are placed at x 152.
    _digits->setPosition(_background->width() - numbersOffset, 8);
    // Centres the icon on the digit row: digits 40 high and an icon 30 high give y 13.
    _icon->setY(8 + (_digits->maxSize().y - _icon->height()) / 2);
    // The switch is still off: the first balance never animates.
    setNumber(number);
    addChild(_background);
    addChild(_icon);
    addChild(_digits);
    animate = animate_;
    // Connected last, since an update needs the digits to exist.
    _update = cashUpdateSignal.add([this](int value, int difference) { onCashUpdate(value, difference); });
}

void CashDisplay::onCashUpdate(int value, int difference) {
    // Keeps the counter alive until both steps are done.
    auto keep = sharedFromThis();
    setNumber(value);
    if (animate) {
        showAddition(difference);
    }
}

void CashDisplay::setBackground(platform::TexturePtr texture) {
    if (texture) {
        _background->setTexture(std::move(texture));
    }
}

void CashDisplay::setIconTextureName(const std::string& name) {
    // Labels made later read this name, so they show the new icon too.
    _iconTextureName = name;
    _icon->setTexture(requireTexture(name));
}

int CashDisplay::number() const {
    return _digits ? _digits->number() : 0;
}

void CashDisplay::setNumber(int value) {
    if (animate) {
        _digits->numberAnimateTo(value, 0.5);
    } else {
        _digits->setNumber(value);
    }
}

void CashDisplay::showAddition(int value) {
    auto label = std::make_shared<BonusCashInLevel>(_iconTextureName, value);
    // The counter's bounds at this moment, labels still floating included.
    label->setPosition(width() - 20, height() + 5);
    // Index 0 puts the label behind the plate. It is added after the measuring above, so its own
    // size does not shift it.
    addChildAt(label, 0);
    label->setAlpha(0);

    auto fadeIn = std::make_shared<platform::Tween>(label, LABEL_FADE_TIME, "linear");
    fadeIn->animate("alpha", 1).animate("x", label->x() + 20);
    auto slideUp = std::make_shared<platform::Tween>(label, LABEL_SLIDE_TIME, "easeOut");
    slideUp->delay = LABEL_WAIT_TIME;
    // The target is fixed now, which holds because the fade moves only alpha and x.
    slideUp->animate("y", label->y() - label->height());
    // The callback must not own the label it removes.
    std::weak_ptr<BonusCashInLevel> weakLabel = label;
    slideUp->onComplete = [weakLabel] {
        if (auto l = weakLabel.lock()) {
            l->removeFromParent(true);
        }
    };
    // Only the fade is added to the juggler; the slide follows it as the next tween.
    fadeIn->nextTween = slideUp;
    UIContext::juggler().add(fadeIn);
}

void CashDisplay::dispose() {
    if (disposed()) {
        return;
    }
    _update.disconnect();
    auto& juggler = UIContext::juggler();
    // Tweens are removed while the children are still listed; after removeChildren the labels
    // could no longer be found here.
    for (const auto& child : children()) {
        juggler.removeTweens(child);
    }
    removeChildren(0, -1, true);
    _icon.reset();
    _background.reset();
    _digits.reset();
    platform::Sprite::dispose();
}

} // namespace veske
