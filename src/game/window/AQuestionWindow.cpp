/*
 * Lays out a yes/no question from the measurements, text key and event names in `_look`, which the
 * constructor stores and initialize reads. The text field is made first, the panel is sized around
 * it, and the buttons are then placed from the panel's size. Centring comes last, once all parts
 * are in place.
 */
#include "game/window/AQuestionWindow.hpp"

#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"

#include <cmath>

namespace rinkmash {

AQuestionWindow::AQuestionWindow(const Look& look, platform::Value params)
    : ExternalWindow(std::move(params)), _look(look) {}

void AQuestionWindow::setBackground(platform::Scale9ImagePtr background) {
    replaceBackground(_bkgImage, std::move(background), false);
}

void AQuestionWindow::initialize() {
    textField = WindowParts::blackText(_look.textWidth, _look.textHeight, WindowParts::text(_look.textKey),
                                       _look.fontSize);
    textField->setName("question");
    textField->setPosition(10, 10);
    graphics->addChild(textField);
    auto panel = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    // The extra 20 is the margin of 10 on each side that the text position assumes. A 300 by 80
    // text with an extraHeight of 30 gives a panel of 320 by 130.
    const double w = _look.textWidth + 20;
    const double h = _look.textHeight + 20 + _look.extraHeight;
    if (panel) {
        panel->setWidth(w);
        panel->setHeight(h);
    }
    setBackground(panel);
    noBtn = ButtonFactory::classicExtraSmallButton(std::string("btn_ico_cancel"), _look.noEvent);
    noBtn->setName("noBtn");
    yesBtn = ButtonFactory::classicExtraSmallButton(std::string("btn_ico_okay"), _look.yesEvent);
    yesBtn->setName("yesBtn");
    // On that 320 by 130 panel the centre is 160. With buttons 40 by 40, No spans 80 to 120 and
    // Yes starts at 200; both sit at y = 110, half of them below the edge.
    const double centre = std::floor(w / 2);
    noBtn->setPosition(centre - BUTTON_GAP - noBtn->width(), h - std::floor(noBtn->height() / 2));
    yesBtn->setPosition(centre + BUTTON_GAP, h - std::floor(yesBtn->height() / 2));
    graphics->addChild(noBtn);
    graphics->addChild(yesBtn);
    ExternalWindow::initialize();
    centerGraphics(true);
}

// A second call returns at once. The children are released before the base class disposes the
// rest.
void AQuestionWindow::dispose() {
    if (disposed()) {
        return;
    }
    releaseChild(yesBtn);
    releaseChild(noBtn);
    releaseChild(textField);
    releaseChild(_bkgImage);
    ExternalWindow::dispose();
}

} // namespace rinkmash
