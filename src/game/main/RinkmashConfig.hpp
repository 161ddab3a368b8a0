#pragma once

#include <string>

namespace rinkmash {

// The values that belong to the maker's accounts. They are configuration, not code: the desktop
// build has no analytics or games service, so its values are placeholders. The advertisement unit
// ids come from the "ads" section of config.json.
struct RinkmashConfig {
    std::string analyticsPropertyID;
    std::string storeAppID;
    std::string starScoreLeaderboardID = "desktop-star-score";
};

} // namespace rinkmash
