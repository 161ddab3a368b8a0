/*
 * Gives every screen its shared behaviour: switching its controls and its listening on and off,
 * setting the stage colour, and passing keys and app notices to an open window. Activation and
 * deactivation work on two parallel lists, the registered controls and their saved enabled states,
 * matched by index. The transition steps go through the virtual showScreen and hideScreen, so a
 * subclass's overrides take effect there too.
 */
#include "veske/screen/Screen.hpp"

#include "platform/display/Stage.hpp"
#include "platform/state/RunState.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/IEnableable.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/window/ExternalWindow.hpp"

namespace veske {

// The default colour is read once here; changing it later affects only screens made afterwards.
Screen::Screen() : backgroundColor(defaultBackgroundColor) {
    _engine = VeskEngine::instance();
    initialize();
}

Screen::~Screen() = default;

void Screen::initialize() {
    setListening(true);
}

bool Screen::doGameAction(const std::string& id, const platform::Value& params) {
    if (WindowOwnerSprite::doGameAction(id, params)) {
        return true;
    }
    if (id == ScreenNavID::CHANGE_SCREEN) {
        // When the window agrees to close, the result is false and the request travels on to the
        // manager. When it refuses, the request counts as consumed and the screen stays.
        return !closeExternalWindow();
    }
    return false;
}

bool Screen::canShowWindow() const {
    // Windows are shown only over a screen that is on the stage (in the screen layer).
    return stage() != nullptr;
}

// Holds the control weakly, so registering does not keep it alive. Register a control once only:
// with two entries, deactivation would save true and then false for it, and activation would leave
// it switched off.
bool Screen::registerActiveObject(const std::shared_ptr<platform::DisplayObject>& object) {
    auto* control = dynamic_cast<IEnableable*>(object.get());
    if (control == nullptr) {
        return false;
    }
    activeObjects.push_back(object);
    activeObjectsEnableStates.push_back(control->enabled());
    return true;
}

// Controls that no longer exist are skipped, not erased, so the indices of both lists keep
// matching. The cast needs no check because registration admits only IEnableable objects.
void Screen::activateListeners() {
    for (std::size_t i = 0; i < activeObjects.size(); ++i) {
        if (auto o = activeObjects[i].lock()) {
            dynamic_cast<IEnableable*>(o.get())->setEnabled(activeObjectsEnableStates[i]);
        }
    }
    setTouchable(true);
}

// Saves each state before switching the control off. Two calls without an activation between them
// would save false for every control and lose the real states.
void Screen::deactivateListeners() {
    for (std::size_t i = 0; i < activeObjects.size(); ++i) {
        if (auto o = activeObjects[i].lock()) {
            auto* control = dynamic_cast<IEnableable*>(o.get());
            activeObjectsEnableStates[i] = control->enabled();
            control->setEnabled(false);
        }
    }
    setTouchable(false);
}

platform::Signal<>* Screen::activateScreen(const platform::Value&) {
    activateListeners();
    setListening(true);
    return nullptr;
}

void Screen::deactivateScreen() {
    deactivateListeners();
    setListening(false);
}

void Screen::hideScreen() {
    setVisible(false);
}

platform::Stage* Screen::targetStage() {
    if (auto* s = stage()) {
        return s;
    }
    const auto& manager = Game::screenManager();
    return manager ? manager->stage().get() : nullptr;
}

void Screen::showScreen() {
    if (auto* s = targetStage()) {
        s->setColor(backgroundColor);
    }
    setVisible(true);
}

// The screen must be visible here, because the manager draws it into the transition's second
// texture straight afterwards.
void Screen::onTransitionRender() {
    if (auto* s = targetStage()) {
        s->setColor(backgroundColor);
    }
    showScreen();
}

void Screen::onTransitionStart() {
    hideScreen();
}

void Screen::renderToTexture(platform::RenderTexture& renderTexture) {
    renderTexture.draw(*this);
}

bool Screen::onMobileKeyPropagate(const platform::KeyInput& key) {
    if (const auto& w = openedExtWindow(); w && !w->onMobileKeyPropagate(key)) {
        return false;
    }
    return onMobileKeyPressed(key);
}

bool Screen::onMobileKeyPressed(const platform::KeyInput& key) {
    if (key.keyCode == platform::KeyCode::BACK) {
        return onBackKeyPressed();
    }
    return true;
}

void Screen::onMobileDeactivate() {
    if (const auto& w = openedExtWindow()) {
        w->onMobileDeactivate();
    }
}

void Screen::onMobileActivate() {
    if (const auto& w = openedExtWindow()) {
        w->onMobileActivate();
    }
}

// Listeners are removed first, so events raised while the windows are disposed reach nobody. The
// local reference keeps the screen alive to the end, even if another owner lets go of it on the
// way.
void Screen::dispose() {
    if (disposed()) {
        return;
    }
    auto keep = sharedFromThis();
    onGameEvent_Sig.removeAll();
    disposeExternalWindows();
    setListening(false);
    _engine = nullptr;
    activeObjects.clear();
    activeObjectsEnableStates.clear();
    platform::Sprite::dispose();
}

} // namespace veske
