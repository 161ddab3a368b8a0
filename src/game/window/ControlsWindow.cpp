/*
 * Builds four layout toggles for one set of controls and keeps the chosen layout in the user data.
 * The type given to the constructor decides which setting savedLayout() reads and saveLayout()
 * writes. initialize() turns on the toggle of the saved layout; later choices arrive in
 * doGameAction(), which saves first and then redraws the toggles. _toggles and LAYOUTS share one
 * index, so their orders must stay in step.
 */
#include "game/window/ControlsWindow.hpp"

#include "baseutils/display/GridAlign.hpp"
#include "game/model/UserData.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"

#include <cmath>

namespace rinkmash {

namespace {
// Null when there is no user data or it has another type; savedLayout() then returns an empty
// string and saveLayout() does nothing.
std::shared_ptr<UserData> userData() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}
} // namespace

ControlsWindow::ControlsWindow(const std::string& controlsType, double barrierAlpha, platform::Value params)
    : ExternalWindow(params.isObject() ? params : platform::Value::object()), _controlsType(controlsType) {
    // Setting a key needs an object, which is why other params are replaced by an empty one above.
    // A value already under this key is overwritten.
    _params.set(CONTROLS_KEY, controlsType);
    set_barrier_alpha(barrierAlpha);
}

bool ControlsWindow::isLayout(const std::string& id) {
    for (const char* layout : LAYOUTS) {
        if (id == layout) {
            return true;
        }
    }
    return false;
}

// A type other than the two multiplayer ones reads the single player setting. An empty result
// equals no entry of LAYOUTS, so no toggle starts switched on.
std::string ControlsWindow::savedLayout() const {
    auto user = userData();
    if (!user) {
        return "";
    }
    if (_controlsType == MULTI_PLAYER_CONTROLS_1) {
        return user->getMPControls(1);
    }
    if (_controlsType == MULTI_PLAYER_CONTROLS_2) {
        return user->getMPControls(2);
    }
    return user->getSPControls();
}

void ControlsWindow::saveLayout(const std::string& layout) const {
    auto user = userData();
    if (!user) {
        return;
    }
    if (_controlsType == MULTI_PLAYER_CONTROLS_1) {
        user->setMPControls(layout, 1);
    } else if (_controlsType == MULTI_PLAYER_CONTROLS_2) {
        user->setMPControls(layout, 2);
    } else {
        user->setSPControls(layout);
    }
}

void ControlsWindow::markToggles(const std::string& layout) {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        // The slots are empty before initialize() and again after dispose().
        if (_toggles[i]) {
            _toggles[i]->setState(layout == LAYOUTS[i]);
        }
    }
}

void ControlsWindow::initialize() {
    _bkgImage = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bkgImage) {
        graphics->addChild(_bkgImage);
    }
    okBtn =
        ButtonFactory::classicExtraSmallButton(std::string("btn_ico_okay"), veske::GameEvent::CLOSE_WINDOW);
    okBtn->setName("okBtn");
    const std::string saved = savedLayout();
    auto on = veske::AAssets::getTexture("btn_flag_bg1");
    auto off = veske::AAssets::getTexture("btn_flag_bg2");
    baseutils::GridAlign::Items items;
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        // Layouts 2 and 4 are the mirror images of 1 and 3.
        const char* picture = i < 2 ? "btn_ico_controls1" : "btn_ico_controls2";
        auto iconOn = i % 2 == 0 ? WindowParts::image(picture) : WindowParts::mirroredImage(picture);
        auto iconOff = i % 2 == 0 ? WindowParts::image(picture) : WindowParts::mirroredImage(picture);
        auto toggle = veske::Button::create<veske::Button2State>(off, on, off, iconOn, iconOff, LAYOUTS[i],
                                                                 saved == LAYOUTS[i], _params);
        toggle->setName(LAYOUTS[i]);
        ButtonFactory::applyGameLook(*toggle);
        _toggles[i] = toggle;
        graphics->addChild(toggle);
        items.push_back(toggle);
    }
    const auto row = baseutils::GridAlign::left2Right(items, 4, 15, 55, 15, 15);
    titleField = WindowParts::blackText(row.x + 30, 30, WindowParts::text(TITLE_KEY), 20);
    titleField->setName("title");
    titleField->setPosition(0, 5);
    graphics->addChild(titleField);
    // The size follows from the extent of the toggle row, so the row must be aligned first: an
    // extent of 300 by 80 gives a panel of 330 by 170.
    const double w = row.x + 30;
    const double h = row.y + 90;
    if (_bkgImage) {
        _bkgImage->setWidth(w);
        _bkgImage->setHeight(h);
    }
    // The button straddles the lower edge of the panel: with h 170 and a button 50 high, y is 145
    // and half of it hangs below.
    okBtn->setPosition(std::floor((w - okBtn->width()) / 2), h - std::floor(okBtn->height() / 2));
    graphics->addChild(okBtn);
    setCloseOnBarrierClick(false);
    ExternalWindow::initialize();
    centerGraphics(true);
}

bool ControlsWindow::doGameAction(const std::string& gameEvent, const platform::Value&) {
    // An empty event ends here with true; any other event returns false, whether or not it was
    // saved.
    if (gameEvent.empty()) {
        return true;
    }
    // Only a layout id is a choice: anything else saved here would leave the match no layout to use.
    if (isLayout(gameEvent)) {
        saveLayout(gameEvent);
        markToggles(gameEvent);
    }
    return false;
}

void ControlsWindow::dispose() {
    if (disposed()) {
        return;
    }
    for (auto& t : _toggles) {
        if (t) {
            t->removeFromParent(true);
            t.reset();
        }
    }
    if (okBtn) {
        okBtn->removeFromParent(true);
        okBtn.reset();
    }
    if (titleField) {
        titleField->removeFromParent(true);
        titleField.reset();
    }
    if (_bkgImage) {
        _bkgImage->removeFromParent(true);
        _bkgImage.reset();
    }
    ExternalWindow::dispose();
}

} // namespace rinkmash
