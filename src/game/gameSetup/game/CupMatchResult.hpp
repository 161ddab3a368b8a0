#pragma once

#include "game/gameSetup/game/Match.hpp"

#include <memory>

namespace rinkmash {

enum class CupMedal { None, Gold, Silver, Bronze, Potato };

// What recording the user's match did to the cup: what the cup match pays and counts from.
struct CupMatchResult {
    // False when the cup had no next match: nothing was recorded.
    bool recorded = false;
    std::shared_ptr<Match> match;
    // The cup state the match was played in (group or knock-out stage).
    int stateBefore = -1;
    // The knock-out level of the match; -1 for a group match.
    int level = -1;
    int userGoals = 0;
    int opponentGoals = 0;
    bool won = false;
    bool drawn = false;
    bool lost = false;

    // The seventh group match was recorded: the group reward is due.
    bool groupStageEnded = false;
    int groupReward = 0;
    bool enteredKnockOut = false;

    // The cup is over for the user.
    bool cupEnded = false;
    // The cup ended with the final or the third-place match: the medal is due.
    bool lastLevelPlayed = false;
    CupMedal medal = CupMedal::None;
    // The final place once the cup has ended (1 to 16), else -1.
    int finalPlace = -1;
};

} // namespace rinkmash
