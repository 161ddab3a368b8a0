#pragma once

#include "game/assets/SoundAssets.hpp"
#include "game/debug/IMatchStateView.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/level/FrameRateProbe.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/level/controls/ControlButton.hpp"
#include "game/objects/Ball.hpp"
#include "game/objects/ILevel.hpp"
#include "game/objects/PlayerAI.hpp"
#include "game/objects/SpectatorAnimation.hpp"
#include "game/objects/VeskPlayer.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/OptionsWindow.hpp"
#include "platform/app/Timer.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/tween/DelayedCallHandle.hpp"
#include "veske/display/NumberDisplay.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/effects/Effect.hpp"
#include "veske/levels/ALevel.hpp"
#include "veske/objects/art/ArtFollower.hpp"
#include "veske/objects/interactive/Collectible.hpp"
#include "veske/objects/obstacles/IObstacle.hpp"
#include "veske/objects/rink/Branka.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {
class SimpleParticlesObject;
}

namespace rinkmash {

// The match: two characters, a puck and two goals on a side-view rink 770 points wide between the
// goals' outer edges, a 60-second clock, power-ups, the touch controls and the scoreboard that turns
// into the after-match panel. The cup match and the split-screen match derive from it and hook in
// at the protected operations.
//
// Three clocks: the physics runs on simulation time (0.05 x speed per update); the match clock, the
// spawn timer and the power-ups' timers run on the app's game time, which advances only with
// updates, and the first two also follow the engine's playing flag; the flow's delayed steps (goal
// pause, face-off) run on the level's flow clock, which advances with the level's updates. So all
// of them stand still while the game is paused and while the app is inactive.
class Level : public veske::ALevel, public ILevel, public IMatchStateView {
public:
    // The windows over the match send these; the ids are spelled by their senders.
    static constexpr const char* EXIT_MP_LEVEL = OptionsWindow::EXIT_MP;
    static constexpr const char* SHOW_CONTROLS_WND = ControlsWindow::SHOW_CONTROLS;
    static constexpr const char* SET_CTRL_LAYOUT_1 = ControlsWindow::LAYOUTS[0];
    static constexpr const char* SET_CTRL_LAYOUT_2 = ControlsWindow::LAYOUTS[1];
    static constexpr const char* SET_CTRL_LAYOUT_3 = ControlsWindow::LAYOUTS[2];
    static constexpr const char* SET_CTRL_LAYOUT_4 = ControlsWindow::LAYOUTS[3];
    static constexpr int R = 385;
    // Every sound played from the match's set-up on starts this far into its data.
    static constexpr int SOUND_START_OFFSET_MS = 30;
    static constexpr const char* CLICK_SOUND = SoundAssets::Button_Click;
    // Spots drawn for a new power-up before the tick gives up.
    static constexpr int MAX_SPAWN_DRAWS = 50;

    struct Options {
        // The level's size; the stage's (480 points high) when unset.
        std::optional<platform::Rectangle> requestedLvlSize;
        // Where the match clock, the spawn timer and the puck's timers run; the app's queue when unset.
        platform::TimerQueue* timerQueue = nullptr;
        // Fires once per frame the display shows, for the frame-rate probe. Unset: the app's drawn
        // frames in a window; under the headless manual clock, which stands for a display that
        // keeps up, every update.
        platform::Signal<>* shownFrames = nullptr;
    };

    Level(veske::ALevelScreen* parentScreen, LevelSettingsPtr levelSettings, std::string player1preset,
          std::string player2preset, Options options);
    Level(veske::ALevelScreen* parentScreen = nullptr, LevelSettingsPtr levelSettings = nullptr,
          std::string player1preset = "DEFAULT", std::string player2preset = "DEFAULT")
        : Level(parentScreen, std::move(levelSettings), std::move(player1preset), std::move(player2preset),
                Options()) {}
    ~Level() override;

    // ILevel.
    std::shared_ptr<Ball> ball() const override { return _ball; }
    // The fart cloud follows `emitter` while `state` is on.
    void setFartState(const veske::PositionHandle& emitter, bool state) override;
    std::shared_ptr<VeskPlayer> player_1() const override { return player1; }
    std::shared_ptr<VeskPlayer> player_2() const override { return player2; }
    int levelWidth() const override { return _width; }
    int levelHeight() const override { return _height; }
    int player_1Score() const override;
    int player_2Score() const override;
    int floorY() const override { return _floorY; }
    bool isCupMatch() const override { return _levelSettings && _levelSettings->isCupMatch; }
    platform::TimerQueue* timerQueue() const override { return _timerQueue; }

    const LevelSettingsPtr& levelSettings() const { return _levelSettings; }
    int centre() const { return _width / 2; }

    void update(double timeDelta) override;
    void destroy() override;
    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;
    // The back and menu keys pause play into the options window, or close the window that is open.
    bool onMobileKeyPressed(const platform::KeyInput& event) override;

    // The flow.
    void prepareNextSet();
    void resetGame();
    void startGame();
    void endRound();
    void onRestartMatch();
    // Shortcuts: one goal to that side at once (no goal pause), then the end of the match.
    void addP1Point();
    void addP2Point();
    bool isClose(const veske::Collectible& powerUp, int x, int y) const;
    void onPowerUpCollected(veske::Collectible& collectible, platform::GameObject* collector);

    bool matchEnded() const { return _matchEnded; }
    bool playingOverTime() const { return _playingOverTime; }
    int timeShown() const { return timeDisplay ? timeDisplay->number() : 0; }

    // What tools and tests read of the match: the clock shown and the score of each side.
    double matchClock() const override { return timeShown(); }
    int scoreLeft() const override { return player_1Score(); }
    int scoreRight() const override { return player_2Score(); }
    // How many times the match has ended in this level (restarts included).
    int matchesEnded() const { return _matchesEnded; }
    bool goalSensorsArmed() const { return _sensorsArmed; }
    // The frame-rate probe of this level; null when the stored average said to skip it.
    const FrameRateProbe* frameRateProbe() const { return fpsProbe.get(); }
    // Stops the probe's timer (its count goes on).
    void onDeactivated();
    // A fresh 5 s measurement when the probe has not completed yet.
    void onActivated();
    // Stops the probe's timer and, while the match runs with no window open, opens the options
    // window (which pauses play).
    void pause();
    const std::string& currentLayout() const { return _currentLayout; }

    platform::PhysVec2 ballResetPointMiddle;
    platform::PhysVec2 ballResetPoint2P1;
    platform::PhysVec2 ballResetPoint2P2;
    // Always one of the three above.
    const platform::PhysVec2* ballResetPoint = &ballResetPointMiddle;
    platform::PhysVec2 p1ResetPoint;
    platform::PhysVec2 p2ResetPoint;

    std::string player1preset, player2preset;
    std::shared_ptr<VeskPlayer> player1, player2;
    std::shared_ptr<veske::Branka> branka1, branka2;
    std::shared_ptr<PlayerAI> player1AI, player2AI;
    std::shared_ptr<AfterLevelWindow> afterLevelWindow;
    int afterLevelDefaultY = 0;
    std::shared_ptr<platform::Quad> barrier;
    std::unique_ptr<platform::Timer> matchTimer;
    veske::NumberDisplayPtr timeDisplay;
    platform::ImagePtr timerBkg;
    platform::Signal<int, int> onMatchEnded_Sig;
    int powerUpsIngame = 0;
    int maxPowerUps = 2;
    int powerUpSpawnRate = 5;
    std::vector<veske::Effect> allowedPowerUps;
    platform::Rectangle powerUpRect;
    std::unique_ptr<platform::Timer> powerUpTimer;
    std::shared_ptr<veske::Collectible> powerUp1, powerUp2;
    std::unique_ptr<ControlButton> leftBtn, rightBtn, jumpBtn, kickBtn;
    std::shared_ptr<SpectatorAnimation> spectatorAnim;
    std::shared_ptr<veske::Button> optionsBtn;
    std::vector<std::shared_ptr<veske::IObstacle>> obstacles;
    std::shared_ptr<veske::ArtFollower> tearsOverlay, tearsOverlay2;
    int startingCash = 0;
    // The screen-fixed layer over the rink (clock, barrier, options, controls, panel).
    std::shared_ptr<platform::DisplayObjectContainer> hud;
    // Uniform in [0, 1): the runtime's own random source (the power-up pick), replaceable in tests.
    std::function<double()> runtimeRandom;

protected:
    veske::FRIMPhysicsPtr createPhysicsInstance() override;
    void initializeLevel() override;
    // For derived levels: their own objects, after the panel exists and before it is shown.
    virtual void extendedInitialisation() {}
    // The match's own start, the last step of the set-up (the host's startLevel only sets play).
    virtual void startMatchLevel();
    virtual void startMatch();
    virtual void branka1Touched();
    virtual void branka2Touched();
    virtual void onMatchEnded();
    // A skip button's release: the match ends at once, won by one goal by the touch side (player 2).
    void onMatchSkipped(const std::string& btnID, const platform::Value& params);
    virtual void animateAfterLevelIn();
    void updateTimeDisplay();
    void onMatchTimeEnded();
    void onPowerUpTimer();
    void onPlayingChange(bool state) override;
    void onAnimComplete();
    // The probe's verdict: a slow display drops the runtime to 30 updates a second and doubles
    // the simulation speed; the average is kept for the run.
    void onFPSTimerComplete(double average);

    // The windows over the match: the open one closes first, then the new one opens.
    void replaceWindow(const veske::ExternalWindowPtr& window);
    // The options window: a cup match offers surrender, controls and help, every other match the exit.
    void openOptionsWindow(bool mp);
    void openControlsWindow(const platform::Value& params);
    void openAchievementsWindow();
    // Moves the main touch set to a layout ("layout_1" ... "layout_4"); other ids change nothing.
    void placeControls(const std::string& layout);

    LevelSettingsPtr _levelSettings;

private:
    // The set-up's steps, in the order initializeLevel runs them.
    void startCrowd();
    void preparePowerUps();
    void buildSky();
    void buildTitle();
    void buildStands();
    void buildRink();
    void buildGoals();
    void buildWalls();
    void buildClock();
    void buildPuck();
    void buildPuckTrail();
    void buildPlayers();
    void buildFartCloud();
    void buildTears();
    void setUpDrivers();
    void buildMatchTimer();
    void buildBarrier();
    void buildOptionsButton();
    void buildControls();
    void placeSavedLayout();
    void buildPanel();
    void buildFrameRateProbe();
    void armSensors();
    void disarmSensors();
    void showTears(const std::shared_ptr<VeskPlayer>& who, double firstX, double secondX);
    void hideTears();
    void setControlsActive(bool on);
    void killPowerUps();
    platform::DelayedCallHandle delayed(void (Level::*step)(), double seconds);
    void cancelDelayed();

    int _width = 854;
    int _height = 480;
    int _floorY = 390;
    platform::TimerQueue* _timerQueue;
    std::optional<platform::Rectangle> _requestedSize;
    std::shared_ptr<platform::Juggler> _flowClock;
    platform::DelayedCallHandle activeDelayedCall;
    platform::Connection _sensor1, _sensor2;
    platform::ConnectionBag _connections;
    std::shared_ptr<Ball> _ball;
    std::shared_ptr<veske::SimpleParticlesObject> _fartCloud;
    platform::Signal<>* _shownFrames;
    std::unique_ptr<FrameRateProbe> fpsProbe;
    platform::ScopedConnection _fpsFrames;
    std::string _currentLayout;
    bool _matchEnded = false;
    bool _playingOverTime = false;
    bool _sensorsArmed = false;
    int _matchesEnded = 0;
};

} // namespace rinkmash
