#include "game/main/StartGame.hpp"

#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

std::unique_ptr<Preloader> startGame(platform::App& app, Preloader::Options options) {
    return std::make_unique<Preloader>(app, std::move(options));
}

void shutdownGame() {
    veske::Game::reset();
    veske::AAssets::resetInstance();
    GoogleGamesUtils::resetInstance();
    MonetizingUtils::resetInstance();
    AdMobUtils::reset();
}

} // namespace rinkmash
