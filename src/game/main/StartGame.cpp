#include "game/main/StartGame.hpp"

#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

std::unique_ptr<DelayForResolution> startGame(platform::App& app, DelayForResolution::Options options) {
    return std::make_unique<DelayForResolution>(app, std::move(options));
}

void shutdownGame() {
    veske::Game::reset();
    veske::AAssets::resetInstance();
    GoogleGamesUtils::resetInstance();
    AdMobUtils::reset();
}

} // namespace rinkmash
