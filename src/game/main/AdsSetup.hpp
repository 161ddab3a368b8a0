#pragma once

#include "platform/services/ads/AdsConfig.hpp"

#include <nlohmann/json.hpp>

namespace veske {
class VeskEngine;
}

namespace rinkmash {

// The "ads" object of config.json in the data folder; null when the file, the section or valid JSON
// is missing (one line on stderr for a file that cannot be read as JSON).
nlohmann::json loadAdsSection();

// Gives the advertisement wrapper its extension and initialises it, only where ads are supported:
// with the desktop's video stand-in switched on, an AdDesktopExtension drawing over the engine's
// stage; otherwise none, and the wrapper stays uninitialised. Ids the wrapper would refuse (an
// empty banner id) leave ads off with a line on stderr instead of stopping the start-up.
void setUpAds(const platform::AdsConfig& config, veske::VeskEngine& engine);

} // namespace rinkmash
