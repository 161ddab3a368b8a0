#include "platform/services/ads/AdVideoOverlay.hpp"

#include "platform/display/TouchEvent.hpp"

#include <algorithm>

namespace platform {

namespace {

constexpr double CLOSE_W = 140;
constexpr double CLOSE_H = 56;

TextFormat format(const std::string& font, double size, bool bold) {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.bold = bold;
    f.color = 0xFFFFFF;
    f.align = HAlign::Center;
    f.verticalAlign = VAlign::Center;
    return f;
}

} // namespace

AdVideoOverlay::AdVideoOverlay(double width, double height, const std::string& title,
                               const std::string& fontName) {
    setName("adVideoOverlay");
    _screen = std::make_shared<Quad>(width, height, 0x101418);
    _screen->setAlpha(0.88);
    addChild(_screen);
    // The picture area of the "video".
    _frame = std::make_shared<Quad>(10, 10, 0x2A3A4E);
    // Picture and texts let touches through to the screen quad behind them.
    _frame->setTouchable(false);
    addChild(_frame);
    _titleText = std::make_shared<TextField>(400, 90, title, format(fontName, 64, true));
    _titleText->setTouchable(false);
    addChild(_titleText);
    _countdown = std::make_shared<TextField>(600, 50, "", format(fontName, 28, false));
    _countdown->setTouchable(false);
    addChild(_countdown);

    _close = std::make_shared<Sprite>();
    _close->setName(CLOSE_BUTTON_NAME);
    auto plate = std::make_shared<Quad>(CLOSE_W, CLOSE_H, 0xE8E8E8);
    _close->addChild(plate);
    auto label = std::make_shared<TextField>(CLOSE_W, CLOSE_H, "Close", format(fontName, 26, true));
    label->setColor(0x101418);
    // Without this the label, which covers the whole plate, would be the touch target instead of
    // the plate.
    label->setTouchable(false);
    _close->addChild(label);
    addChild(_close);
    _close->addEventListener(Event::TOUCH, [this](Event& e) {
        // Only a touch that ends counts, so pressing down does not yet request a close.
        auto* touch = static_cast<TouchEvent&>(e).getTouch(_close.get(), TouchPhase::Ended);
        if (touch != nullptr) {
            onCloseRequest.dispatch();
        }
    });
    // Gives the frame its real size in place of the provisional 10 by 10 and places everything.
    resize(width, height);
}

void AdVideoOverlay::resize(double width, double height) {
    _screen->readjustSize(width, height);
    // The picture keeps clear of the close button's row.
    const double frameW = std::max(10.0, std::min(width - 80, (height - 2 * (CLOSE_H + 40)) * 16 / 9));
    // At 1280 by 720 the height limits the picture: 720 - 2 * 96 = 528, so it is about 939 by 528
    // and starts at y = 96, below the button, which ends at 76. The lower bound of 10 keeps tiny
    // windows from giving a negative size.
    const double frameH = std::max(10.0, frameW * 9 / 16);
    _frame->readjustSize(frameW, frameH);
    _frame->setPosition((width - frameW) / 2, (height - frameH) / 2);
    _titleText->setPosition((width - _titleText->width()) / 2, height / 2 - 70);
    _countdown->setPosition((width - _countdown->width()) / 2, height / 2 + 20);
    _close->setPosition(width - CLOSE_W - 20, 20);
}

void AdVideoOverlay::showRemaining(int seconds) {
    _countdown->setText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward granted");
}

} // namespace platform
