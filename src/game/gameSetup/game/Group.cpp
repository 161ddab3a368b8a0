/*
 * Runs a round-robin group: it builds the pairings, simulates scores, ranks the countries and
 * answers who finished where. The matches hold the scores, and every table is derived from them.
 * Places, positions and rewards stay undecided until all matches have a score, which keeps later
 * matches from taking a side out of a half-finished table. Countries must be added before
 * generateMatches, since it pairs only those in the list at that moment. The finished table is
 * cached with the scores behind it and is rebuilt when they differ.
 */
#include "game/gameSetup/game/Group.hpp"

#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/ScoreEntry.hpp"

#include <algorithm>

namespace rinkmash {

// The entries are indexes into the country list, lower one first. In series r, counted from 1, the
// two indexes of each pair differ by exclusive or with r: in series 3, 0 meets 3 and 5 meets 6.
// Seven series of four thus cover all 28 pairs once.
const std::array<std::array<std::pair<int, int>, 4>, 7> Group::SERIES = {{
    {{{0, 1}, {2, 3}, {4, 5}, {6, 7}}},
    {{{0, 2}, {1, 3}, {4, 6}, {5, 7}}},
    {{{0, 3}, {1, 2}, {4, 7}, {5, 6}}},
    {{{0, 4}, {1, 5}, {2, 6}, {3, 7}}},
    {{{0, 5}, {1, 4}, {2, 7}, {3, 6}}},
    {{{0, 6}, {1, 7}, {2, 4}, {3, 5}}},
    {{{0, 7}, {1, 6}, {2, 5}, {3, 4}}},
}};

// Members are initialised in the order of their declaration, so _matchID copies ID before _ID
// moves it away. Declaring _ID first would leave _matchID built from a moved-from string.
Group::Group(std::string ID, std::string name, std::string defFlagTextureName,
             std::vector<std::string> countries)
    : _matchID(ID + "_M"), _ID(std::move(ID)), _name(std::move(name)),
      _defFlagTextureName(std::move(defFlagTextureName)), _teams(std::move(countries)) {}

int Group::indexOf(const std::string& teamID) const {
    auto it = std::find(_teams.begin(), _teams.end(), teamID);
    return it == _teams.end() ? -1 : static_cast<int>(it - _teams.begin());
}

// Existing matches are not extended; the new country plays only after generateMatches has run
// again.
void Group::addCountry(std::string countryID) {
    _teams.push_back(std::move(countryID));
}

void Group::addCountries(const std::vector<std::string>& countries) {
    _teams.insert(_teams.end(), countries.begin(), countries.end());
}

// Numbers follow the list order: with eight countries in group A, A_M_1 is (0,1), A_M_8 is (1,2)
// and A_M_28 is (6,7). These ids are also keys of the cup record, so reordering the countries
// would attach saved scores to other pairings. The old match objects are replaced, and pointers to
// them held elsewhere no longer belong to the group.
void Group::generateMatches() {
    _matches.clear();
    _cachedTable.reset();
    int n = 1;
    for (std::size_t i = 0; i < _teams.size(); ++i) {
        for (std::size_t j = i + 1; j < _teams.size(); ++j) {
            _matches.push_back(std::make_shared<Match>(_ID + "_M_" + std::to_string(n++),
                                                       Match::fixed(_teams[i]), Match::fixed(_teams[j])));
        }
    }
}

bool Group::allMatchesPlayed() const {
    // all_of is true for an empty list, so a group without matches has to be ruled out first.
    return !_matches.empty() &&
           std::all_of(_matches.begin(), _matches.end(), [](const auto& m) { return m->played(); });
}

std::vector<TeamResult> Group::calculatePoints() const {
    std::vector<TeamResult> table;
    table.reserve(_teams.size());
    for (const std::string& team : _teams) {
        TeamResult row(team);
        for (const auto& m : _matches) {
            if (!m->played() || !m->holds(team)) {
                continue;
            }
            int own = m->getTeamScore(team);
            int other = m->getOpponentScore(team);
            row.scorePoints += own > other ? 3 : (own == other ? 1 : 0);
            row.scoredGoals += own;
            row.receivedGoals += other;
            // Recomputed from the running totals, so the last played match leaves the final value:
            // 7 goals scored and 4 received give 0.53. While the goal difference stays below 50
            // this remains less than one point and only separates countries level on points.
            row.subPoints = 0.5 + (row.scoredGoals - row.receivedGoals) / 100.0;
        }
        table.push_back(row);
    }
    return table;
}

// Two numbers per match in match order, so comparing two snapshots shows whether any score has
// changed.
std::vector<int> Group::scoreSnapshot() const {
    std::vector<int> s;
    s.reserve(_matches.size() * 2);
    for (const auto& m : _matches) {
        s.push_back(m->team1Score);
        s.push_back(m->team2Score);
    }
    return s;
}

std::vector<TeamResult> Group::teamResults() const {
    if (_cachedTable) {
        // Scores can be written directly into the matches; a table made from other scores is stale.
        if (_cachedTable->first == scoreSnapshot()) {
            return _cachedTable->second;
        }
        _cachedTable.reset();
    }
    std::vector<TeamResult> table = calculatePoints();
    // The stable sort is what keeps countries that compare equal in list order; a plain sort could
    // swap them from one call to the next.
    std::stable_sort(table.begin(), table.end(), [](const TeamResult& a, const TeamResult& b) {
        return TeamResult::sortingFunction(a, b) < 0;
    });
    // A table of an unfinished group is still returned to the caller but is made anew on each
    // call.
    if (allMatchesPlayed()) {
        _cachedTable.emplace(scoreSnapshot(), table);
    }
    return table;
}

// Row counts from 0. The result is also empty when the table has fewer rows than asked for.
std::string Group::placeAt(std::size_t row) const {
    if (!allMatchesPlayed()) {
        return {};
    }
    std::vector<TeamResult> table = teamResults();
    return row < table.size() ? table[row].teamID : std::string();
}

// Extends the two places of the base class with the third and fourth, so that a knock-out side can
// be filled from them by name.
std::string Group::place(const std::string& placeName) const {
    if (placeName == "winner") {
        return winner();
    }
    if (placeName == "looser" || placeName == "place2") {
        return place2();
    }
    if (placeName == "place3") {
        return place3();
    }
    if (placeName == "place4") {
        return place4();
    }
    return {};
}

std::optional<TeamResult> Group::getTeamResult(const std::string& teamID) const {
    if (!allMatchesPlayed()) {
        return std::nullopt;
    }
    for (const TeamResult& row : teamResults()) {
        if (row.teamID == teamID) {
            return row;
        }
    }
    return std::nullopt;
}

// Returns a place counted from 1. It is also -1 when no country is chosen or the chosen one plays
// in another group.
int Group::getGroupPosition() const {
    if (!allMatchesPlayed()) {
        return -1;
    }
    std::vector<TeamResult> table = teamResults();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].teamID == Cup::currentTeamID()) {
            return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

int Group::getGroupReward() const {
    return getGroupReward(Cup::currentTeamID());
}

int Group::getGroupReward(const std::string& teamID) const {
    if (!allMatchesPlayed() || teamID.empty()) {
        return 0;
    }
    static constexpr int kRewards[4] = {200, 100, 50, 20};
    std::vector<TeamResult> table = teamResults();
    // Only the first four rows are looked at, so a fifth place level on points with the fourth
    // still gets 0.
    for (std::size_t i = 0; i < table.size() && i < 4; ++i) {
        if (table[i].teamID != teamID) {
            continue;
        }
        // A place level on points with a better place gets the better place's reward.
        for (std::size_t better = 0; better < i; ++better) {
            // Points alone are compared, without goal difference. With 18, 15, 15 and 12 points
            // the third place gets 100 instead of 50. The scan starts at the top, so the best of
            // several level places decides.
            if (table[better].scorePoints == table[i].scorePoints) {
                return kRewards[better];
            }
        }
        return kRewards[i];
    }
    return 0;
}

void Group::generateScore(int maxGoals) {
    for (const auto& m : _matches) {
        m->generateScore(maxGoals);
    }
}

// The series is found from the pair of countries, in either order. A match of indexes 1 and 3
// belongs to the second series, so (0,2), (4,6) and (5,7) are simulated. Nothing happens for a
// null match or when a side is not in this group.
void Group::generateOtherMatchesInSeries(const std::shared_ptr<Match>& match) {
    if (!match) {
        return;
    }
    int a = indexOf(match->team1ID());
    int b = indexOf(match->team2ID());
    if (a < 0 || b < 0) {
        return;
    }
    for (const auto& series : SERIES) {
        bool inSeries = std::any_of(series.begin(), series.end(), [&](const auto& p) {
            return (p.first == a && p.second == b) || (p.first == b && p.second == a);
        });
        if (!inSeries) {
            continue;
        }
        for (const auto& [i, j] : series) {
            if ((i == a && j == b) || (i == b && j == a)) {
                continue;
            }
            // The series indexes run up to 7, so the list must hold eight countries by now.
            auto other =
                getPreciseMatch(_teams[static_cast<std::size_t>(i)], _teams[static_cast<std::size_t>(j)]);
            if (other) {
                other->generateScore(8);
            }
        }
        return;
    }
}

std::shared_ptr<Match> Group::getTeamMatch(const std::string& teamID, int order) const {
    int seen = 0;
    for (const auto& m : _matches) {
        if (m->holds(teamID)) {
            if (seen == order) {
                return m;
            }
            ++seen;
        }
    }
    return nullptr;
}

// Searches from the end, so this is the country's highest-numbered match, whether it has been
// played or not.
std::shared_ptr<Match> Group::getLastMatch(const std::string& teamID) const {
    for (auto it = _matches.rbegin(); it != _matches.rend(); ++it) {
        if ((*it)->holds(teamID)) {
            return *it;
        }
    }
    return nullptr;
}

std::shared_ptr<Match> Group::getMatch(const std::string& team1ID, const std::string& team2ID) const {
    auto m = getPreciseMatch(team1ID, team2ID);
    return (m && !m->played()) ? m : nullptr;
}

std::shared_ptr<Match> Group::getPreciseMatch(const std::string& team1ID, const std::string& team2ID) const {
    for (const auto& m : _matches) {
        // Without the test for two different ids, the same id given twice would find that
        // country's first match.
        if (m->holds(team1ID) && m->holds(team2ID) && team1ID != team2ID) {
            return m;
        }
    }
    return nullptr;
}

// For a match of indexes 0 and 2 the first two countries left are 1 and 3. The result is null when
// their match already has a score.
std::shared_ptr<Match> Group::getOtherMatch(const std::shared_ptr<Match>& match) const {
    if (!match) {
        return nullptr;
    }
    std::vector<std::string> others;
    for (const std::string& t : _teams) {
        if (!match->holds(t)) {
            others.push_back(t);
        }
        if (others.size() == 2) {
            return getMatch(others[0], others[1]);
        }
    }
    return nullptr;
}

std::shared_ptr<Match> Group::getMatch2(const std::string& matchID) const {
    for (const auto& m : _matches) {
        if (m->matchID() == matchID) {
            return m;
        }
    }
    return nullptr;
}

void Group::saveMatchData(ICupRecordStore& record) const {
    for (const auto& m : _matches) {
        m->saveMatchData(record);
    }
}

// Dropping the cached table first means the next request ranks the loaded scores.
void Group::loadMatchData(const ICupRecordStore& record) {
    _cachedTable.reset();
    for (const auto& m : _matches) {
        platform::Value entry = record.read(m->matchID());
        if (entry.isNone()) {
            continue;
        }
        ScoreEntry score = ScoreEntry::read(entry, false);
        if (!score.valid) {
            ModelReport::report("cup",
                                "the saved score of " + m->matchID() + " is damaged; it loads as unplayed");
        }
        m->setScores(score.s1, score.s2);
    }
}

void Group::resetAllMatchResults() {
    for (const auto& m : _matches) {
        m->resetScore();
    }
    _cachedTable.reset();
}

std::string Group::toString(int indentLevel) const {
    // A negative level is taken as 0; cast to an unsigned size it would ask for a huge string.
    std::string t(static_cast<std::size_t>(indentLevel > 0 ? indentLevel : 0), '\t');
    std::string text = t + "Group (ID:" + _ID + ")\n";
    std::string countries;
    for (std::size_t i = 0; i < _teams.size(); ++i) {
        countries += (i ? ", " : "") + _teams[i];
    }
    text += t + "Countries: " + countries + "\n";
    for (const auto& m : _matches) {
        text += m->toString(indentLevel + 1);
    }
    // These are empty until the group is finished, and empty ones are left out below.
    const std::pair<const char*, std::string> places[] = {
        {"Winner: ", winner()}, {"place2: ", place2()}, {"place3: ", place3()}, {"place4: ", place4()}};
    for (const auto& [label, id] : places) {
        if (!id.empty()) {
            text += t + label + id + "\n";
        }
    }
    return text;
}

} // namespace rinkmash
