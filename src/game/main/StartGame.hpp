#pragma once

#include "game/main/DelayForResolution.hpp"

#include <memory>

namespace platform {
class App;
}

namespace rinkmash {

// What main() and the driver call to run the game on an app:
//
//     platform::App app(options);
//     auto game = rinkmash::startGame(app);
//     app.run();            // or app.step(n) headless
//     game.reset();         // before the app goes; the app then ends the run's state
//
// The preloader waits its 2000 ms, then the main class starts and ends in "scr_menu".
std::unique_ptr<DelayForResolution> startGame(platform::App& app, DelayForResolution::Options options = {});

} // namespace rinkmash
