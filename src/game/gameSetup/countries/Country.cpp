/*
 * Stores a country's id, name, flag texture name and player names; the add methods append in the
 * order given and keep duplicates.
 */
#include "game/gameSetup/countries/Country.hpp"

#include <utility>

namespace rinkmash {

Country::Country(std::string ID, std::string name, std::string flagTextureName)
    : _ID(std::move(ID)), _name(std::move(name)), _flagTextureName(std::move(flagTextureName)) {}

void Country::addPlayer(std::string playerName) {
    _players.push_back(std::move(playerName));
}

void Country::addPlayers(std::initializer_list<std::string> players) {
    for (const std::string& p : players) {
        // Copied, because the elements of an initializer list are const and can't be moved from.
        _players.push_back(p);
    }
}

void Country::addPlayers(const std::vector<std::string>& players) {
    _players.insert(_players.end(), players.begin(), players.end());
}

} // namespace rinkmash
