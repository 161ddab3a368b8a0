#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/state/RunState.hpp"
#include "platform/value/Value.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/screen/Screen.hpp"
#include "veske/screen/WindowHolder.hpp"
#include "veske/screen/transitions/TransitionManager.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace veske {

class VeskEngine;

// Owns the screens of the game and the three layers on the stage where screens and windows appear:
// the screen layer, the window layer and the top layer (a WindowHolder), in that order. It keeps a
// registry of screens by id, changes the shown screen when asked (directly or by the game event
// "ch_scr"), remembers one step of history for "scr_prev" and waits for a screen that needs time
// to get ready.
//
// A request that arrives while a change is still under way (the target is being activated or its
// level is being built) is kept, the latest one only, and carried out as soon as the change has
// completed; during a transition requests are dropped.
class ScreenManager {
public:
    using ScreenFactory = std::function<ScreenPtr()>;
    using TopLayerFactory = std::function<std::shared_ptr<WindowHolder>()>;

    // Makes the top layer; set it before the manager is made to use a subclass.
    static std::shared_ptr<WindowHolder> defaultTopLayer();
    struct DefaultTopLayerFactory {
        static TopLayerFactory initial() { return &ScreenManager::defaultTopLayer; }
    };
    static constexpr platform::RunValue<TopLayerFactory, DefaultTopLayerFactory> topLayerFactory{};

    explicit ScreenManager(std::shared_ptr<platform::Stage> stage);
    virtual ~ScreenManager();
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    // Screens made anew on every change to them and disposed when left.
    void registerOnFlyScreen(const std::string& id, ScreenFactory factory);
    // Screens made once and kept; their unconsumed game events come to the manager.
    void registerPersistentScreen(const std::string& id, ScreenPtr screen);

    // "ch_scr" with params.screen changes the screen; every "ch_scr" is consumed.
    virtual bool doGameAction(const std::string& id, const platform::Value& params = {});
    void changeScreenTo(const std::string& id, const platform::Value& params = {});
    // Starts the activation of the target.
    void onEnterFrameUpdate();

    // The key chain: the top layer, then (unless a transition plays) the shown screen. False = consumed.
    bool onMobileKeyPressed(const platform::KeyInput& key);
    void onMobileDeactivate();
    void onMobileActivate();

    const ScreenPtr& activeScreen() const { return _activeScreen; }
    const std::optional<std::string>& activeScreenName() const { return _activeScreenName; }
    const std::optional<std::string>& previousScreenName() const { return _previousScreenName; }
    const platform::Value& previousScreenParams() const { return _previousScreenParams; }
    // True from a request that passed the guards until the target is shown.
    bool changing() const { return _changing; }
    bool transitioning() const { return _transitioning; }
    bool updateCallEnabled() const { return _updateCallEnabled; }
    GameEventSignal& onGameEvent_Sig() { return _onGameEvent_Sig; }
    TransitionManager& transitionManager() { return *_transitionManager; }
    const std::shared_ptr<WindowHolder>& topLayer() const { return _topLayer; }
    const std::shared_ptr<platform::Sprite>& windowLayer() const { return _windowLayer; }
    const std::shared_ptr<platform::Sprite>& screenLayer() const { return _screenLayer; }
    const std::shared_ptr<platform::Stage>& stage() const { return _stage; }
    ScreenPtr getScreen(const std::string& id) const;
    bool isOnFlyScreen(const std::string& id) const { return onFlyScreens.count(id) != 0; }

protected:
    void screenReadyToActivate();
    void screenTransitionComplete();

private:
    void processGameEvent(const std::string& id, bool bubbles, const platform::Value& params);
    void startTransition(const std::string& name);
    void finishChange();
    void toggleStatsOverlay();
    void disposeOnFlyScreen(const ScreenPtr& screen);

    VeskEngine* engine = nullptr;
    std::shared_ptr<platform::Stage> _stage;
    std::map<std::string, ScreenPtr> persistentScreens;
    std::map<std::string, ScreenFactory> onFlyScreens;
    ScreenPtr _newScreen;
    ScreenPtr _activeScreen;
    std::optional<std::string> newScreenName;
    std::optional<std::string> _activeScreenName;
    std::optional<std::string> _previousScreenName;
    platform::Value _previousScreenParams;
    platform::Value changeScreenParams;
    platform::Signal<>* activationSignal = nullptr;
    platform::Connection activationConnection;
    platform::Connection transitionConnection;
    GameEventSignal _onGameEvent_Sig;
    std::shared_ptr<TransitionManager> _transitionManager;
    bool _transitioning = false;
    bool _updateCallEnabled = false;
    bool _changing = false;
    struct Deferred {
        std::string id;
        platform::Value params;
    };
    std::optional<Deferred> _deferred;
    std::shared_ptr<platform::Sprite> _screenLayer;
    std::shared_ptr<platform::Sprite> _windowLayer;
    std::shared_ptr<WindowHolder> _topLayer;
};

} // namespace veske
