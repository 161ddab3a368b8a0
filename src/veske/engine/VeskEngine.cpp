/*
 * Takes the application from an empty window to a running game, then drives its frames. Start-up
 * moves through _phase in one direction: addToApp builds the display, a posted call makes the
 * screens and the load display, assets and languages follow, and initializeGame leads to Running.
 * Each step checks the phase it expects, so late or doubled reports are ignored. From then on the
 * app's signals drive handleEnterFrame, renderFrame and the activation handlers. Sound, graphics
 * and language choices live in _savedData and are saved as they change.
 */
#include "veske/engine/VeskEngine.hpp"

#include "platform/state/RunState.hpp"
#include "veske/events/GraphicSettings.hpp"

#include "veske/particles/SimpleParticleSystem.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "baseutils/display/LoadDisplay.hpp"
#include "baseutils/locale/LocaleManagerForMobile.hpp"
#include "baseutils/locale/LocaleUtil.hpp"
#include "baseutils/logger/Logger.hpp"
#include "baseutils/utils/UncaughtExceptionHandler.hpp"
#include "platform/app/App.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/SystemLanguages.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"
#include "platform/input/InputController.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/achievement/DefaultAchmntPopUp.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/unlockables/IAchievement.hpp"
#include "veske/upgrades/properties/PropUpgradeImage.hpp"

#include <algorithm>
#include <cmath>

namespace veske {

namespace {
// The states are 0 for everything on, 1 for music muted, 2 for music and effects muted, as
// applySoundGroups reads them.
bool validSoundState(int state) {
    return state >= 0 && state <= 2;
}
} // namespace

VeskEngine::VeskEngine(double baseWidth_, double baseHeight_, std::vector<double> assetSizes_)
    : baseWidth(baseWidth_), baseHeight(baseHeight_), assetSizes(std::move(assetSizes_)) {
    // Every uncaught error of the loop reaches this engine's report.
    baseutils::UncaughtExceptionHandler::init();
    // The callback holds a bare `this`, so the destructor replaces it with an empty one.
    baseutils::UncaughtExceptionHandler::registerReportCallback(
        [this](int errorID, const std::string& message, const std::string& name,
               const std::string& stackTrace) {
            return uncaughtErrorReport(errorID, message, name, stackTrace);
        });
    // Keeps at least one size in the list, so that a scale factor can be picked from it.
    if (assetSizes.empty()) {
        assetSizes = {1.0};
    }
    // Image upgrades take their pictures from the asset registry (none until it has loaded).
    PropUpgradeImage::setImageSource(
        [](const std::string& atlasName, const std::string& textureName) -> std::shared_ptr<void> {
            const auto atlas = AAssets::getAtlas(atlasName);
            auto texture = atlas ? atlas->getTexture(textureName) : nullptr;
            return texture ? std::make_shared<platform::Image>(std::move(texture)) : nullptr;
        });
    // A factory, when set, takes the place of the default sound backend.
    auto backend = soundBackendFactory ? soundBackendFactory() : platform::SoundManager::openDefaultBackend();
    // The framework engine updates its input controller at the start of every frame.
    setSound(std::make_unique<platform::SoundManager>(std::move(backend)));
    veske::SimpleParticleSystem::setDefaultGraphicSettings(veske::GraphicSettingsSource::of(*this));

    _savedData = std::make_unique<baseutils::DataStorage>("__engine");
    // The defaults come before the first reads below, which rely on a value being there.
    _savedData->addDefaultValue(SOUND_STATE, 0);
    _savedData->addDefaultValue(GRAPHICS_PRESET, "high");
    _savedData->addDefaultValue(LOCALE_PRESET, "default");
    // Looks at the stored value itself, not the default, so only a preset that was really saved
    // and is unknown gets reset.
    if (std::optional<platform::Value> preset = _savedData->storedValue(GRAPHICS_PRESET);
        preset && preset->isString() && !GraphicSettings::isPreset(preset->asString())) {
        _savedData->resetDamaged(GRAPHICS_PRESET, "\"" + preset->asString() + "\" is no graphics preset");
    }
    _utilsData = std::make_unique<baseutils::DataStorage>("__ve_utils");
    // The music is not registered yet: only the groups change.
    applySoundState(soundControlState());
}

// First cuts every path by which others could call back into this engine, then releases what it
// built. The display goes from the inside out: screens, state, stage, assets, and last the
// renderer.
VeskEngine::~VeskEngine() {
    veske::SimpleParticleSystem::setDefaultGraphicSettings({});
    PropUpgradeImage::setImageSource(nullptr);
    _appConnections.clear();
    _bundleConnection.disconnect();
    // Calls already posted to the main queue hold a weak reference to this token and do nothing
    // once it has gone.
    _alive.reset();
    baseutils::UncaughtExceptionHandler::registerReportCallback({});
    if (_loadDisplay) {
        _loadDisplay->removeFromParent();
        _loadDisplay.reset();
    }
    // Compared first, so that a manager another owner has put into Game is left there.
    if (Game::screenManager() == _screenManager) {
        Game::setScreenManager(nullptr);
    }
    _screenManager.reset();
    if (Game::localeManager() == _localeManager) {
        Game::setLocales(nullptr);
    }
    _localeManager.reset();
    // The current state goes before the display it draws into.
    setState(nullptr);
    update(0.0);
    _stage.reset();
    _assets.reset();
    _renderer.reset();
}

// Picks the asset size nearest to the scale at which the base fits the screen. Base 320 x 480 on a
// 750 x 1334 screen gives min(2.34, 2.78) = 2.34, so of the sizes 1, 2 and 3 it picks 2. A ratio
// of 1.5 lies as near to 1 as to 2, and 2 wins. Without sizes or with an empty base the answer is
// 1.
double VeskEngine::pickScaleFactor(double screenWidth, double screenHeight, double baseW, double baseH,
                                   const std::vector<double>& sizes) {
    if (sizes.empty() || baseW <= 0 || baseH <= 0) {
        return 1.0;
    }
    double ratio = std::min(screenWidth / baseW, screenHeight / baseH);
    double best = sizes.front();
    for (double s : sizes) {
        // The nearest size; of two as near, the larger (sharper) one.
        if (std::abs(s - ratio) < std::abs(best - ratio) ||
            (std::abs(s - ratio) == std::abs(best - ratio) && s > best)) {
            best = s;
        }
    }
    return best;
}

// Works once; a second call is ignored. The app is only borrowed and must outlive its use here,
// while the native stage is shared.
void VeskEngine::addToApp(platform::App& app, std::shared_ptr<platform::Stage> nativeStage) {
    if (_phase != StartupPhase::Constructed) {
        return;
    }
    _app = &app;
    _nativeStage = std::move(nativeStage);
    handleAddedToStage();
}

void VeskEngine::handleAddedToStage() {
    // Both conditions must hold, so the display is built a single time and only with an app to
    // build it on.
    if (_phase != StartupPhase::Constructed || _app == nullptr) {
        return;
    }
    _phase = StartupPhase::AddedToStage;
    platform::App& app = *_app;
    // The GPU display: a stage in points over the whole window or the letterbox, at the scale
    // factor chosen from the asset sizes.
    _scaleFactor = pickScaleFactor(app.stageWidth(), app.stageHeight(), baseWidth, baseHeight, assetSizes);
    // A renderer given through adoptRenderer before this point is kept instead of a new one.
    if (_renderer) {
        // adopted: what it holds on the device stays there
    } else if (app.sdlRenderer() != nullptr) {
        _renderer = std::make_unique<platform::SdlRenderer>(app.sdlRenderer());
    } else {
        // Without an SDL renderer the engine still runs its whole start-up and its frames, with
        // the null renderer in its place.
        _renderer = std::make_unique<platform::NullRenderer>(app.stageWidth(), app.stageHeight());
    }
    _stage = platform::Stage::create(baseWidth, baseHeight);
    _stage->setMultitouchEnabled(multitouchEnabled);
    // Needs the stage and the scale factor, so it comes after both.
    updateViewport();
    _displayStarted = true;

    // The listeners capture `this`, so their connections are gathered in _appConnections, which
    // the destructor clears.
    _appConnections += app.onFrame.add([this](double dt) { handleEnterFrame(dt); });
    _appConnections += app.onRender.add([this] { renderFrame(); });
    _appConnections += app.onTouch.add([this](const platform::TouchInput& t) {
        // Touches are dropped while the display is stopped, as its picture is not being drawn
        // either.
        if (_stage && _displayStarted) {
            _stage->processTouch(t);
        }
    });
    _appConnections += app.onResize.add([this](int, int) { updateViewport(); });
    // The desktop keeps its key bindings: the keyboard is the only way to hold two controls at once.
    _appConnections += app.addKeyDownListener(
        [this](const platform::KeyInput& k) {
            // Repeats of a held key are skipped, so one long press counts as one key-down.
            if (!k.repeat) {
                input().keyboard().keyDown(k.sdlKey);
            }
        },
        -100);
    _appConnections +=
        app.onKeyUp.add([this](const platform::KeyInput& k) { input().keyboard().keyUp(k.sdlKey); });

    // The display is ready on the next turn of the loop.
    std::weak_ptr<int> alive = _alive;
    // The engine may be destroyed before the queue runs, hence the weak token checked ahead of any
    // use of `this`.
    platform::MainQueue::post([this, alive] {
        if (!alive.expired()) {
            handleDisplayReady();
        }
    });
}

// The largest scale at which the whole base fits both ways; an empty size on either side gives 1,
// which keeps the later divisions by the scale valid.
double VeskEngine::contentScaleFor(double screenWidth, double screenHeight, double baseW, double baseH) {
    if (baseW <= 0 || baseH <= 0 || screenWidth <= 0 || screenHeight <= 0) {
        return 1.0;
    }
    return std::min(screenWidth / baseW, screenHeight / baseH);
}

// Centres the stage in the output at the largest size that fits. A 1024 x 768 stage in 1920 x 1080
// gets fit = min(1.875, 1.40625), so it is 1440 x 1080 with x = (1920 - 1440) / 2 = 240 and y = 0.
platform::Rectangle VeskEngine::letterbox(double outputW, double outputH, double stageW, double stageH) {
    // A stage without an area has no shape to keep and takes the whole output.
    if (stageW <= 0 || stageH <= 0) {
        return {0, 0, outputW, outputH};
    }
    const double fit = std::min(outputW / stageW, outputH / stageH);
    const double w = stageW * fit;
    const double h = stageH * fit;
    // The bars on whole pixels; the side that fills the output exactly keeps its size.
    return {std::floor((outputW - w) / 2), std::floor((outputH - h) / 2), w, h};
}

// Sets the view port in output units and the stage size in points, by one of three rules: forced
// dimensions, full screen, or a letterbox around the base size. Runs at start-up and again on
// every resize.
void VeskEngine::updateViewport() {
    if (!_stage || _app == nullptr) {
        return;
    }
    double w = _app->stageWidth();
    double h = _app->stageHeight();
    platform::Rectangle viewPort;
    double stageW = baseWidth;
    double stageH = baseHeight;
    if (forcedDimensions) {
        viewPort = {0, 0, forcedDimensions->width, forcedDimensions->height};
        // Forced dimensions are output units, so dividing by the scale factor gives points: 960 at
        // factor 2 is a stage 480 wide.
        stageW = forcedDimensions->width / _scaleFactor;
        stageH = forcedDimensions->height / _scaleFactor;
    } else if (displaySetUpForMobile || viewportMode == ViewportMode::FullScreen) {
        if (!_stageSizeChosen) {
            // The screen's own shape: the base size as large as it fits, the stage extended in the
            // longer direction, so the whole screen is stage.
            double scale = contentScaleFor(w, h, baseWidth, baseHeight);
            // A smaller scale means more points across. Base 480 x 320 on a 1200 x 640 screen
            // gives scale 2 and a 600 x 320 stage; a minimum width of 750 lowers the scale to 1200
            // / 750 = 1.6, and the stage becomes 750 x 400.
            if (minimumStageWidth > 0 && w > 0) {
                scale = std::min(scale, w / minimumStageWidth);
            }
            _stageSizeChosen = true;
            _chosenStageWidth = w / scale;
            _chosenStageHeight = h / scale;
            viewPort = {0, 0, w, h};
        } else {
            // Screens are laid out once for the stage size chosen at the start: a window that is
            // resized later shows that whole stage, as large as it fits.
            viewPort = letterbox(w, h, _chosenStageWidth, _chosenStageHeight);
        }
        stageW = _chosenStageWidth;
        stageH = _chosenStageHeight;
    } else {
        viewPort = letterbox(w, h, baseWidth, baseHeight);
    }
    _stage->setViewPort(viewPort);
    _stage->setStageSize(stageW, stageH);
    // The framework's view size must follow the stage size, so both are set from the same pair.
    setViewSize(stageW, stageH);
    if (_nativeStage) {
        // The native stage is not scaled: its size is the app's own.
        _nativeStage->setStageSize(w, h);
    }
}

void VeskEngine::handleDisplayReady() {
    // Moves on only from AddedToStage, so a repeated call cannot build a second screen manager.
    if (_phase != StartupPhase::AddedToStage) {
        return;
    }
    _phase = StartupPhase::DisplayReady;
    baseutils::Logger::setEnabled(false);
    console().setEnabled(false);

    _stage->addChildAt(stateLayer(), 0);
    _screenManager = std::make_shared<ScreenManager>(_stage);
    // Events raised by screens arrive in doGameAction, which does nothing in this class.
    _screenManager->onGameEvent_Sig().add(
        [this](const std::string& id, bool, const platform::Value& params) { doGameAction(id, params); });
    Game::setScreenManager(_screenManager);

    _loadDisplay = std::make_shared<baseutils::LoadDisplay>();
    _loadDisplay->text = "Loading game assets";
    // The load display sits on the native stage, so it needs neither the scaled stage nor any
    // loaded picture. Without a native stage it is never shown, yet it still takes progress and
    // text.
    if (_nativeStage) {
        _loadDisplay->setX(std::floor(_nativeStage->stageWidth() / 2) -
                           std::floor(_loadDisplay->width() / 2));
        _loadDisplay->setY(std::floor(_nativeStage->stageHeight() / 2));
        _nativeStage->addChild(_loadDisplay);
    }
    // Set before loadAssets, which may report its end at once; loadProgress ignores reports in any
    // other phase.
    _phase = StartupPhase::LoadingAssets;
    loadAssets();
}

// Nothing to load here, so the end is reported at once. Start-up goes on only after loadProgress
// has been given 1.0.
void VeskEngine::loadAssets() {
    loadProgress(1.0);
}

// The bar is shared out over start-up: assets fill 0 to 0.5, languages 0.5 to 0.75, the game's own
// set-up 0.75 to 1. The ratios are recorded even when there is no load display.
void VeskEngine::setBar(double ratio) {
    _loadProgressHistory.push_back(ratio);
    if (_loadDisplay) {
        _loadDisplay->progress(ratio);
    }
}

void VeskEngine::setBarText(const std::string& text) {
    if (_loadDisplay) {
        _loadDisplay->text = text;
    }
}

void VeskEngine::loadProgress(double ratio) {
    // Once: a loader that reports its end twice must not start the languages twice.
    if (_phase != StartupPhase::LoadingAssets) {
        return;
    }
    setBar(ratio / 2.0);
    // An exact comparison: a loader that ends on 0.999 leaves start-up waiting in this phase.
    if (ratio == 1.0) {
        _phase = StartupPhase::LoadingLocales;
        loadLocales();
        // Asked for after loadLocales: when the package has no languages, that call has already
        // run initializeGame, and a manager set there is found here.
        if (const auto& achievements = Game::achievementsManager()) {
            achievements->onAchievementUnlocked_Sig.add(
                [this](const std::shared_ptr<IAchievement>& a) { showAchievement(a); });
        }
    }
}

// Requests every language in the package, then orders the loaded ones into a fallback chain. The
// manager is placed in Game before loading starts, so it can be reached while bundles are still
// arriving.
void VeskEngine::loadLocales() {
    auto manager = std::make_shared<baseutils::LocaleManagerForMobile>();
    manager->setVerbose(false);
    // A damaged language file is a damaged package: reported as the pictures and sounds are.
    manager->setReporter([](const std::string& message) { AAssets::report(message); });
    manager->setExpectedKeys(expectedLocaleKeys());
    _localeManager = manager;
    Game::setLocales(manager);

    std::vector<std::string> available = baseutils::LocaleManagerForMobile::getLocalesAvailableInPackage();
    // A stored language the package lacks stays stored: it is only compared with the loaded ones,
    // so the chain falls back by the preference rules and the next package may ship it again.
    const std::string stored = getLocale();
    // The stored word "default" means that no language has been chosen, so the system's list
    // decides; otherwise the stored language is the only preference.
    std::vector<std::string> preferred =
        stored == "default" ? platform::systemLanguages() : std::vector<std::string>{stored};

    _bundleConnection =
        manager->onBundleLoaded_Sig().add([this](const std::string& l) { onBundleLoaded(l); });
    // The divisor for the bar in onBundleLoaded, so it is set before the first request.
    loadedAssetsMaxVal = static_cast<int>(available.size());
    setBarText("Loading language files");
    // With no languages there is no bundle to wait for, so start-up goes straight on.
    if (available.empty()) {
        onLocalesLoaded(true);
        return;
    }
    std::vector<baseutils::LocaleManager::BundleRequest> requests;
    for (const auto& id : available) {
        requests.push_back({id, localeBundleName, true});
    }
    std::weak_ptr<int> alive = _alive;
    // The answer may come after the engine has gone or has dropped its manager, so both are
    // checked before anything else.
    manager->addRequiredBundles(requests, [this, alive, preferred, stored](bool success) {
        if (alive.expired() || !_localeManager) {
            return;
        }
        std::vector<std::string> loaded = _localeManager->loadedLocales();
        std::vector<std::string> chain;
        // Sorting matters from two languages up. A single one is the whole chain whatever was
        // preferred, and none leaves the chain empty.
        if (loaded.size() >= 2) {
            chain = baseutils::LocaleUtil::sortLanguagesByPreference(loaded, preferred,
                                                                     baseutils::LocaleManager::defaultLocale);
        } else if (loaded.size() == 1) {
            chain = loaded;
        }
        _localeManager->applyLocaleChain(chain);
        // False when "default" was stored and the system's languages were used. The head of the
        // chain is then saved through setLocale, so the next start finds a fixed language. A
        // stored language that failed to load stays first here and is not overwritten.
        bool storedIsFirst = !preferred.empty() && preferred.front() == stored;
        if (!storedIsFirst && !chain.empty()) {
            setLocale(chain.front());
        }
        // The flag does not stop anything: onLocalesLoaded continues whether or not the bundles
        // loaded.
        onLocalesLoaded(loaded.empty() ? true : success);
    });
}

void VeskEngine::onBundleLoaded(const std::string&) {
    ++loadedAssetsCounter;
    if (loadedAssetsMaxVal == 0) {
        setBar(0.75);
    } else {
        // The first of four bundles gives 0.5 + 0.25 * 1/4 = 0.5625. The minimum holds the bar at
        // 0.75 if more bundles arrive than were counted.
        setBar(0.5 + 0.25 * std::min(1.0, double(loadedAssetsCounter) / double(loadedAssetsMaxVal)));
    }
}

void VeskEngine::onLocalesLoaded(bool) {
    if (_phase != StartupPhase::LoadingLocales) {
        return;
    }
    _phase = StartupPhase::InitializingGame;
    // A bundle loaded later must not move the bar back from here.
    _bundleConnection.disconnect();
    setBar(0.75);
    setBarText("Initializing Game");
    initializeGame();
    _phase = StartupPhase::Running;
    // Comes last, so activation, exit and key events reach the engine only after initializeGame
    // has returned.
    attachRunningListeners();
}

// Maps the game's own progress from 0..1 onto the last quarter: 0.5 becomes 0.875.
void VeskEngine::loadDisplayUpdateOnInit(double ratio) {
    if (_loadDisplay) {
        setBar(0.75 + 0.25 * ratio);
    }
}

// May be called again at no cost: the pointer is dropped the first time and tested on entry.
void VeskEngine::loadDisplayDispose() {
    if (_loadDisplay) {
        _loadDisplay->removeFromParent();
        _loadDisplay->dispose();
        _loadDisplay.reset();
    }
}

void VeskEngine::initializeGame() {
    // A load display already disposed of is left alone, and no second 1.0 goes into the progress
    // history.
    if (_loadDisplay) {
        setBar(1.0);
        loadDisplayDispose();
    }
}

void VeskEngine::attachRunningListeners() {
    if (_app == nullptr) {
        return;
    }
    _appConnections += _app->onActivate.add([this] { onMobileActivate(); });
    _appConnections += _app->onDeactivate.add([this] { onMobileDeactivate(); });
    _appConnections += _app->onExiting.add([this] { onMobileAppExit(); });
    _appConnections +=
        _app->addKeyDownListener([this](const platform::KeyInput& k) { onMobileKeyPropagate(k); });
}

std::string VeskEngine::graphicSettings() const {
    return _savedData->get(GRAPHICS_PRESET).asString();
}

void VeskEngine::setGraphicSettings(const std::string& preset) {
    // Stored before the signal, so a listener that asks graphicSettings gets the new preset.
    _savedData->set(GRAPHICS_PRESET, preset);
    _onGraphicSettingsChanged_Sig.dispatch(preset);
    flushSettings();
}

int VeskEngine::soundControlState() const {
    int state = _savedData->get(SOUND_STATE).asInt();
    // A damaged value counts as the default: everything on.
    return validSoundState(state) ? state : 0;
}

void VeskEngine::setSoundControlState(int state) {
    // An unknown state is kept as given: it mutes nothing, and only reading it back counts it as 0.
    applySoundState(state);
    _savedData->set(SOUND_STATE, state);
    flushSettings();
}

// Changes only what is heard: the chosen state is neither saved over nor reported, so lifting the
// override brings it back.
void VeskEngine::setSoundMuteOverride(bool muted) {
    _soundMuteOverride = muted;
    applySoundGroups(effectiveSoundState());
}

void VeskEngine::applySoundState(int state) {
    // A state chosen while the override holds is saved and applied when it is lifted.
    applySoundGroups(_soundMuteOverride ? 2 : state);
    // Listeners get the chosen state even while the override mutes everything, so a settings
    // screen can show the choice.
    _onSoundStateChanged_Sig.dispatch(state);
}

void VeskEngine::applySoundGroups(int state) {
    // An unknown state changes no group.
    if (validSoundState(state)) {
        bool effects = state == 2;
        bool music = state == 1 || state == 2;
        if (auto* g = sound().getGroup("SFX")) {
            g->setMute(effects);
        }
        if (auto* g = sound().getGroup("UI")) {
            g->setMute(effects);
        }
        if (auto* g = sound().getGroup("BGM")) {
            g->setMute(music);
        }
        // The music has a mute of its own beside that of its group, so both are set together.
        // Before the sounds are registered there is none to find.
        if (auto s = sound().getSound("Music"); s && s->groupId() == "BGM") {
            s->setMute(music);
        }
    }
}

void VeskEngine::flushSettings() {
    // A failure is reported; the value stays in memory and goes with the next save.
    _savedData->save();
}

std::string VeskEngine::getLocale() const {
    return _savedData->get(LOCALE_PRESET).asString();
}

// Accepts only a language that has loaded; otherwise it answers false, and neither the chain nor
// the stored choice changes. The chosen one leads the new chain, with the other loaded languages
// available as fallbacks.
bool VeskEngine::setLocale(const std::string& localeID) {
    if (!_localeManager) {
        return false;
    }
    auto loaded = _localeManager->loadedLocales();
    if (std::find(loaded.begin(), loaded.end(), localeID) == loaded.end()) {
        return false;
    }
    _localeManager->applyLocaleChain(baseutils::LocaleUtil::sortLanguagesByPreference(
        loaded, {localeID}, baseutils::LocaleManager::defaultLocale));
    _savedData->set(LOCALE_PRESET, localeID);
    flushSettings();
    // Sent after the chain is applied, so listeners that fetch their texts again get the new
    // language.
    _onLocaleChanged_Sig.dispatch(localeID);
    return true;
}

// Gives each listed sound its group: effects SFX, interface sounds UI, music BGM. It needs the
// assets to be set and loaded; without them or their lists it does nothing.
void VeskEngine::registerSounds() {
    if (!_assets) {
        return;
    }
    const auto& lists = _assets->soundAssets();
    if (!lists) {
        return;
    }
    auto add = [this](const std::vector<std::string>& names, const std::string& group, bool permanent) {
        for (const auto& name : names) {
            // A name the registry has no sound for is skipped, and the rest still register.
            if (auto source = AAssets::getSound(name)) {
                sound().addSound(name, *source, group, permanent);
            }
        }
    };
    add(lists->soundNames, "SFX", false);
    add(lists->uiSoundNames, "UI", false);
    add(lists->musicNames, "BGM", true);
    // Sounds registered after the state was applied follow their group; the music also its own mute.
    if (auto s = sound().getSound("Music")) {
        int state = effectiveSoundState();
        s->setMute(state == 1 || state == 2);
    }
}

void VeskEngine::doGameAction(const std::string&, const platform::Value&) {}

void VeskEngine::showAchievement(const std::shared_ptr<IAchievement>& ach) {
    if (!ach || !_stage) {
        return;
    }
    DefaultAchmntPopUp::show(std::make_shared<DefaultAchmntPopUp>(ach->title()), *_stage);
}

bool VeskEngine::uncaughtErrorReport(int, const std::string&, const std::string&, const std::string&) {
    return true;
}

// The order is fixed: the stage's animations advance first, then early listeners run, then the
// framework's update, and the screens come last, so they see the results of the same frame.
void VeskEngine::handleEnterFrame(double timeDelta) {
    if (_stage) {
        _stage->advanceTime(timeDelta);
    }
    if (_onEarlyEnterFrame_Sig.hasListeners()) {
        _onEarlyEnterFrame_Sig.dispatch();
    }
    update(timeDelta);
    // The screen manager decides whether it wants the call each frame.
    if (_screenManager && _screenManager->updateCallEnabled()) {
        _screenManager->onEnterFrameUpdate();
    }
}

void VeskEngine::renderFrame() {
    if (!_renderer) {
        return;
    }
    // A stopped display skips only this part; the native stage below is still drawn.
    if (_stage && _displayStarted) {
        if (_app != nullptr) {
            _stage->setMeasuredFps(_app->measuredFrameRate());
        }
        _stage->renderFrame(*_renderer);
    }
    // A second pass in the app's own size, drawn after the game's stage and so over it. It is
    // skipped when there is nothing on the native stage, as after the load display has gone.
    if (_nativeStage && _nativeStage->numChildren() > 0) {
        platform::FrameSetup setup;
        setup.stageWidth = _nativeStage->stageWidth();
        setup.stageHeight = _nativeStage->stageHeight();
        _renderer->beginFrame(setup);
        _nativeStage->render(*_renderer);
        _renderer->endFrame();
    }
}

void VeskEngine::onMobileKeyPropagate(const platform::KeyInput& key) {
    if (_screenManager) {
        _screenManager->onMobileKeyPressed(key);
    }
}

void VeskEngine::onMobileKeyPressed(const platform::KeyInput& key) {
    if (key.keyCode == platform::KeyCode::HOME || key.keyCode == platform::KeyCode::BACK) {
        onMobileAppExit();
    }
}

void VeskEngine::onMobileDeactivate() {
    // Cleared before the handlers below and set again after those of onMobileActivate, so handlers
    // in both directions find the engine inactive.
    _mobileActive = false;
    if (_screenManager) {
        _screenManager->onMobileDeactivate();
    }
    handleStageDeactivated();
    if (_app != nullptr) {
        // Read before the rate is lowered, as onMobileActivate puts this value back. At 0.001
        // frames a second the next frame is 1000 seconds away, so the loop all but stands still.
        savedFps = _app->frameRate();
        _app->setFrameRate(0.001);
    }
}

void VeskEngine::onMobileActivate() {
    // The frame rate comes back first, before the screens are told.
    if (_app != nullptr) {
        _app->setFrameRate(savedFps);
    }
    if (_screenManager) {
        _screenManager->onMobileActivate();
    }
    handleStageActivated();
    _mobileActive = true;
}

void VeskEngine::handleStageDeactivated() {
    // Only a playing game stops its display, and that halts both its drawing and its touches.
    if (playing() && _stage) {
        _displayStarted = false;
    }
}

void VeskEngine::handleStageActivated() {
    if (_stage && !_displayStarted) {
        _displayStarted = true;
    }
}

// Held actions are forgotten on each change, so a control pressed before a pause does not still
// count as held after it. The app's juggler stands still while the game is not playing.
void VeskEngine::handlePlayingChange(bool value) {
    { input().resetActiveActions(); }
    if (_app != nullptr) {
        _app->juggler().setPaused(!value);
    }
}

// Takes ownership. To be used in place of a new renderer it must come before addToApp; a later
// call destroys the one in use.
void VeskEngine::adoptRenderer(std::unique_ptr<platform::Renderer> renderer) {
    _renderer = std::move(renderer);
}

void VeskEngine::setAssets(std::shared_ptr<AAssets> assets) {
    _assets = std::move(assets);
    // The prefetched data goes to the first assets set. It is dropped afterwards in any case, even
    // when the assets given are null.
    if (_assets && _prefetch) {
        _assets->usePrefetch(std::move(_prefetch));
    }
    _prefetch.reset();
}

// Releases the screens and the current state as the destructor does, but keeps the stage, renderer
// and assets. Later frames and key events find no screen manager and pass it over.
void VeskEngine::releaseScreens() {
    if (Game::screenManager() == _screenManager) {
        Game::setScreenManager(nullptr);
    }
    _screenManager.reset();
    setState(nullptr);
    update(0.0);
}

} // namespace veske
