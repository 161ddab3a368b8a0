#pragma once

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/game/CupMatchResult.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/ICupRecordStore.hpp"
#include "game/gameSetup/game/Match.hpp"
#include "game/gameSetup/game/TeamResult.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "platform/value/Value.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The one running cup and the user's way through it: two groups of eight, then a knock-out tree of eight
// matches in three levels (quarter-finals, semi-finals, then the final and the third-place match). The
// user plays one country's matches; every other match is simulated.
//
// Ids are "" where none is set. The chosen group, country and character are kept consistent by the
// caller (choosePlayer does it), before reset().
class Cup {
public:
    static constexpr int GROUP_STATE = 0;
    static constexpr int KO_STATE = 1;
    static constexpr int ENDED_STATE = 2;
    static constexpr int NONE_STATE = 3;
    static constexpr int NUM_LEVELS = 3;
    static constexpr int MAX_USER_MATCHES = 10;

    // Builds the groups (with the countries and characters) and the eight knock-out matches anew:
    // NONE_STATE, level -1, no choice, no match.
    static void initCup();
    static bool initialized();

    // Starts the cup again for the chosen country: GROUP_STATE with its first group match next, every
    // score -1. With no country chosen: NONE_STATE. Nothing before initCup.
    static void reset();

    // Sets the character and, from it, its country and group (ids and objects); false, changing
    // nothing, for an id that names no playable character. Call reset() after a change of country.
    static bool choosePlayer(const std::string& playerID);

    // The chosen country's group match after the current one; null after the seventh.
    static std::shared_ptr<Match> getNextGroupMatch();
    // The first match of the level holding the country; null past the last level or when none does.
    static std::shared_ptr<Match> getLevelMatch(int level, const std::string& teamID);
    static std::shared_ptr<Match> getKOMatch(const std::string& matchID);
    static std::shared_ptr<Match> finalMatch();
    static std::shared_ptr<Match> thirdPlaceMatch();

    // Simulates every group match without a score, group A first.
    static void generatePreKOScores();
    // Simulates every match of the level without a score until it has a winner. The redraws are
    // bounded; a match still level after them gets one goal for a side drawn at even chance. A match
    // with an undecided side is left alone.
    static void generateKOLevelScores(int level);
    // generateKOLevelScores for every level after currentCupLevel.
    static void generateRemainingCupResults();

    // The twelve countries out before the semi-finals, ranked (meaningful once the cup has ended).
    static std::vector<TeamResult> calculatePoints();
    // The chosen country's final place: 1 to 4 from the last level, else 5 + its index in
    // calculatePoints(); -1 when it is found nowhere.
    static int getPlayerCupPosition();

    // Records the user's match (the user's country scores userGoals, its opponent opponentGoals) and
    // moves the cup on, simulating what is due. Pays nothing: the result says what is due. Without a next
    // match nothing is recorded. ArgumentError for negative goals or a level knock-out score.
    static CupMatchResult recordUserMatch(int userGoals, int opponentGoals);

    // The cup record: writes every key; reads it back (damaged parts handled as below).
    static void saveCupData(ICupRecordStore& record);
    // A missing key leaves its field as it is. A damaged score loads as unplayed; an unknown character
    // is cleared in the record too; a record whose state, level, index, match id and scores do not fit
    // together loads as NONE_STATE with every score -1 and no choice. Damage is reported.
    static void loadCupData(ICupRecordStore& record);
    // Whether state, level, index, current and next match and all scores fit together.
    static bool isConsistent();

    static void printMatches(int indentLevel = 0);

    static const std::vector<std::shared_ptr<Match>>& matches();
    static const std::vector<std::vector<std::shared_ptr<Match>>>& matchLevels();

    static const std::shared_ptr<Match>& currentMatch();
    static void setCurrentMatch(std::shared_ptr<Match> match);
    static const std::string& currentMatchID();
    static void setCurrentMatchID(std::string id);
    static int currentMatchIndex();
    static void setCurrentMatchIndex(int index);
    static const std::shared_ptr<Match>& nextMatch();
    static void setNextMatch(std::shared_ptr<Match> match);
    static const std::shared_ptr<Group>& currentGroup();
    static void setCurrentGroup(std::shared_ptr<Group> group);
    static const std::shared_ptr<Country>& currentTeam();
    static void setCurrentTeam(std::shared_ptr<Country> team);
    static const std::shared_ptr<Player>& currentPlayer();
    static void setCurrentPlayer(std::shared_ptr<Player> player);
    static const std::string& currentGroupID();
    static void setCurrentGroupID(std::string id);
    static const std::string& currentTeamID();
    static void setCurrentTeamID(std::string id);
    static const std::string& currentPlayerID();
    static void setCurrentPlayerID(std::string id);
    static int currentCupLevel();
    static void setCurrentCupLevel(int level);
    static int cupState();
    static void setCupState(int state);

private:
    static void clearChoice();
    static void clearProgress();
};

} // namespace rinkmash
