/*
 * Stacks a title, a picture, a description and a button from top to bottom in a window of fixed
 * width. A running y in initialize() places the items and finally gives the window its height, so
 * the order of the place() calls is the order on screen. The button closes the window through a
 * callback.
 */
#include "game/window/NoInternetWindow.hpp"

#include "game/font/FontManager.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/LocaleConstants.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"

#include <cmath>

namespace rinkmash {

NoInternetWindow::NoInternetWindow(platform::Value params) : ABasicExternalWindow(std::move(params)) {}

void NoInternetWindow::initialize() {
    constexpr double textWidth = WINDOW_WIDTH - 2 * WINDOW_MARGIN;
    double y = WINDOW_MARGIN;
    // Puts an item at the current y and moves y past it: an item 50 high at y 20 leaves the next
    // one at 90. A missing item adds neither height nor gap.
    auto place = [&](const platform::DisplayObjectPtr& item, double x) {
        if (!item) {
            return;
        }
        item->setPosition(x, y);
        graphics->addChild(item);
        y += item->height() + SPACING_Y;
    };
    titleText = WindowParts::styledText([] { return FontManager::_getFontStyleHugeGold(); },
                                        WindowParts::text(LocaleConstants::OFFLINE_UC), textWidth);
    place(titleText, WINDOW_MARGIN);
    offlinePicture = WindowParts::image("ico_offline");
    // place() accepts null, but the centring reads the picture's width before that call, so the
    // check is needed here too.
    if (offlinePicture) {
        place(offlinePicture, std::floor((WINDOW_WIDTH - offlinePicture->width()) / 2));
    }
    descriptionText = WindowParts::styledText([] { return FontManager::_getFontStyleMediumWhite(); },
                                              WindowParts::text(LocaleConstants::NO_INTERNET), textWidth);
    place(descriptionText, WINDOW_MARGIN);

    auto texture = veske::AAssets::getTexture("btn_stredni_bg1");
    okBtn = veske::Button::create(texture, texture, texture);
    okBtn->setName("okBtn");
    okBtn->setUpReleaseEventDispatch("");
    ButtonFactory::applyGameLook(*okBtn);
    if (auto label = WindowParts::styledText([] { return FontManager::_getFontStyleLargeWhite(); },
                                             WindowParts::text(LocaleConstants::OK_UC),
                                             texture ? texture->width() : 100)) {
        okBtn->setIcon(label);
    }
    // The callback holds a plain this, so it must not run once the window is gone; dispose()
    // detaches the button and drops it.
    okBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { requestClose(); });
    place(okBtn, std::floor((WINDOW_WIDTH - okBtn->width()) / 2));

    // y already includes the spacing after the button, and that forms the bottom margin. An item
    // placed after this line would not be counted in the height.
    updateBackground(WINDOW_WIDTH, static_cast<int>(y));
    ABasicExternalWindow::initialize();
    centerGraphics();
}

void NoInternetWindow::dispose() {
    // A repeated call returns here, so the base's dispose() is not run again.
    if (disposed()) {
        return;
    }
    if (titleText) {
        titleText->removeFromParent(true);
        titleText.reset();
    }
    if (offlinePicture) {
        offlinePicture->removeFromParent(true);
        offlinePicture.reset();
    }
    if (descriptionText) {
        descriptionText->removeFromParent(true);
        descriptionText.reset();
    }
    if (okBtn) {
        okBtn->removeFromParent(true);
        okBtn.reset();
    }
    ABasicExternalWindow::dispose();
}

} // namespace rinkmash
