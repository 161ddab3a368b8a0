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
