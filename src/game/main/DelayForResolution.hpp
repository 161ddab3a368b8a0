#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/engine/VeskEngine.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {
class App;
}

namespace veske {
class PicturePrefetch;
}

namespace rinkmash {

// The app starts here: the preloader installs the uncaught-error hook, shows the game's title and
// the maker's logo on the runtime's own stage, waits 2000 ms, then creates the main class by its
// name and hands it the app.
class DelayForResolution {
public:
    using MainClassFactory = std::function<std::unique_ptr<veske::VeskEngine>()>;

    static constexpr double DEFAULT_WAIT_MS = 2000.0;
    static constexpr const char* GAME_MAIN_CLASS = "Rinkmash";
    // Pictures made textures in a turn of the wait: one page is a few milliseconds of the title's
    // frame, which stands still.
    static constexpr std::size_t PAGES_PER_TURN = 1;

    struct Options {
        // The fixed wait before the main class is made; 0 skips it (used only to measure start-up).
        double waitMs = DEFAULT_WAIT_MS;
        std::string gameMainClass = GAME_MAIN_CLASS;
    };

    explicit DelayForResolution(platform::App& app);
    DelayForResolution(platform::App& app, Options options);
    ~DelayForResolution();
    DelayForResolution(const DelayForResolution&) = delete;
    DelayForResolution& operator=(const DelayForResolution&) = delete;

    // The classes the preloader can make by name ("Rinkmash" is there from the start).
    static void registerMainClass(const std::string& name, MainClassFactory factory);

    // The main class, once the wait is over.
    veske::VeskEngine* engine() const { return _engine.get(); }
    const std::shared_ptr<platform::Stage>& nativeStage() const { return _nativeStage; }
    const Options& options() const { return _options; }
    // Fired with the main class right after it joined the app.
    platform::Signal<veske::VeskEngine&> onEngineStarted;

    // How long the start took, in milliseconds by the clock from the app's creation.
    struct StartupMoments {
        double waitStartedMs = -1;
        double waitEndedMs = -1;
        // The first frame of the menu, presented (-1 until then).
        double menuPresentedMs = -1;
        std::chrono::steady_clock::time_point menuPresentedAt{};
        // The start without the preloader's fixed wait.
        double menuPresentedWithoutWaitMs() const { return menuPresentedMs - (waitEndedMs - waitStartedMs); }
    };
    const StartupMoments& startupMoments() const { return _moments; }
    // Fired once, right after the menu's first frame was presented.
    platform::Signal<const StartupMoments&> onMenuPresented;

private:
    void onAddedToStage();
    void onTimer();
    void render();
    void watchForMenu();
    // Starts decoding the pages of the atlas the game will load, so that they are on the device by
    // the time the wait is over.
    void startPrefetch();
    double msSinceAppCreated(std::chrono::steady_clock::time_point moment) const;

    platform::App& _app;
    Options _options;
    std::shared_ptr<platform::Stage> _nativeStage;
    std::shared_ptr<platform::Image> _title;
    std::shared_ptr<platform::Image> _logo;
    std::unique_ptr<veske::VeskEngine> _engine;
    std::uint32_t _timer = 0;
    platform::ConnectionBag _connections;
    std::unique_ptr<platform::Renderer> _renderer;
    StartupMoments _moments;
    std::shared_ptr<veske::PicturePrefetch> _prefetch;
    platform::Connection _menuWatch;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace rinkmash
