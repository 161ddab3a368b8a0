#pragma once

#include "game/gameSetup/countries/Country.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The sixteen national teams and the placeholder "DEFAULT", and the lookups between characters and
// countries. The order of list() is fixed: the statistics count cups won per country by that index.
class CountryPresets {
public:
    static constexpr const char* DEFAULT = "DEFAULT";
    static constexpr const char* CANADA = "CANADA";
    static constexpr const char* SWEDEN = "SWEDEN";
    static constexpr const char* CZECH = "CZECH";
    static constexpr const char* FRANCE = "FRANCE";
    static constexpr const char* SLOVAKIA = "SLOVAKIA";
    static constexpr const char* NORWAY = "NORWAY";
    static constexpr const char* DENMARK = "DENMARK";
    // Named after the character-id prefix of the country it holds.
    static constexpr const char* ITALY = "AUSTRIA";
    static constexpr const char* RUSSIA = "RUSSIA";
    static constexpr const char* USA = "USA";
    static constexpr const char* BELARUS = "BELARUS";
    static constexpr const char* FINLAND = "FINLAND";
    static constexpr const char* SWITZERLAND = "SWITZERLAND";
    static constexpr const char* LATVIA = "LATVIA";
    static constexpr const char* GERMANY = "GERMANY";
    static constexpr const char* KAZAKHSTAN = "SLOVENIA";
    static constexpr const char* defaultFlagTextureName = "flag_default";
    static constexpr int NUM_COUNTRIES = 17;

    using LocaleLookup = std::function<std::string(const std::string& key)>;

    // Builds the 17 countries and the character table (PlayerPresets::initPlayers) anew.
    static void initCountries();
    // The 17 ids in table order, "DEFAULT" first; available before initCountries.
    static const std::vector<std::string>& list();
    // Index of the id in list(), or -1.
    static int indexOf(const std::string& countryID);
    // Null for an id not in the table.
    static std::shared_ptr<Country> getCountry(const std::string& countryID);
    // The language files' text under the country id, or the country's name when that is empty.
    static std::string getCountryName(const std::string& countryID);
    // The id of the country whose list holds the character; "" when none does.
    static std::string getPlayersCountryID(const std::string& playerID);
    static std::string getPlayerFlagTextureName(const std::string& playerID);
    static std::string getPlayerTeamName(const std::string& playerID);
    // Characters over all lists, "DEFAULT" included (99).
    static int getNumOfAvailablePlayers();
    static int getNumOfUnlockedPlayers();
    static int getNumOfUnlockedPlayersInTeam(const std::string& teamID);

    // The locale manager's getString; none until the language files are loaded.
    static void setLocaleLookup(LocaleLookup lookup);
};

} // namespace rinkmash
