#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// One match in the group table's style: flag, goals : goals, flag. The line keeps its background's
// width; it is highlighted when the cup's chosen country plays in it.
class MatchResultLine : public platform::Sprite {
public:
    MatchResultLine(double width, const std::string& team1Name, const std::string& team2Name,
                    int team1Score = 0, int team2Score = 0);

    void updateData(const std::string& team1Name, const std::string& team2Name, int team1Score = 0,
                    int team2Score = 0);
    void setTeam1Flag(const std::string& teamID);
    void setTeam2Flag(const std::string& teamID);
    int team1Score() const { return _score1->number(); }
    void setTeam1Score(int value);
    int team2Score() const { return _score2->number(); }
    void setTeam2Score(int value);

    const std::string& backgroundName() const { return _backgroundName; }
    const platform::ImagePtr& flag1() const { return _flag1; }
    const platform::ImagePtr& flag2() const { return _flag2; }

    void dispose() override;

    int offsetX = 5;
    int offsetY = 5;
    int spacingX = 10;
    int scoreSpacing = 15;

private:
    void layout();

    std::string _team1;
    std::string _team2;
    std::string _backgroundName;
    platform::ImagePtr _background;
    platform::ImagePtr _flag1;
    veske::NumberDisplayPtr _score1;
    platform::ImagePtr _colon;
    veske::NumberDisplayPtr _score2;
    platform::ImagePtr _flag2;
};

using MatchResultLinePtr = std::shared_ptr<MatchResultLine>;

} // namespace rinkmash
