/*
 * Picks a team's flag texture, falling back to the default flag, and scales flag images to a
 * wanted height.
 */
#include "game/display/results/ResultFlags.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"

namespace rinkmash {

std::string resultFlagTextureName(const std::string& teamID) {
    if (!teamID.empty()) {
        if (auto country = CountryPresets::getCountry(teamID);
            country && !country->flagTextureName().empty()) {
            return country->flagTextureName();
        }
    }
    return CountryPresets::defaultFlagTextureName;
}

void fitFlagToHeight(platform::Image& flag, double height) {
    flag.readjustSize();
    // The scale goes back to 1 before the height is read, so repeated calls don't build on each
    // other. A flag 20 high fitted to 30 gets scale 1.5; one without height stays at 1, which
    // avoids dividing by zero.
    flag.setScale(1.0);
    if (flag.height() > 0) {
        flag.setScale(height / flag.height());
    }
}

} // namespace rinkmash
