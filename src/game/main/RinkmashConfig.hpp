#pragma once

#include <string>

namespace rinkmash {

// The values that belong to the maker's accounts. They are configuration, not code: fromServices()
// takes them from the services' configuration file; where it names none, the placeholders stay
// (the ad codes only need to be non-empty for the advertisement wrapper to initialise).
struct RinkmashConfig {
    // "analytics" / "propertyId": "" sends nothing.
    std::string analyticsPropertyID;
    // "analytics" / "sendAll", a debug switch: every sampled event passes its draw.
    bool analyticsSendAll = false;
    std::string bannerAdUnitID = "desktop-banner";
    std::string interstitialAdUnitID = "desktop-interstitial";
    std::string rewardedVideoAdUnitID = "desktop-rewarded-video";
    std::string storeAppID;
    std::string starScoreLeaderboardID = "desktop-star-score";

    // The run's configuration (platform::services::Config::current()) over these defaults.
    static RinkmashConfig fromServices();
};

} // namespace rinkmash
