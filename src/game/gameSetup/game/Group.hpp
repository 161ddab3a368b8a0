#pragma once

#include "game/gameSetup/game/IMatch.hpp"
#include "game/gameSetup/game/Match.hpp"
#include "game/gameSetup/game/TeamResult.hpp"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rinkmash {

// Eight countries that each meet every other once: 28 matches, seven series of four pairings, a table
// and the group reward. As a source of knock-out sides its places are "winner", "place2" ("looser"),
// "place3" and "place4", known once all 28 matches have a score.
class Group : public IMatch {
public:
    static constexpr int NUM_TEAMS = 8;
    static constexpr int NUM_MATCHES = 28;
    // The seven series; each pairs all eight list indexes once.
    static const std::array<std::array<std::pair<int, int>, 4>, 7> SERIES;

    Group(std::string ID, std::string name, std::string defFlagTextureName,
          std::vector<std::string> countries = {});

    const std::string& ID() const { return _ID; }
    const std::string& name() const { return _name; }
    const std::string& defFlagTextureName() const { return _defFlagTextureName; }
    const std::string& matchID() const override { return _matchID; }
    const std::vector<std::string>& teams() const { return _teams; }
    const std::vector<std::shared_ptr<Match>>& matches() const { return _matches; }
    int indexOf(const std::string& teamID) const;

    void addCountry(std::string countryID);
    void addCountries(const std::vector<std::string>& countries);
    // The 28 matches in number order: (0,1), (0,2) ... (6,7), the lower index the first side.
    void generateMatches();

    bool allMatchesPlayed() const;
    // A new table in list order: 3 points a win, 1 a draw; sub-points 0.5 + goal difference / 100 once
    // a match is played, else 0.
    std::vector<TeamResult> calculatePoints() const;
    // Sorted by points plus sub-points, highest first; rows level on both keep list order. Cached once
    // all 28 matches have a score.
    std::vector<TeamResult> teamResults() const;

    std::string winner() const override { return placeAt(0); }
    std::string looser() const override { return placeAt(1); }
    std::string place2() const { return placeAt(1); }
    std::string place3() const { return placeAt(2); }
    std::string place4() const { return placeAt(3); }
    std::string place(const std::string& placeName) const override;
    std::optional<TeamResult> getTeamResult(const std::string& teamID) const;
    // The place (1 to 8) of the cup's chosen country once all matches have a score, else -1.
    int getGroupPosition() const;
    // Coins after the group stage for the cup's chosen country (or teamID): 200 / 100 / 50 / 20 for
    // places 1 to 4, the better place's reward when level on points with it; 0 for places 5 to 8 and
    // while a match is unplayed.
    int getGroupReward() const;
    int getGroupReward(const std::string& teamID) const;

    // Simulates every match without a score, in number order.
    void generateScore(int maxGoals = 8);
    // Simulates the other three pairings of the match's series that have no score yet.
    void generateOtherMatchesInSeries(const std::shared_ptr<Match>& match);

    // The country's match at position `order` (from 0, in number order); null past its seventh.
    std::shared_ptr<Match> getTeamMatch(const std::string& teamID, int order = 0) const;
    std::shared_ptr<Match> getLastMatch(const std::string& teamID) const;
    // The match between the two, either order, only while unplayed.
    std::shared_ptr<Match> getMatch(const std::string& team1ID, const std::string& team2ID) const;
    // The match between the two, either order, played or not.
    std::shared_ptr<Match> getPreciseMatch(const std::string& team1ID, const std::string& team2ID) const;
    // The unplayed match between the first two countries of the list that are not in the given match.
    std::shared_ptr<Match> getOtherMatch(const std::shared_ptr<Match>& match) const;
    std::shared_ptr<Match> getMatch2(const std::string& matchID) const;

    void saveMatchData(ICupRecordStore& record) const override;
    // Reads the group's entries of the cup record. An entry that does not hold a sound score (both -1,
    // or both whole numbers from 0 to Match::MAX_SAVED_GOALS) loads as unplayed and is reported; a
    // missing entry leaves the match as it is.
    void loadMatchData(const ICupRecordStore& record);
    void resetAllMatchResults();
    std::string toString(int indentLevel = 0) const override;

private:
    std::string placeAt(std::size_t row) const;
    std::vector<int> scoreSnapshot() const;

    std::string _matchID;
    std::string _ID;
    std::string _name;
    std::string _defFlagTextureName;
    std::vector<std::string> _teams;
    std::vector<std::shared_ptr<Match>> _matches;
    // The sorted table and the scores it was made from.
    mutable std::optional<std::pair<std::vector<int>, std::vector<TeamResult>>> _cachedTable;
};

} // namespace rinkmash
