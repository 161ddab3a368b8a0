/*
 * Assembles a window from a panel, a close button and a lock overlay. The constructor creates the
 * panel and button, initialize adds the button to `graphics`, and updateBackground sizes the panel
 * and then places the button from the same width. The overlay is made on the first lock and kept
 * for later ones, so hiding only detaches it. dispose releases all of these parts before the base
 * class finishes.
 */
#include "game/window/ABasicExternalWindow.hpp"

#include "game/font/FontManager.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"

#include <cmath>

namespace rinkmash {

ABasicExternalWindow::ABasicExternalWindow(platform::Value params) : ExternalWindow(std::move(params)) {
    setBackground(WindowParts::panel(WindowParts::SKIN_BASIC));
    // Built without an id, so its release reaches the window through the callback set below. It
    // stays off `graphics` until initialize, which lets content added earlier lie beneath it.
    closeBtn = ButtonFactory::classicExtraSmallButton(std::string("btn_ico_cancel"));
    closeBtn->setName("closeBtn");
    closeBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { requestClose(); });
}

void ABasicExternalWindow::setBackground(platform::Scale9ImagePtr background) {
    if (_background) {
        _background->removeFromParent();
    }
    // Index 0 puts the new panel behind whatever the window already holds. A null background
    // leaves the window without a panel, which the other methods allow for.
    _background = std::move(background);
    if (_background) {
        graphics->addChildAt(_background, 0);
    }
}

void ABasicExternalWindow::initialize() {
    graphics->addChild(closeBtn);
    ExternalWindow::initialize();
}

void ABasicExternalWindow::updateBackground(int width, int height) {
    if (_background) {
        _background->setWidth(width);
        _background->setHeight(height);
    }
    // For a width of 400 and a button 40 wide, x is 400 - 40 + 5 = 365 and y is -5, so the button
    // sticks out 5 units to the right and above.
    closeBtn->setPosition(width - closeBtn->width() + CLOSE_OVERHANG, -CLOSE_OVERHANG);
}

void ABasicExternalWindow::_lockMessage(const std::string& text, std::uint32_t color) {
    if (!_lockOverlay) {
        // The overlay takes its size here, once, from the panel, or from `graphics` when there is
        // none. The lower bound of 1 below keeps the quad from having an empty side.
        const double w = _background ? _background->imageWidth() : graphics->width();
        const double h = _background ? _background->imageHeight() : graphics->height();
        _lockOverlay = std::make_shared<platform::Sprite>();
        _lockOverlay->setName("lockOverlay");
        _lockQuad = std::make_shared<platform::Quad>(std::max(1.0, w), std::max(1.0, h), 0x000000);
        _lockQuad->setAlpha(LOCK_ALPHA);
        _lockOverlay->addChild(_lockQuad);
        _lockText = WindowParts::styledText(
            [color] { return FontManager::_getFontStyleClassic(LOCK_TEXT_SIZE, color); }, "", w);
        if (_lockText) {
            // Leaves 30 units free above and below: with h = 200 the text is 140 high and runs
            // from 30 to 170.
            _lockText->_setHeight(std::max(1.0, h - 60));
            _lockText->_alignVC();
            _lockText->setPosition(0, 30);
            _lockOverlay->addChild(_lockText);
        }
    }
    if (_lockText) {
        _lockText->_setColorRedraw(color);
        _lockText->_setText(text);
    }
    // The order matters: the overlay goes over the content, then the button over the overlay, so
    // the window can still be closed while locked.
    graphics->addChild(_lockOverlay);
    graphics->addChild(closeBtn);
}

void ABasicExternalWindow::_hideLockMessage() {
    if (_lockOverlay) {
        _lockOverlay->removeFromParent();
    }
}

void ABasicExternalWindow::dispose() {
    if (disposed()) {
        return;
    }
    if (_lockOverlay) {
        _lockOverlay->removeFromParent(true);
        _lockOverlay.reset();
        _lockQuad.reset();
        _lockText.reset();
    }
    if (closeBtn) {
        closeBtn->removeFromParent(true);
        closeBtn.reset();
    }
    if (_background) {
        _background->removeFromParent(true);
        _background.reset();
    }
    ExternalWindow::dispose();
}

} // namespace rinkmash
