/*
 * Reads the advertisement settings from parsed JSON, starting from a default-constructed config
 * and overwriting a field only when its key holds a usable value. One bad entry therefore never
 * discards the others, and nothing is reported about it.
 */
#include "platform/services/ads/AdsConfig.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

void readString(const nlohmann::json& section, const char* key, std::string& into) {
    if (auto it = section.find(key); it != section.end() && it->is_string()) {
        into = it->get<std::string>();
    }
}

void readNumber(const nlohmann::json& section, const char* key, double low, double high, double& into) {
    if (auto it = section.find(key); it != section.end() && it->is_number()) {
        const double v = it->get<double>();
        // std::clamp would let NaN through and turn infinity into a limit, so a non-finite number
        // leaves the default instead. Finite ones are pulled into range: a loadFailureRate of 1.5
        // becomes 1, a loadDelayMs of -5 becomes 0.
        if (std::isfinite(v)) {
            into = std::clamp(v, low, high);
        }
    }
}

} // namespace

AdsConfig AdsConfig::fromJson(const nlohmann::json& adsSection) {
    AdsConfig config;
    if (!adsSection.is_object()) {
        return config;
    }
    readString(adsSection, "bannerUnitId", config.bannerUnitId);
    readString(adsSection, "interstitialUnitId", config.interstitialUnitId);
    readString(adsSection, "rewardedVideoUnitId", config.rewardedVideoUnitId);
    if (auto it = adsSection.find("desktopVideo"); it != adsSection.end() && it->is_boolean()) {
        config.desktopVideo = it->get<bool>();
    }
    readNumber(adsSection, "loadDelayMs", 0, MAX_LOAD_DELAY_MS, config.loadDelayMs);
    readNumber(adsSection, "loadFailureRate", 0, 1, config.loadFailureRate);
    return config;
}

} // namespace platform
