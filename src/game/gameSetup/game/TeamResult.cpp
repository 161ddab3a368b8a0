/*
 * Builds table rows and orders them best first by points plus sub-points; goals play no part in
 * the comparison, so they count only if already worked into subPoints.
 */
#include "game/gameSetup/game/TeamResult.hpp"

#include <utility>

namespace rinkmash {

TeamResult::TeamResult(std::string teamID_, int scoredGoals_, int receivedGoals_, int scorePoints_,
                       double subPoints_)
    : teamID(std::move(teamID_)), scoredGoals(scoredGoals_), receivedGoals(receivedGoals_),
      scorePoints(scorePoints_), subPoints(subPoints_) {}

int TeamResult::sortingFunction(const TeamResult& a, const TeamResult& b) {
    double x = a.rankValue();
    double y = b.rankValue();
    if (x > y) {
        return -1;
    }
    if (x < y) {
        return 1;
    }
    return 0;
}

} // namespace rinkmash
