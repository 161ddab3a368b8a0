#include "game/main/StartGame.hpp"

#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/CrossPromoLinks.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/services/Config.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/mobile/MobileGame.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"

namespace rinkmash {

std::unique_ptr<DelayForResolution> startGame(platform::App& app, DelayForResolution::Options options) {
    // The services' configuration is read once, here; the network moves on once a frame.
    platform::services::Config::loadCurrent();
    CrossPromoLinks::apply();
    platform::net::HttpClient::attach(app);
    return std::make_unique<DelayForResolution>(app, std::move(options));
}

void shutdownGame() {
    veske::Game::reset();
    veske::AAssets::resetInstance();
    GoogleGamesUtils::resetInstance();
    MonetizingUtils::resetInstance();
    AdMobUtils::reset();
    Tracker::closeClient();
    veske::MobileGame::reset();
    veske::PackageManagerUtils::reset();
    platform::net::HttpClient::detach();
    platform::services::Config::resetCurrent();
}

} // namespace rinkmash
