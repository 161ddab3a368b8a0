#include "game/main/StartGame.hpp"

#include "game/mobile/CrossPromoLinks.hpp"
#include "platform/net/HttpClient.hpp"
#include "platform/services/Config.hpp"

namespace rinkmash {

std::unique_ptr<DelayForResolution> startGame(platform::App& app, DelayForResolution::Options options) {
    // The services' configuration is read once, here; the network moves on once a frame.
    platform::services::Config::loadCurrent();
    CrossPromoLinks::apply();
    platform::net::HttpClient::attach(app);
    return std::make_unique<DelayForResolution>(app, std::move(options));
}

} // namespace rinkmash
