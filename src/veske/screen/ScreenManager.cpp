/*
 * Changes the shown screen in steps that may be spread over time. changeScreenTo finds the target
 * and either deactivates the old screen and goes on at once, or starts a transition and leaves the
 * next step to a later onEnterFrameUpdate. That activates the target, and screenReadyToActivate
 * follows directly or when the target's signal fires. It shows the screen, or animates between two
 * textures until screenTransitionComplete does so. Both routes end in finishChange, which carries
 * out a waiting request.
 */
#include "veske/screen/ScreenManager.hpp"

#include "platform/framework/Engine.hpp"
#include "platform/state/RunState.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"

namespace veske {

std::shared_ptr<WindowHolder> ScreenManager::defaultTopLayer() {
    return std::make_shared<WindowHolder>();
}

// Sizes are read from _stage, which is declared before _transitionManager and so already set; the
// parameter has been moved from by then. Without a stage the transition size is 0 by 0 and the
// layers stay without a parent.
ScreenManager::ScreenManager(std::shared_ptr<platform::Stage> stage)
    : engine(VeskEngine::instance()), _stage(std::move(stage)),
      _transitionManager(std::make_shared<TransitionManager>(_stage ? _stage->stageWidth() : 0.0,
                                                             _stage ? _stage->stageHeight() : 0.0)),
      _screenLayer(std::make_shared<platform::Sprite>()), _windowLayer(std::make_shared<platform::Sprite>()) {
    // An unset factory and one that returns null both end with the default layer, so _topLayer is
    // not null from here on.
    _topLayer = topLayerFactory ? topLayerFactory() : defaultTopLayer();
    if (!_topLayer) {
        _topLayer = defaultTopLayer();
    }
    _screenLayer->setName("screenLayer");
    _windowLayer->setName("windowLayer");
    _topLayer->setName("topLayer");
    if (_stage) {
        _stage->addChild(_screenLayer);
        _stage->addChild(_windowLayer);
        _stage->addChild(_topLayer);
    }
}

// Connections and the waiting request go first, so nothing can push a change forward during the
// teardown. On-the-fly screens are held only by _activeScreen and _newScreen, which point to the
// same screen after a finished change, hence the comparison. Persistent screens all lose their
// handler before the first one is disposed, so no event from a disposal comes back here.
ScreenManager::~ScreenManager() {
    activationConnection.disconnect();
    transitionConnection.disconnect();
    _deferred.reset();
    for (auto& [id, screen] : persistentScreens) {
        screen->onGameEvent_Sig.remove(this, &ScreenManager::processGameEvent);
    }
    if (_activeScreen && _activeScreenName && isOnFlyScreen(*_activeScreenName)) {
        disposeOnFlyScreen(_activeScreen);
    }
    if (_newScreen && _newScreen != _activeScreen && newScreenName && isOnFlyScreen(*newScreenName)) {
        disposeOnFlyScreen(_newScreen);
    }
    for (auto& [id, screen] : persistentScreens) {
        screen->dispose();
    }
    _topLayer->dispose();
    _screenLayer->removeFromParent(true);
    _windowLayer->removeFromParent(true);
    _topLayer->removeFromParent();
}

void ScreenManager::registerOnFlyScreen(const std::string& id, ScreenFactory factory) {
    onFlyScreens[id] = std::move(factory);
}

void ScreenManager::registerPersistentScreen(const std::string& id, ScreenPtr screen) {
    if (!screen) {
        return;
    }
    screen->onGameEvent_Sig.add(this, &ScreenManager::processGameEvent);
    screen->screenID = id;
    persistentScreens[id] = std::move(screen);
}

ScreenPtr ScreenManager::getScreen(const std::string& id) const {
    auto it = persistentScreens.find(id);
    return it == persistentScreens.end() ? nullptr : it->second;
}

// The manager's own action comes first. An event that does not bubble ends there; others go to the
// top layer and, if it does not consume them, out through _onGameEvent_Sig.
void ScreenManager::processGameEvent(const std::string& id, bool bubbles, const platform::Value& params) {
    if (doGameAction(id, params)) {
        return;
    }
    if (!bubbles) {
        return;
    }
    if (_topLayer->doGameAction(id, params)) {
        return;
    }
    _onGameEvent_Sig.dispatch(id, bubbles, params);
}

bool ScreenManager::doGameAction(const std::string& id, const platform::Value& params) {
    if (id != ScreenNavID::CHANGE_SCREEN) {
        return false;
    }
    if (params.isObject() && params.has(ScreenNavID::SCREEN_KEY)) {
        // The whole parameter object goes along, so extra keys such as "level" reach the target's
        // activateScreen.
        changeScreenTo(params.get(ScreenNavID::SCREEN_KEY).asString(), params);
    }
    return true;
}

void ScreenManager::changeScreenTo(const std::string& id, const platform::Value& params) {
    if (_transitioning) {
        return;
    }
    if (_changing) {
        // The target is still being activated: this request waits for it, latest one only.
        _deferred = Deferred{id, params};
        return;
    }
    // A persistent screen that is already shown is not entered again. An on-the-fly one is let
    // through, which is how a level screen restarts itself.
    if (_activeScreenName && id == *_activeScreenName && !isOnFlyScreen(id)) {
        return;
    }
    std::string target = id;
    platform::Value targetParams = params;
    // After going from A to B the previous name is A. "scr_prev" then leads to A and makes B the
    // previous one, so a second "scr_prev" returns to B. Before a second screen has been entered
    // there is no previous name and the request is ignored.
    if (id == ScreenNavID::SCREEN_PREVIOUS) {
        if (!_previousScreenName || _previousScreenName == _activeScreenName) {
            return;
        }
        target = *_previousScreenName;
        targetParams = _previousScreenParams;
    }
    ScreenPtr next;
    // An id registered in both ways counts as on-the-fly, since that registry is asked first.
    bool onFly = isOnFlyScreen(target);
    if (onFly) {
        next = onFlyScreens[target]();
    } else if (auto it = persistentScreens.find(target); it != persistentScreens.end()) {
        next = it->second;
    }
    // An unknown id or a factory that returned null ends here, before any state of the change is
    // touched.
    if (!next) {
        return;
    }
    newScreenName = target;
    _previousScreenName = _activeScreenName;
    _previousScreenParams = targetParams;
    _newScreen = next;
    if (onFly) {
        _newScreen->onGameEvent_Sig.add(this, &ScreenManager::processGameEvent);
        _newScreen->screenID = target;
    }
    changeScreenParams = targetParams;
    // Set before the old screen is deactivated and the new one activated, so that a request raised
    // by either waits instead of starting a change inside this one.
    _changing = true;
    if (_activeScreen) {
        auto name = _transitionManager->getScreen2ScreenTransition(*_activeScreenName, *newScreenName);
        const TransitionPreset* preset = name ? _transitionManager->getTransitionPreset(*name) : nullptr;
        if (preset && preset->transition) {
            startTransition(*name);
            return;
        }
        // Must precede the target's activation: a level screen empties the engine's state when it
        // is deactivated, which would remove a level the target had just set.
        _activeScreen->deactivateScreen();
    }
    onEnterFrameUpdate();
}

// Call this only while updateCallEnabled() is true. _newScreen keeps pointing to the last target
// after a change, so a stray call would activate that screen again with empty parameters.
void ScreenManager::onEnterFrameUpdate() {
    _updateCallEnabled = false;
    if (!_newScreen) {
        return;
    }
    platform::Value params = changeScreenParams;
    changeScreenParams = platform::Value();
    platform::Signal<>* signal = _newScreen->activateScreen(params);
    if (signal != nullptr) {
        activationSignal = signal;
        activationConnection = signal->add([this] { screenReadyToActivate(); });
    } else {
        screenReadyToActivate();
    }
}

void ScreenManager::screenReadyToActivate() {
    // The connection serves one activation. A level screen fires the same signal again when it
    // rebuilds its level in place, and that must not run the change a second time.
    if (activationSignal != nullptr) {
        activationConnection.disconnect();
        activationSignal = nullptr;
    }
    if (_transitioning && _activeScreen) {
        // The new screen joins the layer only while it is drawn into the second texture, then is
        // hidden and taken out until the animation ends. The completion handler is connected
        // before the animation starts, so the end cannot be missed.
        _screenLayer->addChild(_newScreen);
        _newScreen->onTransitionRender();
        _transitionManager->renderToSecondTexture(*_newScreen);
        _newScreen->onTransitionStart();
        _screenLayer->removeChild(_newScreen);
        transitionConnection =
            _transitionManager->onTransitionComplete_Sig().add([this] { screenTransitionComplete(); });
        _transitionManager->startAnimation();
        return;
    }
    ScreenPtr shown = _newScreen;
    _screenLayer->addChild(shown);
    shown->showScreen();
    toggleStatsOverlay();
    // A factory may return the very screen that is shown; without this comparison it would be
    // removed and disposed right after being shown. _activeScreenName still names the old screen
    // here, which the on-the-fly check relies on.
    if (_activeScreen && _activeScreen != shown) {
        _screenLayer->removeChild(_activeScreen);
        _activeScreen->hideScreen();
        if (_activeScreenName && isOnFlyScreen(*_activeScreenName)) {
            disposeOnFlyScreen(_activeScreen);
        }
    }
    shown->onScreenReady();
    _activeScreenName = newScreenName;
    _activeScreen = shown;
    finishChange();
}

// The old screen is drawn into the first texture before it is deactivated, because a level screen
// gives up its level then. _activeScreen stays set even after a disposal, since
// screenReadyToActivate tests it to choose the transition route. Opening windows on the top layer
// stays paused until screenTransitionComplete.
void ScreenManager::startTransition(const std::string& name) {
    _updateCallEnabled = true;
    _transitioning = true;
    _topLayer->setWindowOpeningPaused(true);
    _transitionManager->setTransition(name);
    _transitionManager->resetAnimation();
    _transitionManager->renderToFirstTexture(*_activeScreen);
    _screenLayer->addChild(_transitionManager);
    _screenLayer->removeChild(_activeScreen);
    _activeScreen->deactivateScreen();
    _activeScreen->hideScreen();
    if (_activeScreenName && isOnFlyScreen(*_activeScreenName)) {
        disposeOnFlyScreen(_activeScreen);
    }
    toggleStatsOverlay();
}

void ScreenManager::screenTransitionComplete() {
    transitionConnection.disconnect();
    _screenLayer->addChild(_newScreen);
    _newScreen->showScreen();
    toggleStatsOverlay();
    _screenLayer->removeChild(_transitionManager);
    _newScreen->onScreenReady();
    _activeScreenName = newScreenName;
    _activeScreen = _newScreen;
    // Must be cleared before finishChange, because changeScreenTo drops every request while it is
    // true.
    _transitioning = false;
    _topLayer->setWindowOpeningPaused(false);
    finishChange();
}

// The flag falls first, or changeScreenTo would only store the request again. The request is moved
// out and the slot emptied beforehand, because the change it starts may fill the slot anew. If C
// and then D were asked for while B was activating, only D follows.
void ScreenManager::finishChange() {
    _changing = false;
    if (_deferred) {
        Deferred d = std::move(*_deferred);
        _deferred.reset();
        changeScreenTo(d.id, d.params);
    }
}

void ScreenManager::toggleStatsOverlay() {
    // The overlay is drawn after the tree, so it lies above every screen anyway; this keeps its
    // measurements fresh for the new screen.
    if (_stage && _stage->statsShown()) {
        _stage->showStats(false);
        _stage->showStats(true);
    }
}

// The handler goes first, so events raised during the disposal do not reach the manager.
void ScreenManager::disposeOnFlyScreen(const ScreenPtr& screen) {
    screen->onGameEvent_Sig.remove(this, &ScreenManager::processGameEvent);
    screen->dispose();
}

// During a transition a key the top layer let through is swallowed, since neither screen is ready
// for it. With no screen shown yet it is reported as not consumed.
bool ScreenManager::onMobileKeyPressed(const platform::KeyInput& key) {
    if (!_topLayer->onMobileKeyPropagate(key)) {
        return false;
    }
    if (_transitioning) {
        return false;
    }
    if (_activeScreen) {
        return _activeScreen->onMobileKeyPropagate(key);
    }
    return true;
}

void ScreenManager::onMobileDeactivate() {
    _topLayer->onMobileDeactivate();
    // During a transition _activeScreen is still the old screen, already deactivated and perhaps
    // disposed, so only the top layer is told.
    if (!_transitioning && _activeScreen) {
        _activeScreen->onMobileDeactivate();
    }
}

void ScreenManager::onMobileActivate() {
    _topLayer->onMobileActivate();
    if (!_transitioning && _activeScreen) {
        _activeScreen->onMobileActivate();
    }
}

} // namespace veske
