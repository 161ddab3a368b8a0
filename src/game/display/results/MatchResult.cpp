/*
 * Shows one knock-out match as a box, with the flags in the upper row and the scores below. Data
 * comes either from the linked match through updateMatchDisplay() or directly through showMatch()
 * and updateData(); each path sets flags, scores and background and then calls layout() once. The
 * box does not watch its match, so changes there appear only when one of these is called.
 */
#include "game/display/results/MatchResult.hpp"

#include "game/display/results/ResultFlags.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

using veske::NumberDisplay;
using veske::requireTexture;

MatchResult::MatchResult(const std::string& team1Name, const std::string& team2Name, int team1Score,
                         int team2Score)
    : AMatchScore(BACKGROUND, team1Name, team2Name, NumberDisplay::CENTER, NumberDisplay::CENTER) {
    _score1->setNumber(team1Score);
    _score2->setNumber(team2Score);
    setFlags(team1Name, team2Name);
    // The first layout, left to this constructor by the base class. No match is linked yet, so the
    // background stays the plain one.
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
        // Empty names can't equal a chosen team, so a box without a match gets the plain
        // background.
        setBackgroundFor("", "", "");
    }
    layout();
}

void MatchResult::setTeam1Flag(const std::string& teamID) {
    // Only the flag changes; the background keeps the colour it got from the last match shown.
    setFlags(teamID, _team2);
    layout();
}

void MatchResult::setTeam2Flag(const std::string& teamID) {
    setFlags(_team1, teamID);
    layout();
}

void MatchResult::setBackgroundFor(const std::string& team1, const std::string& team2,
                                   const std::string& loser) {
    const std::string& user = Cup::currentTeamID();
    std::string name = BACKGROUND;
    if (!user.empty() && (team1 == user || team2 == user)) {
        // A match of the user that is won or has no loser yet keeps the playing colour; only a
        // loss changes it.
        name = loser == user ? USER_LOST_BACKGROUND : USER_PLAYS_BACKGROUND;
    }
    setBackground(name);
}

void MatchResult::layout() {
    const double digitHeight = _score1->maxSize().y;
    // The flags are scaled before anything is placed, because all the horizontal positions follow
    // from their widths.
    fitFlagToHeight(*_flag1, digitHeight);
    fitFlagToHeight(*_flag2, digitHeight);
    _flag1->setPosition(offsetX, offsetY);
    _flag2->setPosition(_flag1->x() + _flag1->width() + flagSpacing, offsetY);

    // With flags 40 wide, the first spans 10 to 50 and the second starts at 60, so the middle is
    // 55 and the scores stand at 27 and 83.
    const double gapMiddle = std::round((_flag1->x() + _flag1->width() + _flag2->x()) / 2);
    const double scoreY = offsetY + digitHeight + spacingY;
    _colon->setPosition(std::round(gapMiddle - _colon->width() / 2),
                        std::round(scoreY + (digitHeight - _colon->height()) / 2));
    _score1->setPosition(gapMiddle - scoreSpacing, scoreY);
    _score2->setPosition(gapMiddle + scoreSpacing, scoreY);

    _background->readjustSize();
    // Two rows with their margins: digits 20 high give 2 * (20 + 2) + 5 = 49.
    _background->setSize(_flag2->x() + _flag2->width() + offsetX, 2 * (digitHeight + offsetY) + spacingY);
    flatten();
}

void MatchResult::dispose() {
    // Drops the link first, so a later updateMatchDisplay() does nothing instead of reaching for
    // the released parts.
    _match.reset();
    AMatchScore::dispose();
}

} // namespace rinkmash
