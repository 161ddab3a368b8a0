/*
 * Steps a button through three looks that differ by icon and caption, while the resting background
 * keeps the up texture in all of them. The icon and caption setters store their value and then
 * call showStateIcons or showStateCaption to bring the display in line with the current state. A
 * press and setState both run through resetContents, which redraws everything. The state is not
 * range-checked, so the display code also copes with values other than 0, 1 and 2.
 */
#include "veske/display/button/Button3State.hpp"

namespace veske {

// Stores the start state only; params and the look for that state follow in initialize.
Button3State::Button3State(platform::TexturePtr upState, platform::TexturePtr downState,
                           platform::TexturePtr overState, std::string buttonID, int startState,
                           platform::Value params)
    : Button(std::move(upState), std::move(downState), std::move(overState), nullptr, "", std::move(buttonID),
             std::move(params)),
      _state(startState) {}

void Button3State::initialize() {
    _params.set("state", _state);
    resetContents();
}

void Button3State::setUpIcons(platform::DisplayObjectPtr icon0, platform::DisplayObjectPtr icon1,
                              platform::DisplayObjectPtr icon2) {
    // Calls the base version directly, so visibility is set once at the end, when all three icons
    // are in place.
    Button::setIcon(std::move(icon0));
    setExtraIcon(_icon_1, std::move(icon1));
    setExtraIcon(_icon_2, std::move(icon2));
    showStateIcons();
}

void Button3State::setUpTexts(const std::string& text0, const std::string& text1, const std::string& text2) {
    _text_0 = text0;
    _text_1 = text1;
    _text_2 = text2;
    showStateCaption();
}

void Button3State::setText_1(const std::string& value) {
    _text_1 = value;
    showStateCaption();
}

void Button3State::setText_2(const std::string& value) {
    _text_2 = value;
    showStateCaption();
}

void Button3State::setText(const std::string& value) {
    _text_0 = value;
    showStateCaption();
}

void Button3State::showCaption(const std::string& value) {
    if (value.empty()) {
        if (_textField) {
            _textField->removeFromParent(true);
            _textField.reset();
        }
        return;
    }
    createTextField();
    _textField->setText(value);
    addCaptionField();
}

void Button3State::showStateCaption() {
    switch (_state) {
    case 0:
        showCaption(_text_0);
        break;
    case 1:
        showCaption(_text_1);
        break;
    case 2:
        showCaption(_text_2);
        break;
    default:
        break; // other states keep the caption shown
    }
}

void Button3State::setIcon(platform::DisplayObjectPtr value) {
    Button::setIcon(std::move(value));
    showStateIcons();
}

// `slot` is the icon field itself, changed in place. The old icon is disposed unless the same
// object comes back, which is then neither removed nor added twice; null leaves the slot empty.
void Button3State::setExtraIcon(platform::DisplayObjectPtr& slot, platform::DisplayObjectPtr value) {
    if (slot && slot != value) {
        slot->removeFromParent(true);
    }
    slot = std::move(value);
    if (!slot) {
        return;
    }
    if (_background && _alignIconToCenter) {
        slot->setPosition((_contents->width() - slot->width()) / 2,
                          (_contents->height() - slot->height()) / 2);
    }
    if (slot->parent() == nullptr) {
        _contents->addChild(slot);
    }
}

void Button3State::setIcon1(platform::DisplayObjectPtr value) {
    setExtraIcon(_icon_1, std::move(value));
    showStateIcons();
}

void Button3State::setIcon2(platform::DisplayObjectPtr value) {
    setExtraIcon(_icon_2, std::move(value));
    showStateIcons();
}

void Button3State::showStateIcons() {
    if (_icon_0) {
        // Icon 0 also stands in for states out of range: at 7 it is shown, while the caption stays
        // as it was.
        _icon_0->setVisible(_state != 1 && _state != 2);
    }
    if (_icon_1) {
        _icon_1->setVisible(_state == 1);
    }
    if (_icon_2) {
        _icon_2->setVisible(_state == 2);
    }
}

void Button3State::setState(int value) {
    _params.set("state", value);
    _state = value;
    resetContents();
}

void Button3State::setAlignIconToCenter(bool value) {
    Button::setAlignIconToCenter(value);
    if (_background) {
        for (auto* extra : {&_icon_1, &_icon_2}) {
            if (*extra) {
                placeOnBackground(**extra, value);
            }
        }
    }
}

void Button3State::resetContents() {
    _isDown = false;
    if (_background) {
        if (_upState) {
            _background->setTexture(_upState);
            _background->setVisible(true);
        } else {
            _background->setVisible(false);
        }
    }
    showStateIcons();
    showStateCaption();
    if (_contents) {
        _contents->setPosition(0, 0);
        _contents->setScale(1);
    }
}

void Button3State::onPressed() {
    // The state changes first because setState ends in resetContents, which clears the down flag,
    // position and scale; after the base call it would undo the pressed look. From 2 the state
    // goes to 0.
    setState(nextState(_state));
    Button::onPressed();
}

void Button3State::dispose() {
    if (disposed()) {
        return;
    }
    if (_textField) {
        _textField->removeFromParent(true);
        _textField.reset();
    }
    _text_1.clear();
    _text_2.clear();
    // The base class knows only its own icon, so these two are released here. Pointers to the
    // fields let reset() empty the members themselves.
    for (auto* extra : {&_icon_1, &_icon_2}) {
        if (*extra) {
            (*extra)->removeFromParent(true);
            extra->reset();
        }
    }
    Button::dispose();
}

} // namespace veske
