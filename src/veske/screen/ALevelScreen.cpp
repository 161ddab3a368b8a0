/*
 * Runs a level inside a screen: builds it on activation, listens to its signals and takes it out
 * of the engine again on leaving. activateScreen subscribes to the new level and makes it the
 * engine's state; the level's initialised signal then leads through onStateReady to
 * _onActivationComplete_Sig, on which the screen manager shows the screen and onScreenReady starts
 * the level. Restarts go back through activation with the stored activationParams. Transitions and
 * windows pause play through the engine's one playing flag.
 */
#include "veske/screen/ALevelScreen.hpp"

#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/window/ExternalWindow.hpp"

namespace veske {

ALevelScreen::ALevelScreen() = default;

// The handlers connected to the level capture a raw this, and the level is shared with the engine,
// so it may outlive the screen.
ALevelScreen::~ALevelScreen() {
    unsubscribeLevel();
}

// With {"level": 3} this asks for getLevel(3); parameters that are no object, or lack the key,
// give level 0. The number is stored even when getLevel then returns null.
ALevelPtr ALevelScreen::createLevel(const platform::Value& params) {
    _currentLevelNumber = params.isObject() && params.has("level") ? params.get("level").asInt() : 0;
    return getLevel(_currentLevelNumber);
}

platform::Signal<>* ALevelScreen::activateScreen(const platform::Value& params) {
    // Kept for the restarts. restartLevelLite passes this very member back in, so params may be
    // activationParams itself and must not be cleared before createLevel has read it.
    activationParams = params;
    Screen::activateScreen(params);
    _level = createLevel(params);
    if (!_level) {
        // Nothing to show here: ask to go back. The screen manager carries the request out once
        // this activation has completed.
        dispatchEventWith(GameEvent::GAME_EVENT, true,
                          platform::Value::object({{GameEvent::TYPE_KEY, ScreenNavID::CHANGE_SCREEN},
                                                   {ScreenNavID::SCREEN_KEY, ScreenNavID::SCREEN_PREVIOUS}}));
        return nullptr;
    }
    // Both signals are connected before setState hands the level over, so that nothing the level
    // reports from then on goes unheard.
    if (auto* s = _level->onStateInitialized_Sig()) {
        _initializedConnection = s->add([this] { onStateReadySignalReceived(); });
    }
    if (auto* s = _level->onGameEvent_Sig()) {
        _gameEventConnection = s->add([this](const std::string& id, bool bubbles, const platform::Value& p) {
            processGameEvent(id, bubbles, p);
        });
    }
    preInitializeLevel(params);
    if (auto* engine = platform::Engine::instance()) {
        engine->setState(_level);
    }
    return &_onActivationComplete_Sig;
}

// Disconnects first, so it runs once per activation. onStateReady comes before the dispatch
// because the dispatch lets the manager show the screen and start the level, which by then must
// have its restart handlers and its first update.
void ALevelScreen::onStateReadySignalReceived() {
    _initializedConnection.disconnect();
    onStateReady();
    _onActivationComplete_Sig.dispatch();
}

void ALevelScreen::onStateReady() {
    if (!_level) {
        return;
    }
    if (auto* s = _level->onLevelRestart_Sig()) {
        _restartConnection = s->add([this] { restartLevel(); });
    }
    if (auto* s = _level->onLevelRestartLITE_Sig()) {
        _restartLiteConnection = s->add([this] { restartLevelLite(); });
    }
    auto* engine = platform::Engine::instance();
    // The state is set again only if something else has replaced the level since activateScreen.
    if (engine && engine->state() != _level) {
        engine->setState(_level);
    }
    _level->update(0.0);
}

void ALevelScreen::unsubscribeLevel() {
    _initializedConnection.disconnect();
    _gameEventConnection.disconnect();
    _restartConnection.disconnect();
    _restartLiteConnection.disconnect();
}

// Handlers go before the state is swapped, so events the outgoing level raises while it is
// replaced no longer reach this screen. _level itself keeps pointing to the old level until the
// next activation assigns a new one.
void ALevelScreen::deactivateScreen() {
    Screen::deactivateScreen();
    if (_level) {
        unsubscribeLevel();
        if (auto* engine = platform::Engine::instance()) {
            engine->setState(std::make_shared<platform::State>());
        }
    }
}

// The manager calls this once the new screen has been drawn into the transition's texture: level
// and play are held back while only the textures are animated.
void ALevelScreen::onTransitionStart() {
    if (_level) {
        _level->setVisible(false);
    }
    if (auto* engine = platform::Engine::instance()) {
        engine->setPlaying(false);
    }
    Screen::onTransitionStart();
}

void ALevelScreen::onScreenReady() {
    if (_level) {
        _level->setVisible(true);
        _level->startLevel();
    }
    Screen::onScreenReady();
}

void ALevelScreen::showScreen() {
    Screen::showScreen();
    if (_level) {
        _level->setVisible(true);
    }
}

void ALevelScreen::hideScreen() {
    Screen::hideScreen();
    if (_level) {
        _level->setVisible(false);
    }
}

// Remembers the playing flag even for a window that does not stop the simulation, because
// onWindowLeftSlot restores it either way. If play was already paused when the window came, the
// saved value is false and closing the window leaves it paused.
void ALevelScreen::onWindowTookSlot(ExternalWindow& window) {
    auto* engine = platform::Engine::instance();
    prevGamePlayingState = engine ? engine->playing() : true;
    if (engine && window.stopSimulation) {
        engine->setPlaying(false);
    }
}

void ALevelScreen::onWindowLeftSlot() {
    if (auto* engine = platform::Engine::instance()) {
        engine->setPlaying(prevGamePlayingState);
    }
}

void ALevelScreen::onExternalWindowWillOpen() {
    Screen::onExternalWindowWillOpen();
    if (_level) {
        _level->onExternalWindowWillOpen();
    }
}

void ALevelScreen::onExternalWindowWillClose() {
    if (_level) {
        _level->onExternalWindowWillClose();
    }
    Screen::onExternalWindowWillClose();
}

// Unlike the two notices before it, this one goes to the level alone and does not call the base.
void ALevelScreen::onExternalWindowClosed() {
    if (_level) {
        _level->onExternalWindowClosed();
    }
}

// An on-the-fly screen restarts by asking the manager to change to its own id, which
// changeScreenTo permits for such screens only. With activation parameters {"level": 3} the
// request carries level 3 plus the event type and this screen's id, so the new screen builds the
// same level. The manager disposes the old screen during that change, so nothing here may use it
// after the dispatch.
void ALevelScreen::restartLevel() {
    const auto& manager = Game::screenManager();
    if (manager && manager->isOnFlyScreen(screenID)) {
        // A copy: the activation parameters may be the object the manager keeps for "scr_prev".
        platform::Value params =
            activationParams.isObject() ? activationParams.clone() : platform::Value::object();
        params.set(GameEvent::TYPE_KEY, ScreenNavID::CHANGE_SCREEN);
        params.set(ScreenNavID::SCREEN_KEY, screenID);
        dispatchEventWith(GameEvent::GAME_EVENT, true, params);
        return;
    }
    // A persistent screen is never entered again while it is shown, so a full restart rebuilds the
    // level in place and starts it.
    if (!closeExternalWindow()) {
        return;
    }
    restartLevelLite();
    if (_level) {
        _level->startLevel();
    }
}

// Swaps in a new level without starting it. Deactivation has to come first: it empties the
// engine's state, which would otherwise throw out the new level.
void ALevelScreen::restartLevelLite() {
    deactivateScreen();
    activateScreen(activationParams);
}

// The old capture is dropped first and the members are set only after drawing has succeeded, so a
// false result leaves no capture at all. Without a level it still returns true, with a texture
// that was only cleared. Fractions of the stage size are cut off: 800.6 becomes 800.
bool ALevelScreen::createLevelScreenShot() {
    disposeLevelScreenShot();
    auto* s = targetStage();
    if (s == nullptr) {
        return false;
    }
    auto texture = platform::RenderTexture::create(static_cast<int>(s->stageWidth()),
                                                   static_cast<int>(s->stageHeight()), true);
    if (!texture) {
        return false;
    }
    try {
        texture->clear(0, 1.0);
        if (_level && _level->display()) {
            texture->draw(*_level->display());
        }
    } catch (const platform::Error&) {
        return false;
    }
    levelRenderTexture = texture;
    _levelScreenShot = std::make_shared<platform::Image>(texture);
    return true;
}

// The image leaves the display tree before its texture is disposed, so that nothing still on
// display draws from a disposed texture. Both pointers are reset, which makes a second call do
// nothing.
void ALevelScreen::disposeLevelScreenShot() {
    if (_levelScreenShot) {
        _levelScreenShot->removeFromParent(true);
        _levelScreenShot.reset();
    }
    if (levelRenderTexture) {
        levelRenderTexture->dispose();
        levelRenderTexture.reset();
    }
}

// The level's display is drawn separately from the screen, and first, so that the screen's own
// controls lie above it.
void ALevelScreen::renderToTexture(platform::RenderTexture& renderTexture) {
    renderTexture.clear(backgroundColor, 1.0);
    if (_level && _level->display()) {
        renderTexture.draw(*_level->display());
    }
    renderTexture.draw(*this);
}

// Repeats the base's chain instead of calling it, because the level has to come between the window
// and the screen. A false from any link ends the chain.
bool ALevelScreen::onMobileKeyPropagate(const platform::KeyInput& key) {
    if (const auto& w = openedExtWindow(); w && !w->onMobileKeyPropagate(key)) {
        return false;
    }
    if (_level && !_level->onMobileKeyPropagate(key)) {
        return false;
    }
    return onMobileKeyPressed(key);
}

void ALevelScreen::onMobileDeactivate() {
    Screen::onMobileDeactivate();
    if (_level) {
        _level->onMobileDeactivate();
    }
}

void ALevelScreen::onMobileActivate() {
    Screen::onMobileActivate();
    if (_level) {
        _level->onMobileActivate();
    }
}

// Leaves the engine's state alone: on a screen change the manager has called deactivateScreen
// before it disposes the screen. The base comes last, since it disposes the sprite underneath.
void ALevelScreen::dispose() {
    if (disposed()) {
        return;
    }
    disposeLevelScreenShot();
    unsubscribeLevel();
    _onActivationComplete_Sig.removeAll();
    activationParams = platform::Value();
    Screen::dispose();
}

} // namespace veske
