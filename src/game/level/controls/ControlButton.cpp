/*
 * Turns touches on a sprite into press and release calls on the input controller. The id of the
 * finger that holds the control is the whole pressed state: onTouch sets it, and releaseAction
 * clears it for a lifted finger, a disabled or hidden control and destruction alike. The
 * constructor builds the picture and the listener, and destroy undoes both once.
 */
#include "game/level/controls/ControlButton.hpp"

#include "platform/display/TouchEvent.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/input/InputController.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace rinkmash {

ControlButton::ControlButton(std::string name, std::shared_ptr<platform::DisplayObjectContainer> container,
                             platform::ImagePtr iconImage, std::string action, int channel, double padding,
                             platform::InputController* input)
    : graphic(std::make_shared<ControlButtonSprite>()), _name(std::move(name)),
      _container(std::move(container)), _icon(std::move(iconImage)), _action(std::move(action)),
      _channel(channel), _input(input) {
    buttonUpTexture = veske::AAssets::getTexture("btn_maly_bg1");
    // Both states share one picture, so a press looks no different until another texture is
    // assigned to this public field.
    buttonDownTexture = buttonUpTexture;
    graphic->setName(_name);
    if (buttonUpTexture) {
        _bkg = std::make_shared<platform::Image>(buttonUpTexture);
        graphic->addChild(_bkg);
    }
    if (_icon) {
        graphic->addChild(_icon);
    }
    centreIcon();
    if (_container) {
        _container->addChild(graphic);
    }
    _touchListener =
        graphic->addEventListener(platform::Event::TOUCH, [this](platform::Event& e) { onTouch(e); });
    setPadding(padding);
}

ControlButton::~ControlButton() {
    destroy();
}

platform::InputController* ControlButton::input() const {
    // Looked up at each use, so a control built without an input follows whichever engine instance
    // exists at that moment.
    if (_input != nullptr) {
        return _input;
    }
    auto* engine = platform::Engine::instance();
    return engine ? &engine->input() : nullptr;
}

void ControlButton::centreIcon() {
    if (_icon && _bkg) {
        // Rounded down to keep the offset whole: a background 75 wide puts the icon 37 from its
        // left edge.
        _icon->setPosition(_bkg->x() + std::floor(_bkg->width() / 2),
                           _bkg->y() + std::floor(_bkg->height() / 2));
    }
}

void ControlButton::setPadding(double value) {
    _padding = value;
    const double w = buttonUpTexture ? buttonUpTexture->width() : 0;
    const double h = buttonUpTexture ? buttonUpTexture->height() : 0;
    if (_bkg) {
        _bkg->setPosition(value, value);
    }
    centreIcon();
    // The padding counts on both sides: a picture 80 wide with padding 10 gives a zone 100 wide.
    // This replaces a zone set through setHitTestRect.
    graphic->hitTestRect() = {0, 0, w + 2 * value, h + 2 * value};
}

void ControlButton::setHitTestRect(int x, int y, int width, int height, int dx, int dy) {
    // The position goes to the sprite and the zone starts at 0, 0, because the zone is tested in
    // the sprite's own coordinates. The stored padding stays as it was.
    graphic->setPosition(x, y);
    graphic->hitTestRect() = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (_bkg) {
        _bkg->setPosition(dx, dy);
    }
    centreIcon();
}

void ControlButton::setEnabled(bool value) {
    _enabled = value;
    if (!value) {
        releaseAction();
    }
}

bool ControlButton::visible() {
    _visible = graphic->visible();
    return _visible;
}

void ControlButton::setVisible(bool value) {
    _visible = value;
    graphic->setVisible(value);
    if (!value) {
        releaseAction();
    }
}

void ControlButton::releaseAction() {
    // Without a held touch nothing is released, so callers need not check, and one press gets no
    // second release from here.
    if (_touchID >= 0) {
        _touchID = -1;
        if (_bkg && buttonUpTexture) {
            _bkg->setTexture(buttonUpTexture);
        }
        if (auto* in = input()) {
            in->release(_action, _channel);
        }
    }
}

void ControlButton::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || _destroyed) {
        return;
    }
    for (const platform::Touch* touch : touchEvent->getTouches(graphic.get())) {
        // While one finger holds the control, a second one that lands on it is ignored.
        if (touch->phase() == platform::TouchPhase::Began && _touchID < 0) {
            if (!_enabled || !graphic->visible()) {
                continue;
            }
            _touchID = touch->id();
            if (_bkg && buttonDownTexture) {
                _bkg->setTexture(buttonDownTexture);
            }
            if (auto* in = input()) {
                in->press(_action, _channel, 1.0f);
            }
        } else if (touch->phase() == platform::TouchPhase::Ended && touch->id() == _touchID) {
            // Compared by id, so lifting another finger does not end the press.
            releaseAction();
        }
    }
}

void ControlButton::changeContainer(std::shared_ptr<platform::DisplayObjectContainer> newContainer) {
    // A held touch is kept through the change, since only the parent differs.
    graphic->removeFromParent();
    _container = std::move(newContainer);
    if (_container) {
        _container->addChild(graphic);
    }
}

void ControlButton::destroy() {
    if (_destroyed) {
        return;
    }
    // Has to come before the textures are dropped and the picture is disposed of, as it restores
    // the up picture and lets the action go.
    releaseAction();
    _destroyed = true;
    // The listener captures this object, while the sprite is shared and may outlive it.
    _touchListener.disconnect();
    graphic->removeChildren();
    if (_bkg) {
        _bkg->dispose();
    }
    if (_icon) {
        // The icon came from the caller but is disposed of here, so it should not be used
        // elsewhere afterwards.
        _icon->dispose();
    }
    buttonUpTexture.reset();
    buttonDownTexture.reset();
    graphic->removeFromParent();
    _container.reset();
}

} // namespace rinkmash
