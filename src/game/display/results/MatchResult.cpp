#include "game/display/results/MatchResult.hpp"

#include "game/display/results/ResultFlags.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

using veske::NumberDisplay;
using veske::requireTexture;

MatchResult::MatchResult(const std::string& team1Name, const std::string& team2Name, int team1Score,
                         int team2Score) {
    _background = std::make_shared<platform::Image>(requireTexture(BACKGROUND));
    _backgroundName = BACKGROUND;
    _flag1 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team1Name)));
    _score1 = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::CENTER, "b");
    _colon = std::make_shared<platform::Image>(requireTexture("colonb"));
    _score2 = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::CENTER, "b");
    _flag2 = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(team2Name)));
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_background), platform::DisplayObjectPtr(_flag1),
          platform::DisplayObjectPtr(_score1), platform::DisplayObjectPtr(_colon),
          platform::DisplayObjectPtr(_score2), platform::DisplayObjectPtr(_flag2)}) {
        addChild(part);
    }
    _score1->setNumber(team1Score);
    _score2->setNumber(team2Score);
    setFlags(team1Name, team2Name);
    layout();
}

void MatchResult::updateMatchDisplay() {
    if (_match) {
        showMatch(*_match);
    }
}

void MatchResult::showMatch(const Match& match) {
    const std::string team1 = match.team1ID();
    const std::string team2 = match.team2ID();
    setFlags(team1, team2);
    _score1->setNumber(match.team1Score);
    _score2->setNumber(match.team2Score);
    setBackgroundFor(team1, team2, match.looser());
    layout();
}

void MatchResult::updateData(const std::string& team1Name, const std::string& team2Name, int team1Score,
                             int team2Score) {
    setFlags(team1Name, team2Name);
    _score1->setNumber(team1Score);
    _score2->setNumber(team2Score);
    if (_match) {
        setBackgroundFor(_match->team1ID(), _match->team2ID(), _match->looser());
    } else {
        setBackgroundFor("", "", "");
    }
    layout();
}

void MatchResult::setTeam1Flag(const std::string& teamID) {
    setFlags(teamID, _team2);
    layout();
}

void MatchResult::setTeam2Flag(const std::string& teamID) {
    setFlags(_team1, teamID);
    layout();
}

void MatchResult::setTeam1Score(int value) {
    _score1->setNumber(value);
    layout();
}

void MatchResult::setTeam2Score(int value) {
    _score2->setNumber(value);
    layout();
}

void MatchResult::setFlags(const std::string& team1, const std::string& team2) {
    _team1 = team1;
    _team2 = team2;
    _flag1->setTexture(requireTexture(resultFlagTextureName(team1)));
    _flag2->setTexture(requireTexture(resultFlagTextureName(team2)));
}

void MatchResult::setBackgroundFor(const std::string& team1, const std::string& team2,
                                   const std::string& loser) {
    const std::string& user = Cup::currentTeamID();
    std::string name = BACKGROUND;
    if (!user.empty() && (team1 == user || team2 == user)) {
        name = loser == user ? USER_LOST_BACKGROUND : USER_PLAYS_BACKGROUND;
    }
    if (name != _backgroundName) {
        _background->setTexture(requireTexture(name));
        _backgroundName = name;
    }
}

void MatchResult::layout() {
    const double digitHeight = _score1->maxSize().y;
    fitFlagToHeight(*_flag1, digitHeight);
    fitFlagToHeight(*_flag2, digitHeight);
    _flag1->setPosition(offsetX, offsetY);
    _flag2->setPosition(_flag1->x() + _flag1->width() + flagSpacing, offsetY);

    const double gapMiddle = std::round((_flag1->x() + _flag1->width() + _flag2->x()) / 2);
    const double scoreY = offsetY + digitHeight + spacingY;
    _colon->setPosition(std::round(gapMiddle - _colon->width() / 2),
                        std::round(scoreY + (digitHeight - _colon->height()) / 2));
    _score1->setPosition(gapMiddle - scoreSpacing, scoreY);
    _score2->setPosition(gapMiddle + scoreSpacing, scoreY);

    _background->readjustSize();
    _background->setSize(_flag2->x() + _flag2->width() + offsetX, 2 * (digitHeight + offsetY) + spacingY);
    flatten();
}

void MatchResult::dispose() {
    if (disposed()) {
        return;
    }
    removeChildren(0, -1, true);
    _match.reset();
    _background.reset();
    _flag1.reset();
    _score1.reset();
    _colon.reset();
    _score2.reset();
    _flag2.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
