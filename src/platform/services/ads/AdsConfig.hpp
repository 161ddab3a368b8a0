#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

// The "ads" section of the configuration file:
//
//     "ads": {"bannerUnitId": "...", "interstitialUnitId": "...", "rewardedVideoUnitId": "...",
//             "desktopVideo": true, "loadDelayMs": 1500, "loadFailureRate": 0.25}
//
// The three unit ids belong to the maker's advertisement account. "desktopVideo" turns on the
// desktop's stand-in for the phone's advertisement extension (off: no ads, as on a device without
// them); a load then succeeds after "loadDelayMs" or fails with the chance "loadFailureRate".
struct AdsConfig {
    static constexpr double MAX_LOAD_DELAY_MS = 600000;

    std::string bannerUnitId = "desktop-banner";
    std::string interstitialUnitId = "desktop-interstitial";
    std::string rewardedVideoUnitId = "desktop-rewarded-video";
    bool desktopVideo = false;
    double loadDelayMs = 1000;
    double loadFailureRate = 0;

    // Missing keys, values of the wrong type and a section that is no object leave the defaults;
    // numbers are clamped into range (delay 0 to MAX_LOAD_DELAY_MS, rate 0 to 1).
    static AdsConfig fromJson(const nlohmann::json& adsSection);
};

} // namespace platform
