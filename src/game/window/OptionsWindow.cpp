/*
 * Builds the pause window's buttons, lays them out in one row and sizes the panel from that row.
 * `initialize` runs the whole sequence: panel first, then buttons, then layout, and the base class
 * and centring last, once the sizes are known. `_row` decides what is laid out, while the separate
 * button members own what was created, so a button can exist without being in the row. `dispose`
 * undoes both.
 */
#include "game/window/OptionsWindow.hpp"

#include "baseutils/display/GridAlign.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/events/GameEvent.hpp"

#include <cmath>

namespace rinkmash {

namespace {
// A row button: the small background in every state, an icon, no roll-over look, no sound of its own.
veske::ButtonPtr rowButton(const char* icon, const std::string& id) {
    // One texture serves as all three state backgrounds, so only the icon tells one row button
    // from another.
    auto texture = veske::AAssets::getTexture(OptionsWindow::BUTTON_TEXTURE);
    auto button = veske::Button::create(texture, texture, texture, WindowParts::image(icon), "", id);
    button->setName(id);
    button->setOverStateEnabled(false);
    return button;
}
} // namespace

OptionsWindow::OptionsWindow(platform::Value params) : ExternalWindow(std::move(params)) {}

// Swaps the panel: the old one leaves the display list before the new one enters. Index 0 keeps it
// behind buttons already added. A null panel leaves the window without one, which `initialize` and
// `dispose` both allow for.
void OptionsWindow::setBackground(platform::Scale9ImagePtr background) {
    if (_bkgImage) {
        _bkgImage->removeFromParent();
    }
    _bkgImage = std::move(background);
    if (_bkgImage) {
        graphics->addChildAt(_bkgImage, 0);
    }
}

void OptionsWindow::initialize() {
    // Decides the exit event and the row's length below, so it must be read before any button is
    // made.
    _mp = _params.get(MP_KEY).asBool(true);
    setBackground(WindowParts::panel(WindowParts::SKIN_TRANSPARENT));
    closeBtn =
        ButtonFactory::classicExtraSmallButton(std::string("btn_ico_cancel"), veske::GameEvent::CLOSE_WINDOW);
    closeBtn->setName("closeBtn");
    graphics->addChild(closeBtn);

    exitBtn = rowButton("btn_ico_surrender", _mp ? EXIT_MP : SURRENDER_DIALOG);
    ButtonFactory::applyGameLook(*exitBtn);
    auto texture = veske::AAssets::getTexture(BUTTON_TEXTURE);
    soundBtn = veske::Button::create<veske::SoundButton3S>(texture, texture, texture);
    soundBtn->setName("soundBtn");
    soundBtn->setUpIcons(WindowParts::image(ButtonFactory::SOUND_ICONS[0]),
                         WindowParts::image(ButtonFactory::SOUND_ICONS[1]),
                         WindowParts::image(ButtonFactory::SOUND_ICONS[2]));
    ButtonFactory::applyGameLook(*soundBtn);
    achievementsBtn = rowButton("btn_ico_achievements", ACHIEVEMENTS);
    controlsBtn = rowButton("btn_ico_controls", ControlsWindow::SHOW_CONTROLS);
    for (const veske::ButtonPtr& b : {exitBtn, veske::ButtonPtr(soundBtn), achievementsBtn, controlsBtn}) {
        graphics->addChild(b);
    }
    // Only buttons listed here get a position and count towards the panel's width. In the `_mp`
    // case `controlsBtn` is still created and added to `graphics`, but it is disabled, hidden and
    // left out of the row, so it leaves no gap; `helpBtn` stays null.
    _row = {exitBtn, soundBtn, achievementsBtn};
    if (_mp) {
        controlsBtn->setEnabled(false);
        controlsBtn->setVisible(false);
    } else {
        // Sends the same event as the OK button of `Tutorial2Window`.
        helpBtn = rowButton("btn_ico_help", Tutorial2Window::OK_EVENT);
        graphics->addChild(helpBtn);
        _row.push_back(controlsBtn);
        _row.push_back(helpBtn);
    }
    const baseutils::GridAlign::Items items(_row.begin(), _row.end());
    // As many columns as items keeps everything on one line, whether the row has three buttons or
    // five.
    const auto extent = baseutils::GridAlign::left2Right(items, static_cast<int>(items.size()), MARGIN,
                                                         MARGIN, SPACING, SPACING);
    // A margin is added on both sides: an extent of 300 by 60 gives a panel of 330 by 90.
    const double w = extent.x + 2 * MARGIN;
    const double h = extent.y + 2 * MARGIN;
    if (_bkgImage) {
        _bkgImage->setWidth(w);
        _bkgImage->setHeight(h);
    }
    // Centres the close button on the panel's top right corner in whole offsets: with w = 330 and
    // a button 41 wide and high, it lands at x = 310, y = -20.
    closeBtn->setPosition(w - std::floor(closeBtn->width() / 2), -std::floor(closeBtn->height() / 2));

    setCloseOnBarrierClick(false);
    ExternalWindow::initialize();
    centerGraphics(true);
}

bool OptionsWindow::onBackKeyPressed() {
    // The back key pauses play into this window, and pressed again it lets play go on.
    if (!animating() && !closing()) {
        requestClose();
    }
    return false;
}

void OptionsWindow::dispose() {
    if (disposed()) {
        return;
    }
    // The list holds the members' addresses, so `reset` empties the members themselves and not
    // copies. `soundBtn` has another pointer type and is handled on its own below.
    for (auto* b : {&closeBtn, &exitBtn, &achievementsBtn, &controlsBtn, &helpBtn}) {
        if (*b) {
            (*b)->removeFromParent(true);
            b->reset();
        }
    }
    if (soundBtn) {
        soundBtn->removeFromParent(true);
        soundBtn.reset();
    }
    // The row shares ownership of the buttons, so they would outlive the resets above if it were
    // kept.
    _row.clear();
    if (_bkgImage) {
        _bkgImage->removeFromParent(true);
        _bkgImage.reset();
    }
    ExternalWindow::dispose();
}

} // namespace rinkmash
