/*
 * Shows two pictures next to each other and holds back the OK button for a set time. The
 * constructor stores the picture names and reads the delay; initialize builds the parts, places
 * them by the first picture's size and schedules revealOk. The pending call is kept in `_reveal`,
 * which both dispose and the destructor cancel because its callback uses this window.
 */
#include "game/window/ATutorialWindow.hpp"

#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"

#include <cmath>

namespace rinkmash {

ATutorialWindow::ATutorialWindow(std::string firstPicture, std::string secondPicture, std::string okEvent,
                                 platform::Value params)
    : ExternalWindow(std::move(params)), _first(std::move(firstPicture)), _second(std::move(secondPicture)),
      _okEvent(std::move(okEvent)) {
    set_barrier_alpha(BARRIER_ALPHA);
    // Without an object holding the key, btnEnableDelay keeps the default from its declaration.
    if (_params.isObject() && _params.has(DELAY_KEY)) {
        btnEnableDelay = _params.get(DELAY_KEY).asNumber(DEFAULT_DELAY);
    }
}

// Covers a window destroyed without dispose: the delayed call captures `this` and must not outlive
// it.
ATutorialWindow::~ATutorialWindow() {
    _reveal.cancel();
}

void ATutorialWindow::initialize() {
    panel1 = WindowParts::panel(WindowParts::SKIN_TUTORIAL);
    panel2 = WindowParts::panel(WindowParts::SKIN_TUTORIAL);
    // Panels are added before the pictures so that the pictures are drawn over them. A part that
    // could not be made is skipped.
    for (const auto& p : {panel1, panel2}) {
        if (p) {
            graphics->addChild(p);
        }
    }
    picture1 = WindowParts::image(_first);
    picture2 = WindowParts::image(_second);
    for (const auto& p : {picture1, picture2}) {
        if (p) {
            graphics->addChild(p);
        }
    }
    okBtn = ButtonFactory::classicExtraSmallButton(std::string("btn_ico_okay"), _okEvent);
    okBtn->setName("okBtn");
    graphics->addChild(okBtn);

    // The first picture sets the size of both panels; 200 by 200 stands in when it is missing.
    const double w = picture1 ? picture1->width() : 200;
    const double h = picture1 ? picture1->height() : 200;
    for (const auto& p : {panel1, panel2}) {
        if (p) {
            p->setWidth(w);
            p->setHeight(h);
        }
    }
    if (panel2) {
        panel2->setX(w + PANEL_GAP);
    }
    // Centres a picture in the panel starting at `left`. With w = 300 and a second picture 260
    // wide, left is 320 and x is 320 + 20 = 340. A picture larger than the panel gets a negative
    // offset and overhangs evenly.
    auto centreIn = [w, h](const platform::ImagePtr& picture, double left) {
        if (picture) {
            picture->setPosition(left + std::floor((w - picture->width()) / 2),
                                 std::floor((h - picture->height()) / 2));
        }
    };
    centreIn(picture1, 0);
    centreIn(picture2, w + PANEL_GAP);
    // Centred on the middle of the gap: for w = 300 and a button 40 wide, x is 300 + 10 - 20 =
    // 290.
    okBtn->setPosition(w + PANEL_GAP / 2 - std::floor(okBtn->width() / 2),
                       h - std::floor(okBtn->height() / 2));

    ExternalWindow::initialize();
    setCloseOnBarrierClick(false);
    // The button is both hidden and disabled while waiting. A delay of zero or less shows it right
    // away.
    if (btnEnableDelay > 0) {
        okBtn->setEnabled(false);
        okBtn->setVisible(false);
        _reveal = juggler().delayedCall([this] { revealOk(); }, btnEnableDelay);
    } else {
        revealOk();
    }
    centerGraphics(true);
}

void ATutorialWindow::revealOk() {
    // The button is null once dispose has run.
    if (okBtn) {
        okBtn->setVisible(true);
        okBtn->setEnabled(true);
    }
}

void ATutorialWindow::dispose() {
    if (disposed()) {
        return;
    }
    // Cancelled before the button is released, so the reveal can't fire during or after the
    // teardown.
    _reveal.cancel();
    for (const auto& d : {platform::DisplayObjectPtr(okBtn), platform::DisplayObjectPtr(panel1),
                          platform::DisplayObjectPtr(panel2), platform::DisplayObjectPtr(picture1),
                          platform::DisplayObjectPtr(picture2)}) {
        if (d) {
            d->removeFromParent(true);
        }
    }
    okBtn.reset();
    panel1.reset();
    panel2.reset();
    picture1.reset();
    picture2.reset();
    ExternalWindow::dispose();
}

} // namespace rinkmash
