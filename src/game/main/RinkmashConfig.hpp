#pragma once

#include <string>

namespace rinkmash {

// The values that belong to the maker's accounts. They are configuration, not code: the desktop
// build has no analytics, advertisements or games service, so its values are placeholders (the ad
// codes only need to be non-empty for the advertisement wrapper to initialise).
struct RinkmashConfig {
    std::string analyticsPropertyID;
    std::string bannerAdUnitID = "desktop-banner";
    std::string interstitialAdUnitID = "desktop-interstitial";
    std::string rewardedVideoAdUnitID = "desktop-rewarded-video";
    std::string storeAppID;
    std::string starScoreLeaderboardID = "desktop-star-score";
};

} // namespace rinkmash
