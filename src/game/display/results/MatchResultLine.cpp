/*
 * Fills and lays out one match row: two flags, two scores and a colon over a background. The
 * constructor and both flag setters go through updateData(), which sets the scores, flags and
 * background first and calls layout() last, because the positions depend on the sizes of what was
 * just set.
 */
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
                                 int team1Score, int team2Score)
    : AMatchScore(GroupResultLine::BACKGROUND, team1Name, team2Name, NumberDisplay::TOP_RIGHT,
                  NumberDisplay::TOP_LEFT) {
    updateData(team1Name, team2Name, team1Score, team2Score);
}

void MatchResultLine::updateData(const std::string& team1Name, const std::string& team2Name, int team1Score,
                                 int team2Score) {
    _score1->setNumber(team1Score);
    _score2->setNumber(team2Score);
    setFlags(team1Name, team2Name);
    const std::string& user = Cup::currentTeamID();
    // Without the empty check, a row with an unnamed team would equal an empty user id and be
    // highlighted.
    const bool mine = !user.empty() && (team1Name == user || team2Name == user);
    const std::string name = mine ? GroupResultLine::USER_BACKGROUND : GroupResultLine::BACKGROUND;
    setBackground(name);
    layout();
}

void MatchResultLine::setTeam1Flag(const std::string& teamID) {
    // Passing the other team and the current scores back in keeps them, and the highlight is
    // worked out again for the new team.
    updateData(teamID, _team2, team1Score(), team2Score());
}

void MatchResultLine::setTeam2Flag(const std::string& teamID) {
    updateData(_team1, teamID, team1Score(), team2Score());
}

void MatchResultLine::layout() {
    const double digitHeight = _score1->maxSize().y;
    _background->readjustSize();
    // Read after readjustSize() and before setSize(), so only the height follows the digits:
    // digits 30 high with offsetY 5 give a row 40 high.
    const double width = _background->width();
    _background->setSize(width, digitHeight + 2 * offsetY);
    const double middle = std::round(width / 2);
    _colon->setPosition(std::round(middle - _colon->width() / 2),
                        std::round(offsetY + (digitHeight - _colon->height()) / 2));
    _score1->setPosition(middle - scoreSpacing, offsetY);
    _score2->setPosition(middle + scoreSpacing, offsetY);
    fitFlagToHeight(*_flag1, digitHeight);
    fitFlagToHeight(*_flag2, digitHeight);
    // Room is left for each score's maxSize(). With middle 200, digits 40 wide and a flag 45 wide,
    // this flag starts at 185 - 40 - 10 - 45 = 90 and the right one at 215 + 40 + 10 = 265.
    _flag1->setPosition(_score1->x() - _score1->maxSize().x - spacingX - _flag1->width(), offsetY);
    _flag2->setPosition(_score2->x() + _score2->maxSize().x + spacingX, offsetY);
    flatten();
}

} // namespace rinkmash
