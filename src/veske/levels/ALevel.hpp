#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/framework/State.hpp"
#include "platform/physics/PhysVec2.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ILevelClock.hpp"
#include "veske/physics/FRIMPhysics.hpp"
#include "veske/window/AWindowOwner.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObject;
class Engine;
class Event;
} // namespace platform

namespace veske {

class ALevelScreen;
class SoundSpaceFixed;

// The base of every level (the match levels, the backdrop scenes): a state of the game-object
// framework that its host screen builds, starts and destroys. On top of the state it gives a level
//
// - a physics space (FRIMPhysics, with gravity GRAVITY), stepped once per update, and a sound space;
// - the game-event chain: button releases ("triggered") and "GAME_EVENT"s from inside the level go to
//   doGameAction; what it does not handle goes up to the host screen through onGameEvent_Sig;
// - modal windows over the level, one open at a time, the rest waiting first in first out; a window
//   that stops the simulation clears the engine's playing flag while it is open, and closing puts the
//   flag back to what it was when that window opened (before the next queued window opens, with no
//   frame in between);
// - a simulation speed scale (physics step = the default step x the scale) and a simulation clock
//   that grows by the scale on every update (ticks, not seconds);
// - its own animation clock (tweens, delayed calls, animations, particles), cleared with the level;
// - the per-frame achievement check, the key and activate/deactivate hooks, a grey look, a screenshot.
//
// startLevel (the host's call when the screen is shown) only sets the engine playing; it is not
// virtual, so that a level's own way of starting its match needs a name of its own (startMatch).
//
// After destroy() its four signals are gone (the getters answer nullptr).
class ALevel : public platform::State, public AWindowOwner, public ILevelClock {
public:
    static constexpr platform::PhysVec2 GRAVITY{0.0f, 300.0f};

    explicit ALevel(ALevelScreen* parentScreen = nullptr);
    ~ALevel() override;

    // The framework's initialisation, then the sound and physics spaces, the event listeners,
    // initializeLevel and onStateInitializationComplete.
    void initialize() override;
    // The objects' update (the physics steps first), the simulation clock, then the per-frame
    // achievement and objective checks.
    void update(double timeDelta) override;
    void destroy() override;

    // "PAUSE" flips play (not consumed); "RST_LVL" / "RST_LVL_LITE" close the window, whatever it
    // answers, and restart (consumed); "close_WND" closes the window (consumed); "ch_scr" closes it
    // and, when that worked, runs onLevelExit and goes on up (consumed when the window refused).
    virtual bool doGameAction(const std::string& id, const platform::Value& params = {});
    void processGameEvent(const std::string& id, bool bubbles = true,
                          const platform::Value& params = {}) override;

    void startLevel();

    // A negative scale is ignored.
    void setSimulationSpeed(double speedScale);
    double currentSimTimeScale() const { return _currentSimTimeScale; }
    double currentSimulationTime() const override { return _currentSimulationTime; }
    double defaultTimeStep() const { return _defaultTimeStep; }
    // Whole seconds since initialize.
    int timeRunning() const;
    std::int64_t gameStartTime() const { return _gameStartTime; }

    const std::shared_ptr<platform::Juggler>& juggler() const override { return _juggler; }
    const FRIMPhysicsPtr& physics() const { return _physics; }
    const std::shared_ptr<SoundSpaceFixed>& soundSpace() const { return _soundSpace; }
    platform::Engine* engine() const { return _engine; }

    bool gsFilter() const { return _gsFilter; }
    void setGsFilter(bool value);
    // The level drawn into a new bitmap of the stage's size times `scale`; an empty bitmap when there
    // is nothing to draw with.
    platform::Bitmap getLevelScreenShot(double scale = 1.0, double levelAlpha = 1.0,
                                        bool transparentBkg = true, std::uint32_t backgroundColor = 0,
                                        double backgroundAlpha = 1.0);

    bool visible() const;
    void setVisible(bool visible);

    // Window hooks; the host screen calls them for its own windows too.
    void onExternalWindowWillOpen() override {}
    void onExternalWindowWillClose() override {}
    void onExternalWindowClosed() override {}

    // Keys: false = consumed. The level's window first, then onMobileKeyPressed.
    virtual bool onMobileKeyPropagate(const platform::KeyInput& event);
    virtual bool onMobileKeyPressed(const platform::KeyInput& event);
    virtual void onMobileDeactivate() {}
    virtual void onMobileActivate() {}

    platform::Signal<>* onStateInitialized_Sig() { return _onStateInitialized_Sig.get(); }
    GameEventSignal* onGameEvent_Sig() { return _onGameEvent_Sig.get(); }
    platform::Signal<>* onLevelRestart_Sig() { return _onLevelRestart_Sig.get(); }
    platform::Signal<>* onLevelRestartLITE_Sig() { return _onLevelRestartLITE_Sig.get(); }

    ALevelScreen* parentScreen() const { return _parentScreen; }
    bool levelInitialized() const { return _levelInitialized; }
    // The colour the level last asked the display to clear with, if any.
    std::optional<std::uint32_t> clearColor() const { return _clearColor; }

protected:
    // The colour the display is cleared with while the level's screen is shown: it fills whatever
    // the level's pictures leave uncovered.
    void setClearColor(std::uint32_t rgb);
    // The level's physics space object; the base: "physics" with the default arguments (step 0.025).
    virtual FRIMPhysicsPtr createPhysicsInstance();
    // The level's world; the physics and sound spaces exist. The base calls buildLevel.
    virtual void initializeLevel();
    virtual void buildLevel() {}
    void onStateInitializationComplete();
    // Every change of the engine's playing flag.
    virtual void onPlayingChange(bool playing) { (void)playing; }
    void onLevelRestart();
    void onLevelRestartLITE();
    virtual void onLevelExit() {}
    virtual bool onBackKeyPressed() { return true; }
    virtual void onStageDeactivated() {}
    virtual void onStageActivated() {}

    std::unique_ptr<platform::View> createView() override;

    void onWindowTookSlot(ExternalWindow& window) override;
    void onWindowLeftSlot() override;

    FRIMPhysicsPtr _physics;

private:
    std::optional<std::uint32_t> _clearColor;
    void onBtnTriggered(platform::Event& event);
    void onDisplayGameEvent(platform::Event& event);
    void disconnectListeners();

    ALevelScreen* _parentScreen;
    platform::Engine* _engine;
    std::shared_ptr<SoundSpaceFixed> _soundSpace;
    std::shared_ptr<platform::Juggler> _juggler;
    std::unique_ptr<platform::Signal<>> _onStateInitialized_Sig;
    std::unique_ptr<GameEventSignal> _onGameEvent_Sig;
    std::unique_ptr<platform::Signal<>> _onLevelRestart_Sig;
    std::unique_ptr<platform::Signal<>> _onLevelRestartLITE_Sig;
    platform::ConnectionBag _listeners;
    bool _visible = true;
    bool prevGamePlayingState = true;
    bool _levelInitialized = false;
    bool _gsFilter = false;
    double _currentSimTimeScale = 1.0;
    double _currentSimulationTime = 0.0;
    double _defaultTimeStep = 0.0;
    std::int64_t _gameStartTime = 0;
};

using ALevelPtr = std::shared_ptr<ALevel>;

} // namespace veske
