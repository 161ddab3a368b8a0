#pragma once

#include <string>

namespace rinkmash {

// The values that belong to the maker's accounts. They are configuration, not code: fromServices()
// takes them from the services' configuration file; where it names none, the placeholders stay.
// The advertisement unit ids come from the "ads" section (AdsConfig).
struct RinkmashConfig {
    // "analytics" / "propertyId": "" sends nothing.
    std::string analyticsPropertyID;
    // "analytics" / "sendAll", a debug switch: every sampled event passes its draw.
    bool analyticsSendAll = false;
    std::string storeAppID;
    // "gamesService" / "starScoreLeaderboardId" and "bestTournamentLeaderboardId".
    std::string starScoreLeaderboardID = "desktop-star-score";
    std::string bestTournamentLeaderboardID = "desktop-best-tournament";

    // The run's configuration (platform::services::Config::current()) over these defaults.
    static RinkmashConfig fromServices();
};

} // namespace rinkmash
