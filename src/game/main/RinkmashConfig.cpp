/*
 * Reads the "analytics" section and the "gamesService" section of the run's current service
 * configuration and lays their values over the struct's defaults; startGame loads that
 * configuration before it builds the preloader.
 */
#include "game/main/RinkmashConfig.hpp"

#include "platform/services/Config.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"

namespace rinkmash {

RinkmashConfig RinkmashConfig::fromServices() {
    using platform::services::JsonLinesAnalyticsClient;
    RinkmashConfig config;
    const auto analytics = platform::services::Config::current().section(JsonLinesAnalyticsClient::SECTION);
    config.analyticsPropertyID = analytics.getString(JsonLinesAnalyticsClient::PROPERTY_ID_KEY);
    config.analyticsSendAll = analytics.getBool(JsonLinesAnalyticsClient::SEND_ALL_KEY, false);
    const auto games = platform::services::Config::current().section("gamesService");
    // The field's own default goes in as the fallback, so without a "starScoreLeaderboardId" the
    // id stays "desktop-star-score".
    config.starScoreLeaderboardID = games.getString("starScoreLeaderboardId", config.starScoreLeaderboardID);
    config.bestTournamentLeaderboardID =
        games.getString("bestTournamentLeaderboardId", config.bestTournamentLeaderboardID);
    return config;
}

} // namespace rinkmash
