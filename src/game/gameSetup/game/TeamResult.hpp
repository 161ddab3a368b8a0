#pragma once

#include <string>

namespace rinkmash {

// One row of a table.
class TeamResult {
public:
    explicit TeamResult(std::string teamID = "", int scoredGoals = 0, int receivedGoals = 0,
                        int scorePoints = 0, double subPoints = 0);

    // -1 when a ranks above b (more points plus sub-points), 1 when below, 0 when level.
    static int sortingFunction(const TeamResult& a, const TeamResult& b);
    TeamResult copy() const { return *this; }
    double rankValue() const { return scorePoints + subPoints; }

    std::string teamID;
    int scoredGoals;
    int receivedGoals;
    int scorePoints;
    double subPoints;
};

} // namespace rinkmash
