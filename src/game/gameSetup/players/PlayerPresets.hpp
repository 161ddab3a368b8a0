#pragma once

#include "game/gameSetup/players/Player.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The fixed table of the 98 playable characters and the placeholder "DEFAULT", in list order:
// "DEFAULT" first, then the countries in the order of the country list, each with its ids in number
// order.
class PlayerPresets {
public:
    static constexpr const char* DEFAULT = "DEFAULT";
    static constexpr int NUM_PLAYERS = 99;
    // One constant per character id, in list order; callers write the literal ids.
    static constexpr const char* PLAYER_CANADA = "CANADA";
    static constexpr const char* PLAYER_CANADA1 = "CANADA1";
    static constexpr const char* PLAYER_CANADA2 = "CANADA2";
    static constexpr const char* PLAYER_CANADA3 = "CANADA3";
    static constexpr const char* PLAYER_CANADA4 = "CANADA4";
    static constexpr const char* PLAYER_CANADA5 = "CANADA5";
    static constexpr const char* PLAYER_SWEDEN = "SWEDEN";
    static constexpr const char* PLAYER_SWEDEN1 = "SWEDEN1";
    static constexpr const char* PLAYER_SWEDEN2 = "SWEDEN2";
    static constexpr const char* PLAYER_SWEDEN3 = "SWEDEN3";
    static constexpr const char* PLAYER_SWEDEN4 = "SWEDEN4";
    static constexpr const char* PLAYER_SWEDEN5 = "SWEDEN5";
    static constexpr const char* PLAYER_CZECH = "CZECH";
    static constexpr const char* PLAYER_CZECH1 = "CZECH1";
    static constexpr const char* PLAYER_CZECH2 = "CZECH2";
    static constexpr const char* PLAYER_CZECH3 = "CZECH3";
    static constexpr const char* PLAYER_CZECH4 = "CZECH4";
    static constexpr const char* PLAYER_CZECH5 = "CZECH5";
    static constexpr const char* PLAYER_FRANCE = "FRANCE";
    static constexpr const char* PLAYER_FRANCE1 = "FRANCE1";
    static constexpr const char* PLAYER_FRANCE2 = "FRANCE2";
    static constexpr const char* PLAYER_FRANCE3 = "FRANCE3";
    static constexpr const char* PLAYER_FRANCE4 = "FRANCE4";
    static constexpr const char* PLAYER_FRANCE5 = "FRANCE5";
    static constexpr const char* PLAYER_SLOVAKIA = "SLOVAKIA";
    static constexpr const char* PLAYER_SLOVAKIA1 = "SLOVAKIA1";
    static constexpr const char* PLAYER_SLOVAKIA2 = "SLOVAKIA2";
    static constexpr const char* PLAYER_SLOVAKIA3 = "SLOVAKIA3";
    static constexpr const char* PLAYER_SLOVAKIA4 = "SLOVAKIA4";
    static constexpr const char* PLAYER_SLOVAKIA5 = "SLOVAKIA5";
    static constexpr const char* PLAYER_NORWAY = "NORWAY";
    static constexpr const char* PLAYER_NORWAY1 = "NORWAY1";
    static constexpr const char* PLAYER_NORWAY2 = "NORWAY2";
    static constexpr const char* PLAYER_NORWAY3 = "NORWAY3";
    static constexpr const char* PLAYER_NORWAY4 = "NORWAY4";
    static constexpr const char* PLAYER_NORWAY5 = "NORWAY5";
    static constexpr const char* PLAYER_NORWAY6 = "NORWAY6";
    static constexpr const char* PLAYER_DENMARK = "DENMARK";
    static constexpr const char* PLAYER_DENMARK1 = "DENMARK1";
    static constexpr const char* PLAYER_DENMARK2 = "DENMARK2";
    static constexpr const char* PLAYER_DENMARK3 = "DENMARK3";
    static constexpr const char* PLAYER_DENMARK4 = "DENMARK4";
    static constexpr const char* PLAYER_DENMARK5 = "DENMARK5";
    static constexpr const char* PLAYER_ITALY = "ITALY";
    static constexpr const char* PLAYER_ITALY1 = "ITALY1";
    static constexpr const char* PLAYER_ITALY2 = "ITALY2";
    static constexpr const char* PLAYER_ITALY3 = "ITALY3";
    static constexpr const char* PLAYER_ITALY4 = "ITALY4";
    static constexpr const char* PLAYER_ITALY5 = "ITALY5";
    static constexpr const char* PLAYER_RUSSIA = "RUSSIA";
    static constexpr const char* PLAYER_RUSSIA1 = "RUSSIA1";
    static constexpr const char* PLAYER_RUSSIA2 = "RUSSIA2";
    static constexpr const char* PLAYER_RUSSIA3 = "RUSSIA3";
    static constexpr const char* PLAYER_RUSSIA4 = "RUSSIA4";
    static constexpr const char* PLAYER_RUSSIA5 = "RUSSIA5";
    static constexpr const char* PLAYER_USA = "USA";
    static constexpr const char* PLAYER_USA1 = "USA1";
    static constexpr const char* PLAYER_USA2 = "USA2";
    static constexpr const char* PLAYER_USA3 = "USA3";
    static constexpr const char* PLAYER_USA4 = "USA4";
    static constexpr const char* PLAYER_USA5 = "USA5";
    static constexpr const char* PLAYER_USA6 = "USA6";
    static constexpr const char* PLAYER_BELARUS = "BELARUS";
    static constexpr const char* PLAYER_BELARUS1 = "BELARUS1";
    static constexpr const char* PLAYER_BELARUS2 = "BELARUS2";
    static constexpr const char* PLAYER_BELARUS3 = "BELARUS3";
    static constexpr const char* PLAYER_BELARUS4 = "BELARUS4";
    static constexpr const char* PLAYER_BELARUS5 = "BELARUS5";
    static constexpr const char* PLAYER_FINLAND = "FINLAND";
    static constexpr const char* PLAYER_FINLAND1 = "FINLAND1";
    static constexpr const char* PLAYER_FINLAND2 = "FINLAND2";
    static constexpr const char* PLAYER_FINLAND3 = "FINLAND3";
    static constexpr const char* PLAYER_FINLAND4 = "FINLAND4";
    static constexpr const char* PLAYER_FINLAND5 = "FINLAND5";
    static constexpr const char* PLAYER_SWITZERLAND = "SWITZERLAND";
    static constexpr const char* PLAYER_SWITZERLAND1 = "SWITZERLAND1";
    static constexpr const char* PLAYER_SWITZERLAND2 = "SWITZERLAND2";
    static constexpr const char* PLAYER_SWITZERLAND3 = "SWITZERLAND3";
    static constexpr const char* PLAYER_SWITZERLAND4 = "SWITZERLAND4";
    static constexpr const char* PLAYER_SWITZERLAND5 = "SWITZERLAND5";
    static constexpr const char* PLAYER_LATVIA = "LATVIA";
    static constexpr const char* PLAYER_LATVIA1 = "LATVIA1";
    static constexpr const char* PLAYER_LATVIA2 = "LATVIA2";
    static constexpr const char* PLAYER_LATVIA3 = "LATVIA3";
    static constexpr const char* PLAYER_LATVIA4 = "LATVIA4";
    static constexpr const char* PLAYER_LATVIA5 = "LATVIA5";
    static constexpr const char* PLAYER_GERMANY = "GERMANY";
    static constexpr const char* PLAYER_GERMANY1 = "GERMANY1";
    static constexpr const char* PLAYER_GERMANY2 = "GERMANY2";
    static constexpr const char* PLAYER_GERMANY3 = "GERMANY3";
    static constexpr const char* PLAYER_GERMANY4 = "GERMANY4";
    static constexpr const char* PLAYER_GERMANY5 = "GERMANY5";
    static constexpr const char* PLAYER_KAZAKHSTAN = "KAZAKHSTAN";
    static constexpr const char* PLAYER_KAZAKHSTAN1 = "KAZAKHSTAN1";
    static constexpr const char* PLAYER_KAZAKHSTAN2 = "KAZAKHSTAN2";
    static constexpr const char* PLAYER_KAZAKHSTAN3 = "KAZAKHSTAN3";
    static constexpr const char* PLAYER_KAZAKHSTAN4 = "KAZAKHSTAN4";
    static constexpr const char* PLAYER_KAZAKHSTAN5 = "KAZAKHSTAN5";

    // Builds the 99 characters anew (every one locked or free by its price).
    static void initPlayers();
    // Null for an id not in the table.
    static std::shared_ptr<Player> getPlayer(const std::string& playerID);
    // The display name, the same in every language; "" for an id not in the table.
    static std::string getPlayerName(const std::string& playerID);
    // The next (previous) unlocked character in list order, wrapping; the current one comes last, so a
    // sole unlocked character returns itself. "DEFAULT" is passed over while skipDefault; an id not in
    // the list starts from the end. "DEFAULT" when none qualifies.
    static std::string getNextUnlockedPlayer(const std::string& currentPlayer, bool skipDefault = true);
    static std::string getPrevUnlockedPlayer(const std::string& currentPlayer, bool skipDefault = true);
    // Unlocked characters, "DEFAULT" included.
    static int getNumOfUnlockedPlayers();
    static const std::vector<std::string>& list();

    // The character-id prefix of a country's characters (its id, but "ITALY" for "AUSTRIA" and
    // "KAZAKHSTAN" for "SLOVENIA").
    static std::string idPrefixOf(const std::string& countryID);
};

} // namespace rinkmash
