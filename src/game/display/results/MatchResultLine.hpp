#pragma once

#include "game/display/results/AMatchScore.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// One match in the group table's style: flag, goals : goals, flag. The line keeps its background's
// width; it is highlighted when the cup's chosen country plays in it.
class MatchResultLine : public AMatchScore {
public:
    MatchResultLine(double width, const std::string& team1Name, const std::string& team2Name,
                    int team1Score = 0, int team2Score = 0);

    void updateData(const std::string& team1Name, const std::string& team2Name, int team1Score = 0,
                    int team2Score = 0);
    void setTeam1Flag(const std::string& teamID);
    void setTeam2Flag(const std::string& teamID);

    int offsetX = 5;
    int offsetY = 5;
    int spacingX = 10;
    int scoreSpacing = 15;

protected:
    void layout() override;
};

using MatchResultLinePtr = std::shared_ptr<MatchResultLine>;

} // namespace rinkmash
