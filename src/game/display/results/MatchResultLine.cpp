#include "game/display/results/MatchResultLine.hpp"

#include "game/display/results/GroupResultLine.hpp"
#include "game/display/results/ResultFlags.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

using veske::NumberDisplay;
using veske::requireTexture;

MatchResultLine::MatchResultLine(double /*width*/, const std::string& team1Name, const std::string& team2Name,
                                 int team1Score, int team2Score) {
    _background = std::make_shared<platform::Image>(requireTexture(GroupResultLine::BACKGROUND));
    _backgroundName = GroupResultLine::BACKGROUND;
    _flag1 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team1Name)));
    _score1 = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::TOP_RIGHT, "b");
    _colon = std::make_shared<platform::Image>(requireTexture("colonb"));
    _score2 = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::TOP_LEFT, "b");
    _flag2 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team2Name)));
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_background), platform::DisplayObjectPtr(_flag1),
          platform::DisplayObjectPtr(_score1), platform::DisplayObjectPtr(_colon),
          platform::DisplayObjectPtr(_score2), platform::DisplayObjectPtr(_flag2)}) {
        addChild(part);
    }
    updateData(team1Name, team2Name, team1Score, team2Score);
}

void MatchResultLine::updateData(const std::string& team1Name, const std::string& team2Name, int team1Score,
                                 int team2Score) {
    _score1->setNumber(team1Score);
    _score2->setNumber(team2Score);
    _team1 = team1Name;
    _team2 = team2Name;
    _flag1->setTexture(requireTexture(resultFlagTextureName(team1Name)));
    _flag2->setTexture(requireTexture(resultFlagTextureName(team2Name)));
    const std::string& user = Cup::currentTeamID();
    const bool mine = !user.empty() && (team1Name == user || team2Name == user);
    const std::string name = mine ? GroupResultLine::USER_BACKGROUND : GroupResultLine::BACKGROUND;
    if (name != _backgroundName) {
        _background->setTexture(requireTexture(name));
        _backgroundName = name;
    }
    layout();
}

void MatchResultLine::setTeam1Flag(const std::string& teamID) {
    updateData(teamID, _team2, team1Score(), team2Score());
}

void MatchResultLine::setTeam2Flag(const std::string& teamID) {
    updateData(_team1, teamID, team1Score(), team2Score());
}

void MatchResultLine::setTeam1Score(int value) {
    _score1->setNumber(value);
    layout();
}

void MatchResultLine::setTeam2Score(int value) {
    _score2->setNumber(value);
    layout();
}

void MatchResultLine::layout() {
    const double digitHeight = _score1->maxSize().y;
    _background->readjustSize();
    const double width = _background->width();
    _background->setSize(width, digitHeight + 2 * offsetY);
    const double middle = std::round(width / 2);
    _colon->setPosition(std::round(middle - _colon->width() / 2),
                        std::round(offsetY + (digitHeight - _colon->height()) / 2));
    _score1->setPosition(middle - scoreSpacing, offsetY);
    _score2->setPosition(middle + scoreSpacing, offsetY);
    fitFlagToHeight(*_flag1, digitHeight);
    fitFlagToHeight(*_flag2, digitHeight);
    _flag1->setPosition(_score1->x() - _score1->maxSize().x - spacingX - _flag1->width(), offsetY);
    _flag2->setPosition(_score2->x() + _score2->maxSize().x + spacingX, offsetY);
    flatten();
}

void MatchResultLine::dispose() {
    if (disposed()) {
        return;
    }
    removeChildren(0, -1, true);
    _background.reset();
    _flag1.reset();
    _score1.reset();
    _colon.reset();
    _score2.reset();
    _flag2.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
