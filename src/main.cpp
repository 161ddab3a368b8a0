#include "game/main/RendererMemory.hpp"
#include "game/main/StartGame.hpp"
#include "platform/app/App.hpp"

#include <cstdlib>
#include <iostream>

int main() {
    try {
        platform::AppOptions options;
        rinkmash::RendererMemory::applyTo(options);
        platform::App app(options);
        rinkmash::RendererMemory::remember(app);
        auto game = rinkmash::startGame(app);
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
