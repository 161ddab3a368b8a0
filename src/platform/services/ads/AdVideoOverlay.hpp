#pragma once

#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace platform {

// What the desktop shows in place of a full-screen advertisement: a dark screen over everything
// with a title ("Video"), a line that counts down to the reward, and a close button in the top
// right corner. The screen takes every touch, so nothing under it can be pressed.
class AdVideoOverlay : public Sprite {
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "adCloseBtn";

    AdVideoOverlay(double width, double height, const std::string& title, const std::string& fontName);

    // Whole seconds until the reward; 0 shows that the reward is granted.
    void showRemaining(int seconds);
    void resize(double width, double height);

    const std::string& title() const { return _titleText->text(); }
    const std::string& countdownText() const { return _countdown->text(); }
    const std::shared_ptr<Sprite>& closeButton() const { return _close; }

    // The close button was released.
    Signal<> onCloseRequest;

private:
    std::shared_ptr<Quad> _screen;
    std::shared_ptr<Quad> _frame;
    std::shared_ptr<TextField> _titleText;
    std::shared_ptr<TextField> _countdown;
    std::shared_ptr<Sprite> _close;
};

} // namespace platform
