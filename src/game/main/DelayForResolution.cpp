/*
 * Draws two pictures for the length of a timer while atlas pages are made ready, then makes the
 * main class and passes it the renderer, the prefetched pages and the native stage. The
 * constructor hooks the app's render and frame signals, and onTimer cuts those hooks before
 * ownership moves, so nothing here draws with the renderer afterwards. A second render hook then
 * waits for the main menu and records when its first frame was presented. The callbacks capture
 * this, so the destructor disconnects them, and the one queued for a present checks _alive
 * instead.
 */
#include "game/main/DelayForResolution.hpp"

#include "baseutils/utils/UncaughtExceptionHandler.hpp"
#include "game/main/Assets.hpp"
#include "game/main/GamePictures.hpp"
#include "game/main/Rinkmash.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/NullRenderer.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/error/Error.hpp"
#include "veske/assets/PicturePrefetch.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>

namespace rinkmash {

namespace {
// A static inside the function is built on first use, so registering a class works whatever the
// order of static initialisation.
std::map<std::string, DelayForResolution::MainClassFactory>& mainClasses() {
    static std::map<std::string, DelayForResolution::MainClassFactory> classes{
        {DelayForResolution::GAME_MAIN_CLASS,
         [] { return std::make_unique<Rinkmash>(RinkmashConfig::fromServices()); }}};
    return classes;
}
} // namespace

// A name already present is replaced, the built-in one included. onTimer looks the name up only
// when the wait ends, so registering until then counts.
void DelayForResolution::registerMainClass(const std::string& name, MainClassFactory factory) {
    mainClasses()[name] = std::move(factory);
}

DelayForResolution::DelayForResolution(platform::App& app) : DelayForResolution(app, Options{}) {}

DelayForResolution::DelayForResolution(platform::App& app, Options options)
    : _app(app), _options(std::move(options)) {
    baseutils::UncaughtExceptionHandler::init();
    // The runtime's own stage: pixels of the window, no scaling, top-left.
    _nativeStage = platform::Stage::create(app.stageWidth(), app.stageHeight());
    if (app.sdlRenderer() != nullptr) {
        _renderer = std::make_unique<platform::SdlRenderer>(app.sdlRenderer());
    } else {
        _renderer = std::make_unique<platform::NullRenderer>(app.stageWidth(), app.stageHeight());
    }
    _connections += app.onRender.add([this] { render(); });
    onAddedToStage();
    startPrefetch();
    // _prefetch stays empty when startPrefetch decides against it, so it is tested on each frame.
    _connections += app.onFrame.add([this](double) {
        if (_prefetch) {
            _prefetch->makeReady(_renderer.get(), PAGES_PER_TURN);
        }
    });
    // Taken after the pictures are drawn and the prefetch has started, so their cost is not
    // counted as waiting.
    _moments.waitStartedMs = msSinceAppCreated(std::chrono::steady_clock::now());
    _timer = app.setTimeout(_options.waitMs, [this] { onTimer(); });
}

double DelayForResolution::msSinceAppCreated(std::chrono::steady_clock::time_point moment) const {
    return std::chrono::duration<double, std::milli>(moment - _app.createdAt()).count();
}

DelayForResolution::~DelayForResolution() {
    // Zero means no timer is pending: onTimer resets the id when it fires.
    if (_timer != 0) {
        _app.clearTimeout(_timer);
    }
    _connections.clear();
    _menuWatch.disconnect();
    _engine.reset();
    _title.reset();
    _logo.reset();
    _nativeStage.reset();
    _renderer.reset();
}

void DelayForResolution::onAddedToStage() {
    double w = _nativeStage->stageWidth();
    double h = _nativeStage->stageHeight();
    _title = std::make_shared<platform::Image>(platform::Texture::fromBitmap(GamePictures::title()));
    // Flooring keeps the picture on whole pixels. In a 960 x 640 window the 440 x 130 title gets x
    // = 480 - 220 = 260 and y = 320 - 50 - 65 = 205.
    _title->setX(std::floor(w / 2) - std::floor(_title->width() / 2));
    _title->setY(std::floor(h / 2) - 50 - std::floor(_title->height() / 2));
    _logo = std::make_shared<platform::Image>(platform::Texture::fromBitmap(GamePictures::makerLogo(250)));
    _logo->setPosition(10, h - 10 - _logo->height());
    _nativeStage->addChild(_title);
    _nativeStage->addChild(_logo);
    _nativeStage->setColor(0xCFEFFF);
}

void DelayForResolution::render() {
    if (_engine || !_renderer) {
        return;
    }
    _nativeStage->renderFrame(*_renderer);
}

void DelayForResolution::onTimer() {
    _timer = 0;
    _moments.waitEndedMs = msSinceAppCreated(std::chrono::steady_clock::now());
    _title->removeFromParent(true);
    _logo->removeFromParent(true);
    _title.reset();
    _logo.reset();
    auto it = mainClasses().find(_options.gameMainClass);
    // An unknown name surfaces only here, after the wait, and leaves engine() null.
    if (it == mainClasses().end()) {
        throw platform::ArgumentError(
            "The start-up class \"" + _options.gameMainClass +
            "\" is unknown: it must be a registered main class derived from the engine");
    }
    // The engine draws the native stage above its own from now on.
    _connections.clear();
    _engine = it->second();
    // The pages put on the device during the wait stay there: the engine draws with this renderer.
    _engine->adoptRenderer(std::move(_renderer));
    _engine->setPicturePrefetch(std::move(_prefetch));
    // The renderer and the prefetch are handed over before the engine joins the app. watchForMenu
    // has to come after this call, so that its render listener follows the engine's.
    _engine->addToApp(_app, _nativeStage);
    watchForMenu();
    onEngineStarted.dispatch(*_engine);
}

void DelayForResolution::startPrefetch() {
    // Only the game's own main class is known to load this atlas.
    if (_options.gameMainClass != GAME_MAIN_CLASS) {
        return;
    }
    // Both functions are static, so the scale and the folder are known before an engine exists.
    // Assets::enqueueAssets builds its folder name with the same atlasFolder.
    const double scale = Rinkmash::scaleFactorFor(_app.stageWidth(), _app.stageHeight());
    const std::string folder = Assets::atlasFolder(scale);
    // A scale the package leaves out is made from a larger one while loading.
    if (!platform::PackageFiles::exists(folder)) {
        return;
    }
    _prefetch = std::make_shared<veske::PicturePrefetch>(scale);
    _prefetch->startFolder(folder);
}

void DelayForResolution::watchForMenu() {
    // Looked at after the engine drew (its listener came first), so the frame that shows the menu
    // is the one presented next.
    _menuWatch = _app.onRender.add([this] {
        const auto* screens = _engine ? _engine->screenManager().get() : nullptr;
        if (screens == nullptr || screens->activeScreenName() != veske::ScreenNavID::SCREEN_MAIN_MENU) {
            return;
        }
        // One sighting is enough: disconnecting here keeps later frames from queuing the callback
        // again.
        _menuWatch.disconnect();
        // The queued callback can outlive this object. _alive goes with the object, so the weak
        // pointer is tested before this is used.
        std::weak_ptr<int> alive = _alive;
        _app.callAfterNextPresent([this, alive](platform::App::Moment presentedAt) {
            if (alive.expired()) {
                return;
            }
            _moments.menuPresentedAt = presentedAt;
            _moments.menuPresentedMs = msSinceAppCreated(presentedAt);
            onMenuPresented.dispatch(_moments);
        });
    });
}

} // namespace rinkmash
