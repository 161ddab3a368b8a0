#pragma once

#include "platform/app/Input.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/state/RunState.hpp"
#include "platform/value/Value.hpp"
#include "veske/events/IEngineSettings.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class App;
class InputController;
class Renderer;
class SoundBackend;
class SoundManager;
class Stage;
} // namespace platform

namespace baseutils {
class DataStorage;
class LoadDisplay;
class LocaleManager;
} // namespace baseutils

namespace veske {

class AAssets;
class PicturePrefetch;
class IAchievement;
class ScreenManager;

// The engine base class: what is the same for every game built on the engine.
//
// - The start-up chain, each step begun by the end of the one before and run once: added to the app
//   (the GPU display is set up) -> display ready (screen manager, loading bar) -> assets loading
//   (bar 0-50 %) -> language files (50-75 %) -> game initialisation (75-100 %) -> running. The
//   app's activate, deactivate, exiting and key-down events are heard from the end of the
//   initialisation on.
// - The saved settings (sound state, graphics preset, chosen language) with their change signals,
//   and the mapping of the sound state onto the sound groups "SFX", "UI" and "BGM".
// - The order of work in each frame: the early-frame signal, the framework's update of the current
//   state, then a screen activation that a transition deferred to this frame.
//
// The game's subclass fills the chain's hooks (loadAssets, initializeGame, showAchievement ...).
class VeskEngine : public platform::Engine, public IEngineSettings {
public:
    static constexpr const char* SOUND_STATE = "soundState";
    static constexpr const char* GRAPHICS_PRESET = "graphicsPreset";
    static constexpr const char* LOCALE_PRESET = "locale";
    static constexpr const char* VESKE_VERSION = "0.1.20.23";

    enum class ViewportMode { Letterbox, FullScreen };
    enum class StartupPhase {
        Constructed,
        AddedToStage,
        DisplayReady,
        LoadingAssets,
        LoadingLocales,
        InitializingGame,
        Running,
    };

    explicit VeskEngine(double baseWidth = 720, double baseHeight = 480, std::vector<double> assetSizes = {});
    ~VeskEngine() override;

    // The running engine: the framework's one engine instance, when it is a VeskEngine.
    static VeskEngine* instance() { return dynamic_cast<VeskEngine*>(platform::Engine::instance()); }

    // The engine joins the app (the runtime's "added to the stage"): the GPU display is set up on the
    // app's window and the chain starts. nativeStage is the runtime's own stage, drawn above the GPU
    // display, where the loading bar goes (may be none).
    void addToApp(platform::App& app, std::shared_ptr<platform::Stage> nativeStage = nullptr);
    // Before addToApp: the renderer to draw with, where one exists already (the preloader's, with the
    // pictures it put on the device), and pictures started ahead that the asset registry takes.
    void adoptRenderer(std::unique_ptr<platform::Renderer> renderer);
    void setPicturePrefetch(std::shared_ptr<PicturePrefetch> prefetch) { _prefetch = std::move(prefetch); }

    // The report callback of the uncaught-error hook; true lets the runtime's own handling go on.
    virtual bool uncaughtErrorReport(int errorID, const std::string& message, const std::string& name,
                                     const std::string& stackTrace);

    // The progress receiver of the asset loader: the bar shows ratio / 2; at 1 the languages load.
    virtual void loadProgress(double ratio);
    virtual void loadDisplayUpdateOnInit(double ratio);
    virtual void loadDisplayDispose();

    std::string graphicSettings() const override;
    void setGraphicSettings(const std::string& preset) override;
    int soundControlState() const override;
    void setSoundControlState(int state) override;
    // Silences everything without touching the saved sound state, and gives back the saved state
    // when lifted (a rewarded video plays muted; a kill meanwhile must not leave the game muted).
    void setSoundMuteOverride(bool muted);
    bool soundMuteOverride() const { return _soundMuteOverride; }
    // What the sound groups follow: 2 while the override is on, else the saved state.
    int effectiveSoundState() const { return _soundMuteOverride ? 2 : soundControlState(); }
    std::string getLocale() const;
    // False when there is no language manager yet or the id is not loaded.
    bool setLocale(const std::string& localeID);

    // Registers the asset registry's sounds with the sound manager, each in its group.
    virtual void registerSounds();
    // The last receiver of a game event that nothing below consumed: does nothing.
    virtual void doGameAction(const std::string& gameEvent, const platform::Value& params = {});
    // The unlock pop-up of an achievement.
    virtual void showAchievement(const std::shared_ptr<IAchievement>& ach);

    // One frame of the loop.
    virtual void handleEnterFrame(double timeDelta);

    // The listener of the app's key-down events: hands the key to the screen manager's chain
    // (its top layer, the shown screen, its window and its level).
    virtual void onMobileKeyPropagate(const platform::KeyInput& key);
    // Search and menu: nothing; home and back: onMobileAppExit. Nothing in the engine calls it.
    virtual void onMobileKeyPressed(const platform::KeyInput& key);
    virtual void onMobileAppExit() {}
    virtual void onMobileDeactivate();
    virtual void onMobileActivate();

    bool mobileActive() const { return _mobileActive; }
    const std::shared_ptr<ScreenManager>& screenManager() const { return _screenManager; }
    const std::shared_ptr<AAssets>& assets() const { return _assets; }
    const std::shared_ptr<baseutils::LocaleManager>& localeManager() const { return _localeManager; }
    baseutils::DataStorage& utilsData() const override { return *_utilsData; }
    baseutils::DataStorage& savedData() const { return *_savedData; }
    platform::Signal<int>& onSoundStateChanged_Sig() override { return _onSoundStateChanged_Sig; }
    platform::Signal<const std::string&>& onGraphicSettingsChanged_Sig() override {
        return _onGraphicSettingsChanged_Sig;
    }
    platform::Signal<const std::string&>& onLocaleChanged_Sig() { return _onLocaleChanged_Sig; }
    platform::Signal<>& onEarlyEnterFrame_Sig() { return _onEarlyEnterFrame_Sig; }

    StartupPhase startupPhase() const { return _phase; }
    // Every value the loading bar was given, in order (the bar itself is gone after start-up).
    const std::vector<double>& loadProgressHistory() const { return _loadProgressHistory; }
    // The GPU display: its stage in points, the scale factor chosen from the asset sizes.
    const std::shared_ptr<platform::Stage>& stage() const override { return _stage; }
    const std::shared_ptr<platform::Stage>& nativeStage() const { return _nativeStage; }
    double scaleFactor() const { return _scaleFactor; }
    platform::Renderer* renderer() const { return _renderer.get(); }
    platform::App* app() const { return _app; }
    // The framework engine's own sound manager and input controller (one of each per run).
    platform::SoundManager* soundManager() { return &sound(); }
    platform::InputController* inputController() { return &input(); }
    // Makes the sound back end of the next engine (tests: the silent one); the device's when empty.
    using SoundBackendFactory = std::function<std::unique_ptr<platform::SoundBackend>()>;
    static constexpr platform::RunValue<SoundBackendFactory, struct VeskEngineSoundBackendFactory>
        soundBackendFactory{};
    bool displayStarted() const { return _displayStarted; }
    const std::shared_ptr<baseutils::LoadDisplay>& loadDisplay() const { return _loadDisplay; }

    // The scale factor for a screen size: the asset size nearest to the ratio of screen to base.
    // Pictures come at this size and are drawn scaled to the content scale.
    static double pickScaleFactor(double screenWidth, double screenHeight, double baseWidth,
                                  double baseHeight, const std::vector<double>& assetSizes);
    // Screen pixels per stage point: the largest scale at which the whole base size fits.
    static double contentScaleFor(double screenWidth, double screenHeight, double baseWidth,
                                  double baseHeight);
    // The stage as large as it fits into the output, centred, bars on whole pixels.
    static platform::Rectangle letterbox(double outputWidth, double outputHeight, double stageWidth,
                                         double stageHeight);

    std::string GAME_VERSION = "0.0.0.0";
    std::string localeBundleName = "locale";

protected:
    // Chain hooks, in order.
    virtual void handleAddedToStage();
    virtual void handleDisplayReady();
    virtual void loadAssets();
    virtual void loadLocales();
    // The keys the game reads from the language files; a file that lacks some is reported.
    virtual std::vector<std::string> expectedLocaleKeys() const { return {}; }
    virtual void onLocalesLoaded(bool success);
    virtual void initializeGame();
    virtual void handleStageDeactivated();
    virtual void handleStageActivated();
    void handlePlayingChange(bool value) override;

    // Draws the GPU display and, above it, the runtime's own stage.
    void renderFrame();
    void updateViewport();
    void setAssets(std::shared_ptr<AAssets> assets);
    // Disposes the screens and drops the screen manager (the main class's teardown, before the
    // services the screens use go).
    void releaseScreens();

    double baseWidth;
    double baseHeight;
    std::vector<double> assetSizes;
    ViewportMode viewportMode = ViewportMode::Letterbox;
    // Full screen: the stage is never narrower than this (points), however square the screen is;
    // it grows taller instead. 0: the base width.
    double minimumStageWidth = 0;
    bool displaySetUpForMobile = false;
    std::optional<platform::Rectangle> forcedDimensions;
    bool multitouchEnabled = false;
    double savedFps = 60;
    int loadedAssetsCounter = 0;
    int loadedAssetsMaxVal = 0;

private:
    void applySoundState(int state);
    void applySoundGroups(int state);
    void flushSettings();
    void onBundleLoaded(const std::string& locale);
    void setBar(double ratio);
    void setBarText(const std::string& text);
    void attachRunningListeners();

    bool _soundMuteOverride = false;
    std::shared_ptr<ScreenManager> _screenManager;
    std::shared_ptr<baseutils::LocaleManager> _localeManager;
    platform::Signal<const std::string&> _onLocaleChanged_Sig;
    platform::Signal<int> _onSoundStateChanged_Sig;
    platform::Signal<const std::string&> _onGraphicSettingsChanged_Sig;
    std::unique_ptr<baseutils::DataStorage> _savedData;
    std::unique_ptr<baseutils::DataStorage> _utilsData;
    std::shared_ptr<baseutils::LoadDisplay> _loadDisplay;
    std::shared_ptr<AAssets> _assets;
    platform::Signal<> _onEarlyEnterFrame_Sig;
    bool _mobileActive = true;
    StartupPhase _phase = StartupPhase::Constructed;
    std::vector<double> _loadProgressHistory;

    platform::App* _app = nullptr;
    std::shared_ptr<platform::Stage> _stage;
    std::shared_ptr<platform::Stage> _nativeStage;
    std::unique_ptr<platform::Renderer> _renderer;
    std::shared_ptr<PicturePrefetch> _prefetch;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    double _scaleFactor = 1.0;
    // The full-screen stage's size, chosen from the screen at the start and kept.
    bool _stageSizeChosen = false;
    double _chosenStageWidth = 0;
    double _chosenStageHeight = 0;
    bool _displayStarted = false;
    platform::ConnectionBag _appConnections;
    platform::Connection _bundleConnection;
};

} // namespace veske
