/*
 * Carries a level from construction through initialize and the per-frame update to destroy. Events
 * from the display and from code meet in processGameEvent, which tries doGameAction first and then
 * the outgoing signal. The signals exist from construction, so a host can connect before
 * initialize builds the world. After destroy the engine pointer and the signals are null, which is
 * why the methods test them before use.
 */
#include "veske/levels/ALevel.hpp"

#include "platform/app/App.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/RenderTexture.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/IGameButton.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/levels/GrayscaleFilter.hpp"
#include "veske/levels/LevelView.hpp"
#include "veske/levels/SoundSpaceFixed.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/unlockables/objectives/ObjectiveManager.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <chrono>
#include <cmath>

namespace veske {

namespace {
// Milliseconds from the app's timer or, with no app, from the steady clock. The starting point
// depends on the source, so only differences between readings of the same source mean something.
std::int64_t nowMs() {
    if (auto* app = platform::App::current()) {
        return app->getTimer();
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

ALevel::ALevel(ALevelScreen* parentScreen)
    : _parentScreen(parentScreen), _engine(platform::Engine::instance()),
      _juggler(std::make_shared<platform::Juggler>()),
      _onStateInitialized_Sig(std::make_unique<platform::Signal<>>()),
      _onGameEvent_Sig(std::make_unique<GameEventSignal>()),
      _onLevelRestart_Sig(std::make_unique<platform::Signal<>>()),
      _onLevelRestartLITE_Sig(std::make_unique<platform::Signal<>>()) {
    // These handlers capture this and are connected before initialize. Both destroy and the
    // destructor clear them, so a level dropped without destroy leaves no handler behind that
    // points to it.
    if (_engine != nullptr) {
        _listeners += _engine->onPlayingChange.add([this](bool playing) { onPlayingChange(playing); });
    }
    if (auto* app = platform::App::current()) {
        _listeners += app->onActivate.add([this] { onStageActivated(); });
        _listeners += app->onDeactivate.add([this] { onStageDeactivated(); });
    }
}

ALevel::~ALevel() {
    disconnectListeners();
}

void ALevel::disconnectListeners() {
    _listeners.clear();
}

std::unique_ptr<platform::View> ALevel::createView() {
    return std::make_unique<LevelView>();
}

FRIMPhysicsPtr ALevel::createPhysicsInstance() {
    return std::make_shared<FRIMPhysics>("physics");
}

void ALevel::initialize() {
    // A second call would add the spaces and listeners again, so it is ignored, as is a call after
    // destroy.
    if (initialized() || destroyed()) {
        return;
    }
    platform::State::initialize();
    _gameStartTime = nowMs();
    if (auto* app = platform::App::current()) {
        app->juggler().add(_juggler);
    }

    _soundSpace = std::make_shared<SoundSpaceFixed>("soundSpace");
    _soundSpace->setVisible(false);
    add(_soundSpace);

    _physics = createPhysicsInstance();
    // An override may return null. The standard space then steps in, and the lines below can use
    // _physics untested.
    if (!_physics) {
        _physics = std::make_shared<FRIMPhysics>("physics");
    }
    _physics->setGravity(GRAVITY.x, GRAVITY.y);
    add(_physics);
    // Read before any scaling, because setSimulationSpeed uses it as the unscaled base.
    _defaultTimeStep = _physics->timeStep();

    if (auto root = display()) {
        // Applies a visibility that was set while there was no display to receive it.
        root->setVisible(_visible);
        _listeners += root->addEventListener(platform::Event::TRIGGERED,
                                             [this](platform::Event& e) { onBtnTriggered(e); });
        _listeners += root->addEventListener(GameEvent::GAME_EVENT,
                                             [this](platform::Event& e) { onDisplayGameEvent(e); });
    }
    // The level's world comes after the spaces and listeners it may rely on, and the completion
    // signal comes last, so its receivers see a level that is built.
    initializeLevel();
    onStateInitializationComplete();
}

void ALevel::initializeLevel() {
    buildLevel();
}

void ALevel::onStateInitializationComplete() {
    // Set before the dispatch, so a receiver that asks levelInitialized gets true.
    _levelInitialized = true;
    if (_onStateInitialized_Sig) {
        _onStateInitialized_Sig->dispatch();
    }
}

void ALevel::update(double timeDelta) {
    platform::State::update(timeDelta);
    // The objects' update may have destroyed the level; the clock and the checks are then skipped.
    if (destroyed()) {
        return;
    }
    // Independent of timeDelta: at a scale of 0.5, ten updates add 5.
    _currentSimulationTime += _currentSimTimeScale;
    if (const auto& achievements = Game::achievementsManager()) {
        achievements->doEnterFrameCheck();
    }
    if (const auto& objectives = Game::objectivesManager()) {
        objectives->doEnterFrameCheck();
    }
}

void ALevel::setSimulationSpeed(double speedScale) {
    // Zero passes: the physics step becomes 0 and the simulation clock stands still.
    if (speedScale < 0) {
        return;
    }
    _currentSimTimeScale = speedScale;
    if (_physics) {
        // Scaled from the default and not from the current step, so calls do not compound: with a
        // default of 0.025, a scale of 2 gives 0.05 and a later 1 gives 0.025 again.
        _physics->setTimeStep(_defaultTimeStep * speedScale);
    }
}

int ALevel::timeRunning() const {
    if (!initialized()) {
        return 0;
    }
    // The fraction is cut off, not rounded: 2999 ms gives 2.
    return static_cast<int>(std::trunc(static_cast<double>(nowMs() - _gameStartTime) * 0.001));
}

void ALevel::destroy() {
    if (destroyed()) {
        return;
    }
    // Listeners go first, so nothing set off by the teardown below reaches the handlers of a
    // half-destroyed level.
    disconnectListeners();
    disposeExternalWindows();
    for (auto* s :
         {_onStateInitialized_Sig.get(), _onLevelRestart_Sig.get(), _onLevelRestartLITE_Sig.get()}) {
        if (s != nullptr) {
            s->removeAll();
        }
    }
    // GameEventSignal is a different type from the other three, so it cannot join the loop above.
    if (_onGameEvent_Sig) {
        _onGameEvent_Sig->removeAll();
    }
    _onStateInitialized_Sig.reset();
    _onGameEvent_Sig.reset();
    _onLevelRestart_Sig.reset();
    _onLevelRestartLITE_Sig.reset();
    if (_soundSpace) {
        _soundSpace->setKill(true);
        _soundSpace.reset();
    }
    if (_physics) {
        // Only marked here. The pointer is kept until the base has finished its teardown, so code
        // running during it can still reach physics().
        _physics->setKill(true);
    }
    // Runs before the base's destroy, while display() can still give the root that carries the
    // filter.
    setGsFilter(false);
    // Only this level's tweens, delayed calls, animations and particles.
    _juggler->purge();
    if (auto* app = platform::App::current()) {
        app->juggler().remove(_juggler);
    }
    platform::State::destroy();
    _physics.reset();
    _engine = nullptr;
}

void ALevel::onBtnTriggered(platform::Event& event) { relayButtonTriggered(event); }

void ALevel::onDisplayGameEvent(platform::Event& event) { relayGameEvent(event); }

void ALevel::processGameEvent(const std::string& id, bool bubbles, const platform::Value& params) {
    // An action such as a restart can make the host drop this level. The local reference keeps the
    // object alive while _onGameEvent_Sig is read afterwards, and that signal may be null by then
    // if the level was destroyed.
    auto keep = shared_from_this();
    if (!doGameAction(id, params) && bubbles && _onGameEvent_Sig) {
        _onGameEvent_Sig->dispatch(id, bubbles, params);
    }
}

bool ALevel::doGameAction(const std::string& id, const platform::Value&) {
    if (id == GameEvent::PAUSE_GAME) {
        if (_engine != nullptr) {
            _engine->setPlaying(!_engine->playing());
        }
        // Left unconsumed so that the host screen hears of it too, after the flag has changed.
        return false;
    }
    if (id == GameEvent::RESTART_LEVEL) {
        closeExternalWindow();
        onLevelRestart();
        return true;
    }
    if (id == GameEvent::RESTART_LEVEL_LITE) {
        closeExternalWindow();
        onLevelRestartLITE();
        return true;
    }
    if (id == GameEvent::CLOSE_WINDOW) {
        closeExternalWindow();
        return true;
    }
    if (id == ScreenNavID::CHANGE_SCREEN) {
        if (!closeExternalWindow()) {
            return true;
        }
        // The exit hook runs before the event travels up to the host, so the level is still whole
        // when it cleans up.
        onLevelExit();
        return false;
    }
    return false;
}

void ALevel::onLevelRestart() {
    // The exit hook comes first because receivers of the restart signal may destroy this level.
    // The signal is tested afterwards, since an override of the hook could have done so already.
    onLevelExit();
    if (_onLevelRestart_Sig) {
        _onLevelRestart_Sig->dispatch();
    }
}

void ALevel::onLevelRestartLITE() {
    onLevelExit();
    if (_onLevelRestartLITE_Sig) {
        _onLevelRestartLITE_Sig->dispatch();
    }
}

void ALevel::startLevel() {
    if (_engine != nullptr) {
        _engine->setPlaying(true);
    }
}

bool ALevel::visible() const {
    // The display's own flag wins once there is one; until then the stored wish is the answer.
    auto root = display();
    return root ? root->visible() : _visible;
}

void ALevel::setVisible(bool visible) {
    _visible = visible;
    if (auto root = display()) {
        root->setVisible(visible);
    }
}

void ALevel::setGsFilter(bool value) {
    _gsFilter = value;
    auto root = display();
    if (!root) {
        return;
    }
    if (value) {
        root->setFilter(std::make_shared<GrayscaleFilter>());
    } else {
        // A grey filter goes with its resources; any other filter is taken off too.
        if (auto grey = std::dynamic_pointer_cast<GrayscaleFilter>(root->filter())) {
            grey->dispose();
        }
        root->setFilter(nullptr);
    }
}

platform::Bitmap ALevel::getLevelScreenShot(double scale, double levelAlpha, bool transparentBkg,
                                            std::uint32_t backgroundColor, double backgroundAlpha) {
    auto root = display();
    if (!root || platform::Renderer::current() == nullptr) {
        return {};
    }
    double w = 0;
    double h = 0;
    // The size comes from the stage the level is on or, for a level off the stage, from the app.
    // With neither it stays 0 and the result is an empty bitmap.
    if (const auto* s = root->stage()) {
        w = s->stageWidth();
        h = s->stageHeight();
    } else if (auto* app = platform::App::current()) {
        w = app->stageWidth();
        h = app->stageHeight();
    }
    // Cut down to whole pixels: a stage 1025 wide at a scale of 0.5 gives 512. A scale of zero or
    // below ends in the empty bitmap.
    const int width = static_cast<int>(std::trunc(w * scale));
    const int height = static_cast<int>(std::trunc(h * scale));
    if (width <= 0 || height <= 0) {
        return {};
    }
    auto target = platform::RenderTexture::create(width, height, true);
    if (!target) {
        return {};
    }
    // With transparentBkg set, backgroundAlpha has no effect.
    target->clear(backgroundColor, transparentBkg ? 0.0 : backgroundAlpha);
    platform::Matrix m = platform::Matrix::scaling(scale, scale);
    // The level's own transformation goes in front of the scaling, so its offset shrinks too: a
    // shift of 100 becomes 50 at a scale of 0.5.
    m.prepend(root->transformationMatrix());
    target->draw(*root, &m, levelAlpha);
    platform::Bitmap bitmap = target->readPixels();
    // The target can go only after readPixels has filled the bitmap.
    target->dispose();
    return bitmap;
}

void ALevel::onWindowTookSlot(ExternalWindow& window) {
    // Saved before the flag is cleared. In the other order a stopping window would save false, and
    // closing it would leave the game paused.
    prevGamePlayingState = _engine != nullptr ? _engine->playing() : true;
    if (_engine != nullptr && window.stopSimulation) {
        _engine->setPlaying(false);
    }
}

void ALevel::onWindowLeftSlot() {
    if (_engine != nullptr) {
        // Done for windows that did not stop the simulation too, so a change of the flag made
        // while the window was open is overwritten.
        _engine->setPlaying(prevGamePlayingState);
    }
}

bool ALevel::onMobileKeyPropagate(const platform::KeyInput& event) {
    if (const auto& w = openedExtWindow(); w && !w->onMobileKeyPropagate(event)) {
        return false;
    }
    return onMobileKeyPressed(event);
}

bool ALevel::onMobileKeyPressed(const platform::KeyInput& event) {
    // Only the back key has a hook here; other keys are answered as not consumed.
    if (event.keyCode == platform::KeyCode::BACK) {
        return onBackKeyPressed();
    }
    return true;
}

void ALevel::setClearColor(std::uint32_t rgb) {
    // Remembered even without a host screen, so clearColor still reports it.
    _clearColor = rgb;
    if (_parentScreen == nullptr) {
        return;
    }
    // The screen hands its colour to the display whenever it is shown; a level made while its
    // screen is already shown (a restart) sets it at once.
    _parentScreen->backgroundColor = rgb;
    if (auto* s = _parentScreen->stage(); s != nullptr && _parentScreen->visible()) {
        s->setColor(rgb);
    }
}

} // namespace veske
