/*
 * Keeps one cup record, makes it on demand, and works out totals and scores from it at each call,
 * so a derived value can't fall out of step with its counters. Resets and replacements write into
 * the existing record, so pointers handed out by data() stay valid. The queries never create a
 * record and answer with a fixed value when there is none.
 */
#include "game/statistics/CupStats.hpp"

#include <algorithm>

namespace rinkmash {

const std::shared_ptr<CupStatsData>& CupStats::data() {
    if (!_data) {
        createNewCupStats();
    }
    return _data;
}

void CupStats::setData(const CupStatsData& record) {
    if (!_data) {
        _data = std::make_shared<CupStatsData>(record);
    } else if (_data.get() != &record) {
        *_data = record;
    }
}

const std::shared_ptr<CupStatsData>& CupStats::createNewCupStats() {
    if (_data) {
        *_data = CupStatsData{};
    } else {
        _data = std::make_shared<CupStatsData>();
    }
    return _data;
}

void CupStats::resetStatsForNewCup() {
    // The match reset checks for a missing record itself, so it can run before the check below.
    resetStatsForNewMatch();
    if (!_data) {
        return;
    }
    _data->perCup_scoredGoals = 0;
    _data->perCup_receivedGoals = 0;
    _data->perCup_stillWith3PointsDifference = true;
    _data->perCup_sharedKO = false;
    _data->perCup_sharedGroup = false;
    _data->perCup_sharedMatch = false;
    _data->perCup_sharedCup = false;
}

void CupStats::resetStatsForNewMatch() {
    if (_data) {
        _data->perMatch_powerUpsCollected = 0;
    }
}

void CupStats::recordMatchResult(int difference) {
    // Going through data() creates a missing record, so the result is stored even then.
    std::vector<int>& results = data()->last10matchResults;
    // One result leaves for the one that comes, so a list of ten stays at ten; the loop below
    // trims a list that was longer.
    if (!results.empty()) {
        results.erase(results.begin());
    }
    results.push_back(difference);
    while (results.size() > CupStatsData::LAST_RESULTS) {
        results.erase(results.begin());
    }
}

int CupStats::cupsWon() const {
    return _data ? _data->goldCupWon + _data->silverCupWon + _data->bronzeCupWon : -1;
}

int CupStats::points() const {
    // Three points a win, one a tie: 4 wins and 2 ties give 14.
    return _data ? 3 * _data->matchesWon + _data->matchesTied : -1;
}

int CupStats::stars() const {
    // Gold counts 3, silver 2, bronze 1: one gold and two silver cups give 7. Potato cups count
    // neither here nor in cupsWon().
    return _data ? 3 * _data->goldCupWon + 2 * _data->silverCupWon + _data->bronzeCupWon : -1;
}

int CupStats::goalsDifference() const {
    return _data ? _data->goalsScored - _data->goalsReceived : 0;
}

int CupStats::cupWonForDifferentGroups() const {
    if (!_data) {
        return 0;
    }
    // Counts groups, not cups: wins of {3, 0} give 1.
    return static_cast<int>(std::count_if(_data->cupWonForGroups.begin(), _data->cupWonForGroups.end(),
                                          [](int n) { return n > 0; }));
}

bool CupStats::cupWonForAllGroups() const {
    // The empty check is needed because none_of is true for an empty list.
    if (!_data || _data->cupWonForGroups.empty()) {
        return false;
    }
    return std::none_of(_data->cupWonForGroups.begin(), _data->cupWonForGroups.end(),
                        [](int n) { return n == 0; });
}

std::optional<platform::Value> CupStats::statValue(const std::string& name) const {
    if (name == "cupsWon") {
        return platform::Value(cupsWon());
    }
    if (name == "points") {
        return platform::Value(points());
    }
    if (name == "stars") {
        return platform::Value(stars());
    }
    if (name == "goalsDifference") {
        return platform::Value(goalsDifference());
    }
    if (name == "cupWonForDifferentGroups") {
        return platform::Value(cupWonForDifferentGroups());
    }
    if (name == "cupWonForAllGroups") {
        return platform::Value(cupWonForAllGroups());
    }
    // Plain counters such as goldCupWon aren't answered here; the record's own statValue() knows
    // them.
    return std::nullopt;
}

bool CupStats::setStatValue(const std::string&, const platform::Value&) {
    return false;
}

} // namespace rinkmash
