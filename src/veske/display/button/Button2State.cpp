/*
 * Keeps an on/off flag and derives the visible parts of a button from it: texture, icon and
 * caption. The icon and caption setters store their value and then redraw through showStateIcons
 * or showCaption, while setState and the first stage visit go through resetContents, which redraws
 * all three. The inherited icon and caption serve the on state, and a second pair held here serves
 * the off state.
 */
#include "veske/display/button/Button2State.hpp"

namespace veske {

Button2State::Button2State(platform::TexturePtr upState, platform::TexturePtr downState,
                           platform::TexturePtr overState, platform::DisplayObjectPtr onIcon,
                           platform::DisplayObjectPtr offIcon, std::string buttonID, bool isOn,
                           platform::Value params)
    : Button(std::move(upState), std::move(downState), std::move(overState), std::move(onIcon), "",
             std::move(buttonID), std::move(params)) {
    setIcon1(std::move(offIcon));
    _text_1.clear();
    // Runs last, since the base constructor knows neither the second icon nor the state; this
    // writes params and gives the button its first look.
    setState(isOn);
}

void Button2State::initialize() {
    _params.set("state", _state);
    resetContents();
}

void Button2State::setUpIcons(platform::DisplayObjectPtr iconOn, platform::DisplayObjectPtr iconOff) {
    setIcon(std::move(iconOn));
    setIcon1(std::move(iconOff));
    showStateIcons();
}

void Button2State::setUpTexts(const std::string& textOn, const std::string& textOff) {
    _text_0 = textOn;
    _text_1 = textOff;
    showCaption(_state ? _text_0 : _text_1);
}

void Button2State::setText_1(const std::string& value) {
    _text_1 = value;
    showCaption(_state ? _text_0 : _text_1);
}

void Button2State::setText(const std::string& value) {
    _text_0 = value;
    showCaption(_state ? _text_0 : _text_1);
}

void Button2State::showCaption(const std::string& value) {
    if (value.empty()) {
        if (_textField) {
            _textField->setText("");
            _textField->removeFromParent();
        }
        return;
    }
    createTextField();
    _textField->setText(value);
    addCaptionField();
}

void Button2State::setIcon(platform::DisplayObjectPtr value) {
    Button::setIcon(std::move(value));
    showStateIcons();
}

void Button2State::setIcon1(platform::DisplayObjectPtr value) {
    // Null only detaches the old icon, while a different icon replaces and disposes it.
    if (!value) {
        if (_icon_1) {
            _icon_1->removeFromParent();
        }
        _icon_1.reset();
        showStateIcons();
        return;
    }
    if (_icon_1 && _icon_1 != value) {
        _icon_1->removeFromParent(true);
    }
    // Half the spare room goes on each side: contents 200 wide and an icon 60 wide give x = 70.
    if (_background && _alignIconToCenter) {
        value->setPosition((_contents->width() - value->width()) / 2,
                           (_contents->height() - value->height()) / 2);
    }
    _icon_1 = std::move(value);
    if (_icon_1->parent() == nullptr) {
        _contents->addChild(_icon_1);
    }
    showStateIcons();
}

void Button2State::showStateIcons() {
    if (_icon_0) {
        _icon_0->setVisible(_state);
    }
    if (_icon_1) {
        _icon_1->setVisible(!_state);
    }
}

void Button2State::setState(bool value) {
    _params.set("state", value);
    _state = value;
    resetContents();
}

void Button2State::setAlignIconToCenter(bool value) {
    Button::setAlignIconToCenter(value);
    if (_background && _icon_1) {
        placeOnBackground(*_icon_1, value);
    }
}

void Button2State::resetContents() {
    _isDown = _state;
    if (_background) {
        const platform::TexturePtr& shown = _state ? _downState : _upState;
        // Without a texture for this state the background is hidden; it does not fall back to the
        // other one.
        if (shown) {
            _background->setTexture(shown);
            _background->setVisible(true);
        } else {
            _background->setVisible(false);
        }
    }
    showStateIcons();
    showCaption(_state ? _text_0 : _text_1);
    if (_contents) {
        _contents->setPosition(0, 0);
        _contents->setScale(1);
    }
}

void Button2State::onPressed() {
    // From off, the state, params and the down flag all turn true before the base call, which
    // sends the reports. A listener may dispose the button there, so nothing follows it.
    _state = !_state;
    _params.set("state", _state);
    _isDown = _state;
    Button::onPressed();
}

} // namespace veske
