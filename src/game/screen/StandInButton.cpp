/*
 * Builds a button from two coloured rectangles and a label, and turns touches into a bubbling
 * "triggered" event. A press is remembered when a touch begins and counts only if that touch ends
 * over the button while it is still enabled. The params sent along carry a handle to the button
 * itself, which create() adds and setParams() preserves.
 */
#include "game/screen/StandInButton.hpp"

#include "platform/display/TouchEvent.hpp"

namespace rinkmash {

namespace {
std::uint32_t darker(std::uint32_t rgb) {
    // Each colour channel is cut to three quarters, rounded down: 0x2F6FE4 becomes 0x2353AB.
    auto part = [&](int shift) { return ((rgb >> shift) & 0xFF) * 3 / 4; };
    return (part(16) << 16) | (part(8) << 8) | part(0);
}
} // namespace

StandInButton::StandInButton(Key, std::string buttonID, const std::string& caption, platform::Value params,
                             double width, double height, std::uint32_t color)
    : _buttonID(std::move(buttonID)), _params(params.isObject() ? params : platform::Value::object()) {
    setName(_buttonID);
    _lip = std::make_shared<platform::Quad>(width, height, darker(color));
    // The darker lip shows 5 points below the face; pressing moves the face down 2, so 3 stay
    // visible.
    _lip->setY(5);
    _face = std::make_shared<platform::Quad>(width, height, color);
    platform::TextFormat format;
    format.size = 22;
    format.bold = true;
    format.color = 0xFFFFFF;
    format.align = platform::HAlign::Center;
    format.verticalAlign = platform::VAlign::Center;
    _label = std::make_shared<platform::TextField>(width, height, caption, format);
    addChild(_lip);
    addChild(_face);
    addChild(_label);
    setUseHandCursor(true);
    addEventListener(platform::Event::TOUCH, this, &StandInButton::onTouch);
}

std::shared_ptr<StandInButton> StandInButton::create(std::string buttonID, const std::string& caption,
                                                     platform::Value params) {
    // The handle needs an owning shared pointer, which does not exist yet inside the constructor,
    // so it is added here.
    auto button = std::make_shared<StandInButton>(Key{}, std::move(buttonID), caption, params);
    // The params object names the button that raised the event, weakly.
    button->_params.set("button", platform::Value::handle(button, "StandInButton"));
    return button;
}

void StandInButton::setParams(const platform::Value& params) {
    // Taken out before the clear and put back last, so a "button" entry in the new params cannot
    // replace it.
    const auto self = _params.get("button");
    _params.clear();
    if (params.isObject()) {
        for (const auto& [key, value] : params.entries()) {
            _params.set(key, value);
        }
    }
    if (!self.isUndefined()) {
        _params.set("button", self);
    }
}

void StandInButton::setEnabled(bool enabled) {
    _enabled = enabled;
    // Forgets a press in progress, so a touch begun before the change cannot trigger afterwards.
    _pressed = false;
    setAlpha(enabled ? 1.0 : 0.5);
}

void StandInButton::onTouch(platform::Event& event) {
    auto* touchEvent = dynamic_cast<platform::TouchEvent*>(&event);
    if (touchEvent == nullptr || !_enabled) {
        return;
    }
    if (touchEvent->getTouch(this, platform::TouchPhase::Began)) {
        _pressed = true;
        _face->setY(2);
        return;
    }
    if (const auto* touch = touchEvent->getTouch(this, platform::TouchPhase::Ended)) {
        bool wasPressed = _pressed;
        _pressed = false;
        _face->setY(0);
        auto local = touch->getLocation(*this);
        bool inside =
            local.x >= 0 && local.y >= 0 && local.x <= _face->width() && local.y <= _face->height() + 5;
        if (wasPressed && inside) {
            // A listener may drop the last other reference to this button, so one is held until
            // the dispatch returns.
            auto keep = sharedFromThis();
            dispatchEventWith(platform::Event::TRIGGERED, true);
        }
    }
}

void StandInButton::dispose() {
    _params = platform::Value();
    platform::Sprite::dispose();
}

} // namespace rinkmash
