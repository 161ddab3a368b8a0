/*
 * Runs one cup as a small state machine over shared Match objects. initCup builds groups and
 * knock-out tree, choosePlayer sets whom the user plays, reset makes the first group match the
 * next one, and each recordUserMatch call stores a score, simulates what the next step depends on
 * and picks the following match. Tree sides are taken from group places and earlier matches, so
 * results must be produced in order: groups first, then level by level. The state is one CupData
 * in the current RunState, which the accessors at the end expose field by field.
 */
#include "game/gameSetup/game/Cup.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/CupRecord.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/game/SimRandom.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"

#include <algorithm>
#include <utility>

namespace rinkmash {

namespace {

// matches and matchLevels point to the same Match objects, so a score set through one is seen
// through the other. currentMatch is the match recorded last and nextMatch the one to play.
// currentMatchIndex counts the user's matches from 0: 0 to 6 in the group, 7 to 9 in the knock-out
// levels. currentCupLevel is the last level the user played, -1 before the first.
struct CupData {
    bool initialized = false;
    std::vector<std::shared_ptr<Match>> matches;
    std::vector<std::vector<std::shared_ptr<Match>>> matchLevels;
    std::shared_ptr<Match> currentMatch;
    std::string currentMatchID;
    int currentMatchIndex = -1;
    std::shared_ptr<Match> nextMatch;
    std::shared_ptr<Group> currentGroup;
    std::shared_ptr<Country> currentTeam;
    std::shared_ptr<Player> currentPlayer;
    std::string currentGroupID;
    std::string currentTeamID;
    std::string currentPlayerID;
    int currentCupLevel = -1;
    int cupState = Cup::NONE_STATE;
};

CupData& cup() {
    struct Block {
        CupData value;
    };
    return platform::RunState::current().get<Block>().value;
}

// Redraws of a knock-out match before a level score is settled by one goal.
constexpr int kMaxRedraws = 100;

} // namespace

void Cup::initCup() {
    // The groups must be rebuilt before they are fetched below, because the quarter-final sides
    // are tied to these group objects. Rebuilding the groups alone would leave the tree drawing on
    // the old ones.
    GroupPresets::initGroups();
    CupData fresh;
    auto a = GroupPresets::getGroup(GroupPresets::list()[0]);
    auto b = GroupPresets::getGroup(GroupPresets::list()[1]);
    auto ko = [](std::string id, Match::Side s1, Match::Side s2) {
        return std::make_shared<Match>(std::move(id), std::move(s1), std::move(s2));
    };
    // Quarter-finals cross the groups: first meets fourth and second meets third. The winners of
    // KO_1 and KO_2 meet in KO_5, those of KO_3 and KO_4 in KO_6; the semi-final winners go to
    // KO_7 and the losers to KO_8.
    auto ko1 = ko("KO_1", Match::from(a, "winner"), Match::from(b, "place4"));
    auto ko2 = ko("KO_2", Match::from(a, "place2"), Match::from(b, "place3"));
    auto ko3 = ko("KO_3", Match::from(a, "place3"), Match::from(b, "place2"));
    auto ko4 = ko("KO_4", Match::from(a, "place4"), Match::from(b, "winner"));
    auto ko5 = ko("KO_5", Match::from(ko1, "winner"), Match::from(ko2, "winner"));
    auto ko6 = ko("KO_6", Match::from(ko3, "winner"), Match::from(ko4, "winner"));
    auto ko7 = ko("KO_7", Match::from(ko5, "winner"), Match::from(ko6, "winner"));
    auto ko8 = ko("KO_8", Match::from(ko5, "looser"), Match::from(ko6, "looser"));
    fresh.matches = {ko1, ko2, ko3, ko4, ko5, ko6, ko7, ko8};
    // The order in the last level matters: finalMatch takes its first entry and thirdPlaceMatch
    // its second.
    fresh.matchLevels = {{ko1, ko2, ko3, ko4}, {ko5, ko6}, {ko7, ko8}};
    fresh.currentCupLevel = -1;
    fresh.initialized = true;
    cup() = std::move(fresh);
}

bool Cup::initialized() {
    return cup().initialized;
}

// Clears scores and position but keeps the chosen group, country and character, which is what lets
// reset() start again for the same country.
void Cup::clearProgress() {
    CupData& d = cup();
    d.currentCupLevel = -1;
    d.cupState = NONE_STATE;
    d.nextMatch.reset();
    d.currentMatch.reset();
    d.currentMatchID.clear();
    d.currentMatchIndex = -1;
    for (const std::string& id : GroupPresets::list()) {
        GroupPresets::getGroup(id)->resetAllMatchResults();
    }
    for (const auto& m : d.matches) {
        m->resetScore();
    }
}

void Cup::clearChoice() {
    CupData& d = cup();
    d.currentGroup.reset();
    d.currentTeam.reset();
    d.currentPlayer.reset();
    d.currentGroupID.clear();
    d.currentTeamID.clear();
    d.currentPlayerID.clear();
}

void Cup::reset() {
    CupData& d = cup();
    if (!d.initialized) {
        return;
    }
    clearProgress();
    if (!d.currentTeamID.empty()) {
        // A group that is already set is used without comparing it to the country. It is looked up
        // from the country id only when missing, and if that finds none the cup stays in
        // NONE_STATE.
        if (!d.currentGroup) {
            d.currentGroupID = GroupPresets::getTeamsGroupID(d.currentTeamID);
            d.currentGroup = GroupPresets::getGroup(d.currentGroupID);
        }
        if (d.currentGroup) {
            d.cupState = GROUP_STATE;
            d.nextMatch = d.currentGroup->getTeamMatch(d.currentTeamID, 0);
        }
    }
}

bool Cup::choosePlayer(const std::string& playerID) {
    auto player = PlayerPresets::getPlayer(playerID);
    std::string teamID = CountryPresets::getPlayersCountryID(playerID);
    std::string groupID = GroupPresets::getTeamsGroupID(teamID);
    // Checked before the first write, so a refused id leaves the earlier choice whole. A character
    // whose country is in no group is refused too.
    if (!player || groupID.empty()) {
        return false;
    }
    CupData& d = cup();
    d.currentPlayer = player;
    d.currentPlayerID = playerID;
    d.currentTeamID = teamID;
    d.currentTeam = CountryPresets::getCountry(teamID);
    d.currentGroupID = groupID;
    d.currentGroup = GroupPresets::getGroup(groupID);
    return true;
}

std::shared_ptr<Match> Cup::getNextGroupMatch() {
    CupData& d = cup();
    if (!d.currentGroup) {
        return nullptr;
    }
    // With the index at -1 this asks for match 0. The index must already count the match just
    // recorded, or the same match would be returned again.
    return d.currentGroup->getTeamMatch(d.currentTeamID, d.currentMatchIndex + 1);
}

std::shared_ptr<Match> Cup::getLevelMatch(int level, const std::string& teamID) {
    CupData& d = cup();
    if (level < 0 || level >= static_cast<int>(d.matchLevels.size()) || teamID.empty()) {
        return nullptr;
    }
    for (const auto& m : d.matchLevels[static_cast<std::size_t>(level)]) {
        if (m->holds(teamID)) {
            return m;
        }
    }
    return nullptr;
}

std::shared_ptr<Match> Cup::getKOMatch(const std::string& matchID) {
    for (const auto& m : cup().matches) {
        if (m->matchID() == matchID) {
            return m;
        }
    }
    return nullptr;
}

std::shared_ptr<Match> Cup::finalMatch() {
    const auto& levels = cup().matchLevels;
    return levels.empty() ? nullptr : levels.back()[0];
}

std::shared_ptr<Match> Cup::thirdPlaceMatch() {
    const auto& levels = cup().matchLevels;
    return levels.empty() ? nullptr : levels.back()[1];
}

void Cup::generatePreKOScores() {
    for (const std::string& id : GroupPresets::list()) {
        GroupPresets::getGroup(id)->generateScore(8);
    }
}

void Cup::generateKOLevelScores(int level) {
    CupData& d = cup();
    if (level < 0 || level >= static_cast<int>(d.matchLevels.size())) {
        return;
    }
    for (const auto& m : d.matchLevels[static_cast<std::size_t>(level)]) {
        // Skipping played matches protects the user's own result, which recordUserMatch stores
        // before simulating the rest of the level.
        if (m->played() || !m->decidedSides()) {
            continue;
        }
        // An unplayed match has no winner yet, so it gets at least one draw; the loop then stops
        // at the first score that is not level.
        for (int i = 0; i < kMaxRedraws && m->winner().empty(); ++i) {
            m->regenerateScore(8);
        }
        // One goal is enough to decide it: 0:0 becomes 1:0 or 0:1. Without a winner the sides of
        // the next level could not be filled.
        if (m->winner().empty()) {
            // Two sides too weak to score apart: settle it fairly.
            if (SimRandom::next() <= 0.5) {
                ++m->team1Score;
            } else {
                ++m->team2Score;
            }
        }
    }
}

void Cup::generateRemainingCupResults() {
    // Levels must run upwards, since each takes its sides from the one before. After a group exit
    // currentCupLevel is -1 and levels 0 to 2 are simulated; after a lost quarter-final it is 0
    // and levels 1 and 2 remain.
    for (int level = cup().currentCupLevel + 1; level < NUM_LEVELS; ++level) {
        generateKOLevelScores(level);
    }
}

// Splits the group tables into the first four and the rest, drops the four countries of the last
// level from the upper part, adds knock-out results to what remains there, and ranks both parts
// together. Eight upper rows less four, plus eight lower rows, make twelve. Needs initCup first,
// since it reads the last level directly, and works on copies so the group tables keep their own
// points.
std::vector<TeamResult> Cup::calculatePoints() {
    CupData& d = cup();
    std::vector<TeamResult> top;
    std::vector<TeamResult> bottom;
    for (const std::string& id : GroupPresets::list()) {
        std::vector<TeamResult> table = GroupPresets::getGroup(id)->teamResults();
        for (std::size_t i = 0; i < table.size(); ++i) {
            (i < 4 ? top : bottom).push_back(table[i].copy());
        }
    }
    std::vector<std::string> lastFour;
    for (const auto& m : d.matchLevels.back()) {
        lastFour.push_back(m->team1ID());
        lastFour.push_back(m->team2ID());
    }
    // Each pass removes at most one row, so four passes cover the four countries of the final and
    // the third-place match.
    for (int n = 0; n < 4; ++n) {
        auto it = std::find_if(top.begin(), top.end(), [&](const TeamResult& r) {
            return std::find(lastFour.begin(), lastFour.end(), r.teamID) != lastFour.end();
        });
        if (it != top.end()) {
            top.erase(it);
        }
    }
    for (TeamResult& row : top) {
        for (const auto& level : d.matchLevels) {
            for (const auto& m : level) {
                if (!m->played() || !m->holds(row.teamID)) {
                    continue;
                }
                int own = m->getTeamScore(row.teamID);
                int other = m->getOpponentScore(row.teamID);
                row.scorePoints += own == other ? 1 : (own > other ? 3 : 0);
                row.scoredGoals += own;
                row.receivedGoals += other;
                // Recomputed from the running totals after each match, not added up: 20 goals
                // scored and 14 received give 0.5 + 6 / 100 = 0.56.
                row.subPoints = 0.5 + (row.scoredGoals - row.receivedGoals) / 100.0;
            }
        }
    }
    top.insert(top.end(), bottom.begin(), bottom.end());
    // Both parts are sorted as one list by sortingFunction. Rows it holds equal keep their order,
    // so the upper part stays ahead of the lower, and group A ahead of group B within a part.
    std::stable_sort(top.begin(), top.end(), [](const TeamResult& a, const TeamResult& b) {
        return TeamResult::sortingFunction(a, b) < 0;
    });
    return top;
}

int Cup::getPlayerCupPosition() {
    CupData& d = cup();
    const std::string& team = d.currentTeamID;
    // An undecided match reports an empty winner, so an empty country id would otherwise match it
    // and count as first place.
    if (team.empty() || !d.initialized) {
        return -1;
    }
    auto fin = finalMatch();
    auto third = thirdPlaceMatch();
    if (fin->winner() == team) {
        return 1;
    }
    if (fin->looser() == team) {
        return 2;
    }
    if (third->winner() == team) {
        return 3;
    }
    if (third->looser() == team) {
        return 4;
    }
    std::vector<TeamResult> ranking = calculatePoints();
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i].teamID == team) {
            // Places 1 to 4 are settled above, so index 0 is fifth and index 11 is sixteenth.
            return static_cast<int>(i) + 5;
        }
    }
    return -1;
}

// Stores the score, then moves on by state. In the group it takes the next group match, or after
// the seventh closes the group stage and enters the tree or ends the cup. In the tree it finishes
// the level and looks for the country in the next one. Both argument checks throw before the cup
// is changed.
CupMatchResult Cup::recordUserMatch(int userGoals, int opponentGoals) {
    CupData& d = cup();
    CupMatchResult result;
    result.stateBefore = d.cupState;
    result.userGoals = userGoals;
    result.opponentGoals = opponentGoals;
    if (userGoals < 0 || opponentGoals < 0) {
        throw platform::ArgumentError("[Cup] goals must not be negative");
    }
    bool inPlay = d.cupState == GROUP_STATE || d.cupState == KO_STATE;
    if (!d.nextMatch || !inPlay || d.currentTeamID.empty()) {
        // Clears the match object so no earlier match passes for the one just reported; its id,
        // the index and the state stay as they were.
        d.currentMatch.reset();
        return result;
    }
    if (d.cupState == KO_STATE && userGoals == opponentGoals) {
        throw platform::ArgumentError("[Cup] a knock-out match needs a winner");
    }
    const std::string team = d.currentTeamID;

    d.currentMatch = d.nextMatch;
    d.currentMatchID = d.currentMatch->matchID();
    // Must precede getNextGroupMatch, which asks for the match at this index plus one.
    ++d.currentMatchIndex;
    d.currentMatch->setTeamScore(team, userGoals);
    d.currentMatch->setOpponentTeamScore(team, opponentGoals);
    result.recorded = true;
    result.match = d.currentMatch;
    result.won = d.currentMatch->winner() == team;
    result.lost = d.currentMatch->looser() == team;
    result.drawn = !result.won && !result.lost;

    if (d.cupState == GROUP_STATE) {
        d.nextMatch = getNextGroupMatch();
        if (!d.nextMatch) {
            // The remaining group matches have to be scored before the reward and the
            // quarter-final are looked up, because both depend on the final group table.
            generatePreKOScores();
            result.groupStageEnded = true;
            result.groupReward = d.currentGroup->getGroupReward(team);
            // currentCupLevel is still -1 here, so this searches level 0. A null result means the
            // country is not among the first four of its group.
            d.nextMatch = getLevelMatch(d.currentCupLevel + 1, team);
            if (d.nextMatch) {
                d.currentCupLevel = -1;
                d.cupState = KO_STATE;
                result.enteredKnockOut = true;
            } else {
                // The whole tree is played out before the place is asked for, since the ranking
                // needs to know the four countries of the last level.
                generateRemainingCupResults();
                d.cupState = ENDED_STATE;
                result.cupEnded = true;
                result.finalPlace = getPlayerCupPosition();
            }
        }
        return result;
    }

    // The level now names the match just recorded, 0 for a quarter-final. The rest of that level
    // is simulated next, so that the sides of the following level are known when it is searched.
    ++d.currentCupLevel;
    result.level = d.currentCupLevel;
    generateKOLevelScores(d.currentCupLevel);
    d.nextMatch = getLevelMatch(d.currentCupLevel + 1, team);
    // A lost semi-final still leads on to the third-place match, so the way ends here after a lost
    // quarter-final or after the last level. Just the latter can bring a medal.
    if (!d.nextMatch) {
        d.cupState = ENDED_STATE;
        result.cupEnded = true;
        if (d.currentCupLevel == NUM_LEVELS - 1) {
            result.lastLevelPlayed = true;
            auto fin = finalMatch();
            auto third = thirdPlaceMatch();
            if (fin->winner() == team) {
                result.medal = CupMedal::Gold;
            } else if (fin->looser() == team) {
                result.medal = CupMedal::Silver;
            } else if (third->winner() == team) {
                result.medal = CupMedal::Bronze;
            } else {
                // The country played in the last level and none of the three cases above fits, so
                // it lost the third-place match and is fourth.
                result.medal = CupMedal::Potato;
            }
        }
        // After a lost quarter-final this plays levels 1 and 2, which the place below depends on.
        // After the last level there is nothing left to simulate.
        generateRemainingCupResults();
        result.finalPlace = getPlayerCupPosition();
    }
    return result;
}

void Cup::printMatches(int) {}

void Cup::saveCupData(ICupRecordStore& record) {
    CupRecord::save(record);
}

void Cup::loadCupData(ICupRecordStore& record) {
    CupRecord::load(record);
}

// Rebuilds from the state, index and level what the matches should look like and compares. It
// changes nothing and returns at the first mismatch.
bool Cup::isConsistent() {
    CupData& d = cup();
    if (!d.initialized) {
        return false;
    }
    auto groupA = GroupPresets::getGroup(GroupPresets::list()[0]);
    auto groupB = GroupPresets::getGroup(GroupPresets::list()[1]);
    // With decided true, each match of the level must have a winner; with false, each must be
    // unplayed. A level score therefore fails both ways.
    auto levelPlayed = [&](int level, bool decided) {
        return std::all_of(d.matchLevels[static_cast<std::size_t>(level)].begin(),
                           d.matchLevels[static_cast<std::size_t>(level)].end(),
                           [&](const auto& m) { return decided ? !m->winner().empty() : !m->played(); });
    };
    auto teamMatchID = [&](int order) {
        auto m = d.currentGroup->getTeamMatch(d.currentTeamID, order);
        return m ? m->matchID() : std::string();
    };
    // Handled first because this state needs no country, group or character, which the states
    // below require.
    if (d.cupState == NONE_STATE) {
        return !d.nextMatch && !d.currentMatch;
    }
    if (d.cupState < GROUP_STATE || d.cupState > NONE_STATE || d.currentTeamID.empty() || !d.currentGroup ||
        !d.currentPlayer) {
        return false;
    }
    const std::string& team = d.currentTeamID;
    const int idx = d.currentMatchIndex;
    const int level = d.currentCupLevel;
    if (d.cupState == GROUP_STATE) {
        if (idx < -1 || idx > 6 || level != -1) {
            return false;
        }
        for (int i = 0; i < 7; ++i) {
            // Exactly the matches up to the index may be played: with index 2, matches 0 to 2 have
            // scores and 3 to 6 do not.
            if (d.currentGroup->getTeamMatch(team, i)->played() != (i <= idx)) {
                return false;
            }
        }
        for (int l = 0; l < NUM_LEVELS; ++l) {
            if (!levelPlayed(l, false)) {
                return false;
            }
        }
        if (idx >= 0 && (d.currentMatchID != teamMatchID(idx) || !d.currentMatch)) {
            return false;
        }
        // Index 6 passes the range check but fails here, as there is no eighth group match;
        // recordUserMatch leaves GROUP_STATE once the seventh is stored.
        return d.nextMatch && d.nextMatch == d.currentGroup->getTeamMatch(team, idx + 1);
    }
    if (!groupA->allMatchesPlayed() || !groupB->allMatchesPlayed()) {
        return false;
    }
    if (d.cupState == KO_STATE) {
        // Seven group matches end at index 6, and each level adds one: level -1 goes with 6, 0
        // with 7, 1 with 8. Level 2 is excluded because playing it ends the cup.
        if (level < -1 || level > NUM_LEVELS - 2 || idx != 7 + level) {
            return false;
        }
        for (int l = 0; l < NUM_LEVELS; ++l) {
            if (!levelPlayed(l, l <= level)) {
                return false;
            }
        }
        auto expectedNext = getLevelMatch(level + 1, team);
        // Compares pointers, so nextMatch must be the very object in the tree; an equal copy would
        // take a score the tree never sees.
        if (!expectedNext || expectedNext != d.nextMatch || expectedNext->played()) {
            return false;
        }
        std::string expectedID;
        // Before the first knock-out match, the last one played is the seventh group match, at
        // order 6. Later it is the country's match in the current level.
        if (level == -1) {
            expectedID = teamMatchID(6);
        } else if (auto played = getLevelMatch(level, team)) {
            expectedID = played->matchID();
        }
        return !expectedID.empty() && d.currentMatchID == expectedID && d.currentMatch;
    }
    // ENDED_STATE: everything decided, nothing left to play.
    for (int l = 0; l < NUM_LEVELS; ++l) {
        if (!levelPlayed(l, true)) {
            return false;
        }
    }
    // A group exit ends with index 6 and level -1, a lost quarter-final with 7 and 0, and a cup
    // played to its last level with 9 and 2.
    return idx >= 6 && idx <= 9 && level >= -1 && level < NUM_LEVELS && !d.nextMatch;
}

const std::vector<std::shared_ptr<Match>>& Cup::matches() {
    return cup().matches;
}
const std::vector<std::vector<std::shared_ptr<Match>>>& Cup::matchLevels() {
    return cup().matchLevels;
}
// Returns a reference to the live field, which shows a different match after the next
// recordUserMatch; copy the pointer to keep this one.
const std::shared_ptr<Match>& Cup::currentMatch() {
    return cup().currentMatch;
}
// Like the other setters, writes just its own field. The matching id and index must be set
// separately, and isConsistent can check the result.
void Cup::setCurrentMatch(std::shared_ptr<Match> match) {
    cup().currentMatch = std::move(match);
}
const std::string& Cup::currentMatchID() {
    return cup().currentMatchID;
}
void Cup::setCurrentMatchID(std::string id) {
    cup().currentMatchID = std::move(id);
}
int Cup::currentMatchIndex() {
    return cup().currentMatchIndex;
}
void Cup::setCurrentMatchIndex(int index) {
    cup().currentMatchIndex = index;
}
const std::shared_ptr<Match>& Cup::nextMatch() {
    return cup().nextMatch;
}
void Cup::setNextMatch(std::shared_ptr<Match> match) {
    cup().nextMatch = std::move(match);
}
const std::shared_ptr<Group>& Cup::currentGroup() {
    return cup().currentGroup;
}
void Cup::setCurrentGroup(std::shared_ptr<Group> group) {
    cup().currentGroup = std::move(group);
}
const std::shared_ptr<Country>& Cup::currentTeam() {
    return cup().currentTeam;
}
void Cup::setCurrentTeam(std::shared_ptr<Country> team) {
    cup().currentTeam = std::move(team);
}
const std::shared_ptr<Player>& Cup::currentPlayer() {
    return cup().currentPlayer;
}
void Cup::setCurrentPlayer(std::shared_ptr<Player> player) {
    cup().currentPlayer = std::move(player);
}
const std::string& Cup::currentGroupID() {
    return cup().currentGroupID;
}
void Cup::setCurrentGroupID(std::string id) {
    cup().currentGroupID = std::move(id);
}
const std::string& Cup::currentTeamID() {
    return cup().currentTeamID;
}
// Leaves the country object and group untouched. reset() decides by this id whether a country is
// chosen, so a change of country needs the group changed along with it.
void Cup::setCurrentTeamID(std::string id) {
    cup().currentTeamID = std::move(id);
}
const std::string& Cup::currentPlayerID() {
    return cup().currentPlayerID;
}
void Cup::setCurrentPlayerID(std::string id) {
    cup().currentPlayerID = std::move(id);
}
int Cup::currentCupLevel() {
    return cup().currentCupLevel;
}
void Cup::setCurrentCupLevel(int level) {
    cup().currentCupLevel = level;
}
int Cup::cupState() {
    return cup().cupState;
}
void Cup::setCupState(int state) {
    cup().cupState = state;
}

} // namespace rinkmash
