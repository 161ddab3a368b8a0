/*
 * Turns a fixed table of countries and their characters into shared Player objects, and answers
 * lookups and steps between unlocked characters. The table never changes, while the built roster
 * lives in the current RunState and is filled on first use by ensureBuilt. Ids come from a
 * country's prefix and a row's position, so table order decides both identity and browsing order.
 * A call to initPlayers discards locked states set earlier, so saved data has to be loaded after
 * it, not before.
 */
#include "game/gameSetup/players/PlayerPresets.hpp"

#include "platform/state/RunState.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string_view>

namespace rinkmash {

namespace {

// A coinPrice of 0 makes the character free from the start, wherever it stands in its country:
// CZECH costs 10000 while CZECH1 is free. Heads repeat between countries (head_gold05 serves both
// CANADA4 and RUSSIA4), so a head name does not identify a character.
struct CharacterRow {
    std::string_view head;
    int coinPrice;
    std::string_view name;
};

// The prefix is held apart from the country id because the two differ for AUSTRIA, whose
// characters are ITALY, ITALY1 and so on, and for SLOVENIA, which uses KAZAKHSTAN. Stat presets
// and saved data go by the character id, so changing a prefix cuts its characters off from both.
struct CountryRoster {
    std::string_view countryID;
    std::string_view prefix;
    std::string_view bodyTexture;
    std::string_view handTexture;
    std::vector<CharacterRow> characters; // position 0 is the id without a number
};

// Ordinary characters have a first name and a surname; the gold heads are named after a playing
// position, the mascots after an animal or a character type.
const std::vector<CountryRoster>& rosterTable() {
    // Built once, on the first call; the string_views point at literals and so stay valid. A new
    // character belongs at the end of its country: inserting it earlier shifts the ids after it,
    // and with them the stats and saved state they select. PlayerPresets::NUM_PLAYERS has to
    // follow the number of rows.
    static const std::vector<CountryRoster> table = {
        {"CANADA",
         "CANADA",
         "body_canada",
         "hand_canada",
         {{"head_canada01", 0, "Logan Tremblay"},
          {"head_canada02", 8000, "Owen Gagnon"},
          {"head_canada03", 12000, "Tyler Fournier"},
          {"head_canada04", 30000, "Nolan Mackenzie"},
          {"head_gold05", 50000, "Centre"},
          {"head_panda", 100000, "Panda"}}},
        {"SWEDEN",
         "SWEDEN",
         "body_sweden",
         "hand_sweden",
         {{"head_sweden01", 0, "Erik Lindqvist"},
          {"head_sweden02", 7500, "Oskar Berglund"},
          {"head_sweden03", 12000, "Nils Sandberg"},
          {"head_sweden04", 30000, "Anton Holmgren"},
          {"head_gold01", 50000, "Left Wing"},
          {"head_giraffe", 100000, "Giraffe"}}},
        {"CZECH",
         "CZECH",
         "body_czech",
         "hand_czech",
         {{"head_czech01", 10000, "Jakub Novotny"},
          {"head_czech02", 0, "Tomas Dvorak"},
          {"head_czech03", 7000, "Ondrej Kral"},
          {"head_czech04", 24000, "Lukas Prochazka"},
          {"head_gold06", 50000, "Right Wing"},
          {"head_czech05", 100000, "Golem"}}},
        {"FRANCE",
         "FRANCE",
         "body_france",
         "hand_france",
         {{"head_france01", 0, "Julien Moreau"},
          {"head_france02", 4000, "Hugo Lefebvre"},
          {"head_france03", 6000, "Bastien Girard"},
          {"head_france04", 24000, "Theo Marchand"},
          {"head_gold02", 50000, "Goalie"},
          {"head_france05", 100000, "Mime"}}},
        {"SLOVAKIA",
         "SLOVAKIA",
         "body_slovakia",
         "hand_slovakia",
         {{"head_slovakia01", 0, "Marek Kovac"},
          {"head_slovakia02", 5000, "Peter Hudak"},
          {"head_slovakia03", 10000, "Juraj Baran"},
          {"head_slovakia04", 24000, "Matus Sedlak"},
          {"head_gold07", 50000, "Defenceman"},
          {"head_fox", 100000, "Fox"}}},
        {"NORWAY",
         "NORWAY",
         "body_norway",
         "hand_norway",
         {{"head_norway01", 0, "Magnus Haugen"},
          {"head_norway02", 3000, "Sindre Bakke"},
          {"head_norway03", 5000, "Eirik Solberg"},
          {"head_norway04", 24000, "Henrik Dahl"},
          {"head_gold03", 50000, "Winger"},
          {"head_norway05", 50000, "Viking"},
          {"head_squirrel", 100000, "Squirrel"}}},
        {"DENMARK",
         "DENMARK",
         "body_denmark",
         "hand_denmark",
         {{"head_denmark01", 0, "Mads Kjaer"},
          {"head_denmark02", 4000, "Rasmus Holm"},
          {"head_denmark03", 6000, "Frederik Lund"},
          {"head_denmark04", 24000, "Kasper Norgaard"},
          {"head_gold08", 50000, "Enforcer"},
          {"head_panther", 100000, "Panther"}}},
        {"AUSTRIA",
         "ITALY",
         "body_austria",
         "hand_austria",
         {{"head_austria01", 0, "Florian Gruber"},
          {"head_austria02", 5000, "Lukas Steiner"},
          {"head_austria03", 7000, "Matthias Huber"},
          {"head_austria04", 24000, "Stefan Wimmer"},
          {"head_gold04", 50000, "Playmaker"},
          {"head_crocodile", 100000, "Crocodile"}}},
        {"RUSSIA",
         "RUSSIA",
         "body_russia",
         "hand_russia",
         {{"head_russia01", 0, "Dmitri Volkov"},
          {"head_russia02", 10000, "Ivan Zhukov"},
          {"head_russia03", 12000, "Pavel Orlov"},
          {"head_russia04", 30000, "Yegor Lebedev"},
          {"head_gold05", 50000, "Power Forward"},
          {"head_russia05", 100000, "Matryoshka"}}},
        {"USA",
         "USA",
         "body_usa",
         "hand_usa",
         {{"head_usa01", 0, "Brett Donovan"},
          {"head_usa02", 8000, "Mason Whitaker"},
          {"head_usa03", 12000, "Cole Harper"},
          {"head_usa04", 24000, "Tanner Brooks"},
          {"head_usa05", 200000, "Astronaut"},
          {"head_gold01", 50000, "Sniper"},
          {"head_usa06", 100000, "Cowboy"}}},
        {"BELARUS",
         "BELARUS",
         "body_belarus",
         "hand_belarus",
         {{"head_belarus01", 0, "Artyom Zhuk"},
          {"head_belarus02", 4000, "Maksim Lisovsky"},
          {"head_belarus03", 6000, "Denis Savich"},
          {"head_belarus04", 24000, "Kirill Yakimenko"},
          {"head_gold06", 50000, "Forward"},
          {"head_zebra", 100000, "Zebra"}}},
        {"FINLAND",
         "FINLAND",
         "body_finlandia",
         "hand_finland",
         {{"head_finland01", 0, "Aleksi Virtanen"},
          {"head_finland02", 8000, "Joonas Heikkinen"},
          {"head_finland03", 12000, "Eetu Laaksonen"},
          {"head_finland04", 24000, "Ville Korpela"},
          {"head_gold02", 50000, "Goaltender"},
          {"head_chameleon", 100000, "Chameleon"}}},
        {"SWITZERLAND",
         "SWITZERLAND",
         "body_switzerland",
         "hand_switzerland",
         {{"head_switzerland01", 0, "Luca Brunner"},
          {"head_switzerland02", 6000, "Nico Baumann"},
          {"head_switzerland03", 8000, "Reto Keller"},
          {"head_switzerland04", 24000, "Fabian Meier"},
          {"head_gold07", 50000, "Blueliner"},
          {"head_rabbit", 100000, "Rabbit"}}},
        {"LATVIA",
         "LATVIA",
         "body_latvia",
         "hand_latvia",
         {{"head_latvia01", 0, "Janis Ozols"},
          {"head_latvia02", 4000, "Kristaps Berzins"},
          {"head_latvia03", 6000, "Martins Kalnins"},
          {"head_latvia04", 24000, "Edgars Liepa"},
          {"head_gold03", 50000, "Rover"},
          {"head_beaver", 100000, "Beaver"}}},
        {"GERMANY",
         "GERMANY",
         "body_germany",
         "hand_germany",
         {{"head_germany01", 0, "Jonas Becker"},
          {"head_germany02", 6000, "Leon Hoffmann"},
          {"head_germany03", 8000, "Tim Schubert"},
          {"head_germany04", 24000, "Felix Krause"},
          {"head_gold08", 50000, "Point Man"},
          {"head_tiger", 100000, "Tiger"}}},
        {"SLOVENIA",
         "KAZAKHSTAN",
         "body_slovenia",
         "hand_slovenia",
         {{"head_slovenia01", 0, "Ziga Novak"},
          {"head_slovenia02", 2000, "Jan Kovacic"},
          {"head_slovenia03", 5000, "Luka Zupan"},
          {"head_slovenia04", 24000, "Matej Horvat"},
          {"head_gold04", 50000, "Netminder"},
          {"head_skunk", 100000, "Skunk"}}},
    };
    return table;
}

// The list gives the browsing order, which the map cannot, as it sorts by id. Both are filled
// together, so each id in the list has a player in the map.
struct Roster {
    std::vector<std::string> list;
    std::map<std::string, std::shared_ptr<Player>> players;
};

// Block is local, so other code cannot name the type and the roster is reached only through this
// function.
Roster& roster() {
    struct Block {
        Roster value;
    };
    return platform::RunState::current().get<Block>().value;
}

// An empty list means not built yet. This works as the flag because initPlayers always adds at
// least DEFAULT.
void ensureBuilt() {
    if (roster().list.empty()) {
        PlayerPresets::initPlayers();
    }
}

// Position 0 gives the bare prefix and later ones append their number, so the seven USA rows
// become USA, USA1 and on to USA6.
std::string characterID(std::string_view prefix, std::size_t position) {
    std::string id(prefix);
    if (position > 0) {
        id += std::to_string(position);
    }
    return id;
}

// Position of the id in the list; an id not in the list counts as one past the end.
std::size_t positionOf(const std::string& id) {
    const auto& list = roster().list;
    auto it = std::find(list.begin(), list.end(), id);
    return static_cast<std::size_t>(it - list.begin());
}

// Does the walk for both public step methods. It visits each place at most once, beginning beside
// the current character and ending on it, and stops at the first unlocked one.
std::string step(const std::string& currentPlayer, bool skipDefault, bool forward) {
    ensureBuilt();
    const auto& list = roster().list;
    const std::size_t n = list.size();
    // For an unknown id p equals n, which the modulo below treats like place 0: a forward walk
    // begins at 1 and a backward walk at n - 1.
    const std::size_t p = positionOf(currentPlayer);
    for (std::size_t k = 1; k <= n; ++k) {
        // With n = 99, going forward from place 98 gives 0 and then 1; going backward from place 1
        // gives (99 + 1 - 1) % 99 = 0 and then 98. Adding n before subtracting keeps the unsigned
        // value from wrapping below zero. At k = n both directions land on p itself.
        std::size_t i = forward ? (p + k) % n : (n + p - k % n) % n;
        const std::string& id = list[i];
        if (skipDefault && id == PlayerPresets::DEFAULT) {
            continue;
        }
        if (!roster().players.at(id)->locked()) {
            return id;
        }
    }
    // Reached when everything is locked, or when DEFAULT is the only unlocked character and is
    // being skipped, so skipDefault does not rule out getting DEFAULT back.
    return PlayerPresets::DEFAULT;
}

} // namespace

// Fills a local roster and moves it in at the end, so a failure midway leaves the old one whole.
// Players handed out earlier live on with their holders but are no longer the ones consulted here:
// unlocking such an object does not change stepping or counting.
void PlayerPresets::initPlayers() {
    Roster fresh;
    fresh.list.emplace_back(DEFAULT);
    fresh.players.emplace(
        DEFAULT, std::make_shared<Player>(DEFAULT, DEFAULT, "head_default", "body_default", "hand_default"));
    for (const CountryRoster& country : rosterTable()) {
        for (std::size_t pos = 0; pos < country.characters.size(); ++pos) {
            const CharacterRow& row = country.characters[pos];
            std::string id = characterID(country.prefix, pos);
            fresh.list.push_back(id);
            // The diamond price is 0 for the whole table, so the coin price alone decides whether
            // a character starts locked.
            fresh.players.emplace(
                id, std::make_shared<Player>(id, std::string(row.name), std::string(row.head),
                                             std::string(country.bodyTexture),
                                             std::string(country.handTexture), row.coinPrice, 0));
        }
    }
    roster() = std::move(fresh);
}

// Gives out the roster's own object, not a copy, so setLocked on it shows at once in stepping and
// counting.
std::shared_ptr<Player> PlayerPresets::getPlayer(const std::string& playerID) {
    ensureBuilt();
    auto it = roster().players.find(playerID);
    return it == roster().players.end() ? nullptr : it->second;
}

std::string PlayerPresets::getPlayerName(const std::string& playerID) {
    auto p = getPlayer(playerID);
    return p ? p->name() : std::string();
}

std::string PlayerPresets::getNextUnlockedPlayer(const std::string& currentPlayer, bool skipDefault) {
    return step(currentPlayer, skipDefault, true);
}

std::string PlayerPresets::getPrevUnlockedPlayer(const std::string& currentPlayer, bool skipDefault) {
    return step(currentPlayer, skipDefault, false);
}

// Reads the live locked flags on each call. A freshly built roster gives 17: DEFAULT and one free
// character in each of the 16 countries.
int PlayerPresets::getNumOfUnlockedPlayers() {
    ensureBuilt();
    int n = 0;
    for (const auto& [id, p] : roster().players) {
        n += p->locked() ? 0 : 1;
    }
    return n;
}

// The reference is to the roster's own vector, whose contents initPlayers replaces, so do not call
// that while iterating over it.
const std::vector<std::string>& PlayerPresets::list() {
    ensureBuilt();
    return roster().list;
}

// Reads the fixed table, so it does not need the roster built. An id that is not a country of the
// table comes back unchanged: ITALY, being only a prefix, gives ITALY.
std::string PlayerPresets::idPrefixOf(const std::string& countryID) {
    for (const CountryRoster& country : rosterTable()) {
        if (country.countryID == countryID) {
            return std::string(country.prefix);
        }
    }
    return countryID;
}

} // namespace rinkmash
