#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace rinkmash {

// One national team: id, fallback name, flag and its characters in order; the first is its
// representative (its basic stats decide the team's simulated scores).
class Country {
public:
    Country(std::string ID, std::string name, std::string flagTextureName);

    const std::string& ID() const { return _ID; }
    const std::string& name() const { return _name; }
    const std::string& flagTextureName() const { return _flagTextureName; }
    const std::vector<std::string>& players() const { return _players; }

    void addPlayer(std::string playerName);
    void addPlayers(std::initializer_list<std::string> players);
    void addPlayers(const std::vector<std::string>& players);

private:
    std::string _ID;
    std::string _name;
    std::string _flagTextureName;
    std::vector<std::string> _players;
};

} // namespace rinkmash
