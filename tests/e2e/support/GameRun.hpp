#pragma once

// One run of the real game on a headless app, shared by every end-to-end test: a fresh data folder
// (or a given one), the built package (or another), the system languages, seeded random sources;
// then the steps a person takes and what the driver reads. tapName finds its target as the driver's
// `tapname` does and state() is the report behind the driver's `state` and `expect`, so a test and
// a driver script say the same things.

#include "e2e/support/TempDir.hpp"
#include "game/debug/GameStateReport.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/Tracker.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/services/UniformRandom.hpp"
#include "platform/storage/Storage.hpp"
#include "support/SeededRandom.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace e2e {

// The window's pixels at one moment, read as 0xRRGGBB.
class Picture {
public:
    explicit Picture(platform::App& app) { _pixels = app.capture(_width, _height); }
    int width() const { return _width; }
    int height() const { return _height; }
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }

private:
    std::vector<std::uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
};

// How a run starts.
struct GameRunOptions {
    std::filesystem::path package = RINKMASH_BUILD_DATA; // the game's package folder
    std::filesystem::path data;                          // the saves; empty: a fresh folder
    std::string languages = "en-US";                     // the system's languages, in order
    rinkmash::DelayForResolution::Options preload;
    std::uint32_t seed = 20240611;
    // The window's size, which picks the scale of the pictures.
    int width = 1280;
    int height = 720;
    // Writes saves into the data folder before the game starts.
    std::function<void(const std::filesystem::path&)> prepareData;

    // The defaults, with the saves in a given folder (a later run over the same saves).
    static GameRunOptions withData(const std::filesystem::path& folder) {
        GameRunOptions o;
        o.data = folder;
        return o;
    }
};

class GameRun {
public:
    using Options = GameRunOptions;

    GameRun() : GameRun(Options{}) {}
    explicit GameRun(const Options& options) : random(options.seed) {
        // The services draw from a source of their own (the sampling of analytics, the promotions).
        platform::services::UniformRandom::seed(options.seed);
        setenv("RINKMASH_LANGUAGES", options.languages.c_str(), 1);
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot(options.data.empty() ? data.path : options.data);
        platform::PackageFiles::setRoot(options.package);
        if (options.prepareData) {
            options.prepareData(options.data.empty() ? data.path : options.data);
        }
        rinkmash::Tracker::setSink([this](const rinkmash::Tracker::Event& e) {
            if (e.category == "error" || e.category == "errorStackTrace") {
                errors.push_back(e.action + " " + e.label.value_or(""));
            }
        });
        // Error reports are sampled; a draw of 0 lets every one through, so the run sees them all.
        rinkmash::Tracker::setRandom([] { return 0.0; });
        platform::AppOptions app;
        app.headless = true;
        app.width = options.width;
        app.height = options.height;
        this->app = std::make_unique<platform::App>(app);
        this->app->setRenderFrames(false);
        game = rinkmash::startGame(*this->app, options.preload);
    }
    ~GameRun() {
        game.reset();
        app.reset();
        platform::Storage::resetRunRegistry();
        platform::Storage::setRoot({});
        platform::PackageFiles::setRoot({});
        unsetenv("RINKMASH_LANGUAGES");
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    veske::VeskEngine* engine() const { return game ? game->engine() : nullptr; }
    veske::ScreenManager* manager() const { return engine() ? engine()->screenManager().get() : nullptr; }
    std::string active() const {
        auto* m = manager();
        return m && m->activeScreenName() ? *m->activeScreenName() : std::string();
    }
    // What the driver's `state` prints.
    platform::Value state() const { return rinkmash::gameStateReport(*app); }

    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->step(1);
        }
        return done();
    }
    // Through the preloader's wait and the loading into the main menu.
    bool reachMenu(int maxFrames = 600) {
        return stepUntil([this] { return active() == veske::ScreenNavID::SCREEN_MAIN_MENU; }, maxFrames);
    }

    // Window pixels of a stage point.
    platform::Point toWindow(platform::Point stagePoint) const {
        const auto& stage = engine()->stage();
        const auto& vp = stage->viewPort();
        const double sx = vp.isEmpty() ? 1.0 : vp.width / stage->stageWidth();
        const double sy = vp.isEmpty() ? 1.0 : vp.height / stage->stageHeight();
        return {vp.x + stagePoint.x * sx, vp.y + stagePoint.y * sy};
    }
    // One touch event at a stage point, through the app's input like a finger or the mouse.
    void touch(int id, platform::TouchInput::Phase phase, platform::Point stagePoint) {
        const platform::Point p = toWindow(stagePoint);
        app->injectTouch({id, phase, float(p.x), float(p.y)});
    }
    void tapStage(double x, double y) {
        touch(0, platform::TouchInput::Phase::Down, {x, y});
        app->step(1);
        touch(0, platform::TouchInput::Phase::Up, {x, y});
        app->step(1);
    }
    void tap(const platform::DisplayObject& target) {
        const auto b = target.getBounds(engine()->stage().get());
        tapStage(b.x + b.width / 2, b.y + b.height / 2);
    }
    // The driver's `tapname`: the first visible, touchable object with that button id or name.
    void tapName(const std::string& name) {
        ASSERT_TRUE(engine() && engine()->stage()) << "the game has no stage yet";
        platform::DisplayObject* target = rinkmash::findTouchableByName(*engine()->stage(), name);
        ASSERT_NE(target, nullptr) << "no visible, touchable object is called '" << name << "' on "
                                   << active();
        tap(*target);
    }

    // A picture to look at: written to $RINKMASH_SHOT_DIR when that is set, and nowhere else (what a
    // test checks of the picture it reads from a Picture).
    void shot(const std::string& file) {
        if (const char* dir = std::getenv("RINKMASH_SHOT_DIR")) {
            EXPECT_TRUE(app->screenshot((std::filesystem::path(dir) / file).string())) << file;
        }
    }
    Picture picture() { return Picture(*app); }

    testsupport::SeededRandom random;
    TempDir data{"rinkmash-e2e-data"};
    std::unique_ptr<platform::App> app;
    std::unique_ptr<rinkmash::DelayForResolution> game;
    std::vector<std::string> errors; // the errors the game reported to analytics
};

} // namespace e2e
