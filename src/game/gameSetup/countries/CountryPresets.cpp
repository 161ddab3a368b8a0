/*
 * Builds the country table and answers lookups between countries and characters. Each country
 * starts as an empty Country in a map by id; its roster is then filled by matching character ids
 * against the country's prefix, and a second map records the way back from character to country.
 * Both maps live in the current RunState, as does the optional locale function. Lookups that need
 * the table build it on first use, so callers need no explicit initCountries.
 */
#include "game/gameSetup/countries/CountryPresets.hpp"

#include "game/gameSetup/players/PlayerPresets.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

namespace rinkmash {

namespace {

struct Countries {
    std::map<std::string, std::shared_ptr<Country>> byID;
    std::map<std::string, std::string> countryOfPlayer;
};

// The local Block type wraps the value so it can be requested from the current RunState; the
// reference returned is to that stored table, so assigning to it replaces the table for later
// lookups.
Countries& countries() {
    struct Block {
        Countries value;
    };
    return platform::RunState::current().get<Block>().value;
}

CountryPresets::LocaleLookup& localeLookup() {
    struct Block {
        CountryPresets::LocaleLookup value;
    };
    return platform::RunState::current().get<Block>().value;
}

void ensureBuilt() {
    if (countries().byID.empty()) {
        CountryPresets::initCountries();
    }
}

// Lower-cases the id behind "flag_", so "CANADA" gives "flag_canada". Two ids are answered before
// that rule because their textures do not follow it.
std::string flagOf(const std::string& countryID) {
    if (countryID == CountryPresets::DEFAULT) {
        return CountryPresets::defaultFlagTextureName;
    }
    if (countryID == CountryPresets::NORWAY) {
        return "flag_normay"; // as the texture atlas names it
    }
    std::string flag = "flag_";
    for (char ch : countryID) {
        flag += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return flag;
}

} // namespace

const std::vector<std::string>& CountryPresets::list() {
    static const std::vector<std::string> ids = {
        DEFAULT, CANADA, SWEDEN,  CZECH,   FRANCE,      SLOVAKIA, NORWAY,  DENMARK,    ITALY,
        RUSSIA,  USA,    BELARUS, FINLAND, SWITZERLAND, LATVIA,   GERMANY, KAZAKHSTAN,
    };
    return ids;
}

int CountryPresets::indexOf(const std::string& countryID) {
    const auto& ids = list();
    auto it = std::find(ids.begin(), ids.end(), countryID);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

void CountryPresets::initCountries() {
    Countries fresh;
    for (const std::string& id : list()) {
        fresh.byID.emplace(id, std::make_shared<Country>(id, id, flagOf(id)));
    }
    PlayerPresets::initPlayers();
    // The roster list runs country by country in the same order, each id beginning with its prefix.
    const std::vector<std::string>& roster = PlayerPresets::list();
    fresh.byID.at(DEFAULT)->addPlayer(PlayerPresets::DEFAULT);
    fresh.countryOfPlayer.emplace(PlayerPresets::DEFAULT, DEFAULT);
    for (const std::string& id : list()) {
        if (id == DEFAULT) {
            continue;
        }
        const std::string prefix = PlayerPresets::idPrefixOf(id);
        for (const std::string& playerID : roster) {
            // The size test comes first because all_of is true for an empty range and the iterator
            // must not pass the end. Together with the prefix test below, prefix "AB" takes "AB"
            // and "AB2" but leaves "ABC2", so a prefix that merely begins another one does not
            // collect its characters.
            bool numbered = playerID.size() > prefix.size() &&
                            std::all_of(playerID.begin() + static_cast<long>(prefix.size()), playerID.end(),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (playerID.compare(0, prefix.size(), prefix) == 0 &&
                (playerID.size() == prefix.size() || numbered)) {
                fresh.byID.at(id)->addPlayer(playerID);
                // emplace keeps an existing entry, so a character that matched two prefixes would
                // stay mapped to the country earlier in list().
                fresh.countryOfPlayer.emplace(playerID, id);
            }
        }
    }
    // The table is swapped in whole at the end, so an exception during the build leaves the old
    // one in place. Country pointers handed out earlier stay valid but belong to the old table.
    countries() = std::move(fresh);
}

std::shared_ptr<Country> CountryPresets::getCountry(const std::string& countryID) {
    ensureBuilt();
    auto it = countries().byID.find(countryID);
    return it == countries().byID.end() ? nullptr : it->second;
}

// The locale function is asked first and needs no table. An id unknown to both sources comes back
// unchanged, so a caller gets the id itself instead of an error.
std::string CountryPresets::getCountryName(const std::string& countryID) {
    if (localeLookup()) {
        std::string text = localeLookup()(countryID);
        if (!text.empty()) {
            return text;
        }
    }
    auto c = getCountry(countryID);
    return c ? c->name() : countryID;
}

std::string CountryPresets::getPlayersCountryID(const std::string& playerID) {
    ensureBuilt();
    auto it = countries().countryOfPlayer.find(playerID);
    return it == countries().countryOfPlayer.end() ? std::string() : it->second;
}

// A character without a country leads to a null Country here, which yields the default flag.
std::string CountryPresets::getPlayerFlagTextureName(const std::string& playerID) {
    auto c = getCountry(getPlayersCountryID(playerID));
    return c ? c->flagTextureName() : std::string(defaultFlagTextureName);
}

std::string CountryPresets::getPlayerTeamName(const std::string& playerID) {
    return getCountryName(getPlayersCountryID(playerID));
}

int CountryPresets::getNumOfAvailablePlayers() {
    ensureBuilt();
    int n = 0;
    for (const auto& [id, c] : countries().byID) {
        n += static_cast<int>(c->players().size());
    }
    return n;
}

// Counted afresh on each call from the players' current locked state, so an unlock shows without
// any cache to refresh.
int CountryPresets::getNumOfUnlockedPlayers() {
    ensureBuilt();
    int n = 0;
    for (const auto& [id, c] : countries().byID) {
        n += getNumOfUnlockedPlayersInTeam(id);
    }
    return n;
}

int CountryPresets::getNumOfUnlockedPlayersInTeam(const std::string& teamID) {
    auto c = getCountry(teamID);
    if (!c) {
        return 0;
    }
    int n = 0;
    for (const std::string& playerID : c->players()) {
        auto p = PlayerPresets::getPlayer(playerID);
        n += (p && !p->locked()) ? 1 : 0;
    }
    return n;
}

void CountryPresets::setLocaleLookup(LocaleLookup lookup) {
    localeLookup() = std::move(lookup);
}

} // namespace rinkmash
