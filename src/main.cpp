#include "game/main/RendererMemory.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {
// With RINKMASH_STARTUP_REPORT set, one line on stderr says when the menu's first frame was
// presented: by the clock from the app's creation, the preloader's wait, and the moment on the
// system's monotonic clock (so that a launcher can count from its exec).
void reportStartup(rinkmash::DelayForResolution& game) {
    const char* wanted = std::getenv("RINKMASH_STARTUP_REPORT");
    if (wanted == nullptr || *wanted == '\0') {
        return;
    }
    game.onMenuPresented.add([](const rinkmash::DelayForResolution::StartupMoments& m) {
        const auto steadyNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(m.menuPresentedAt.time_since_epoch())
                .count();
        std::cerr << "[startup] menu presented: fromAppMs=" << m.menuPresentedMs
                  << " waitMs=" << (m.waitEndedMs - m.waitStartedMs) << " steadyNs=" << steadyNs << std::endl;
    });
}
} // namespace

int main() {
    try {
        platform::AppOptions options;
        rinkmash::RendererMemory::applyTo(options);
        platform::App app(options);
        rinkmash::RendererMemory::remember(app);
        auto game = rinkmash::startGame(app);
        reportStartup(*game);
        app.run();
        game.reset();
        // A hang-up stops the game as closing its window does (the saves are written), and the
        // exit status says which signal it was.
        return app.stopSignal() != 0 ? 128 + app.stopSignal() : EXIT_SUCCESS;
    } catch (const std::exception& e) {
        std::cerr << "rinkmash: " << e.what() << "\n";
        return EXIT_FAILURE;
    }
}
