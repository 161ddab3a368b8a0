/*
 * Builds one row of the group table and keeps its numbers, flag and background in step with the
 * data given. updateData sets the four numbers and then goes through setTeamFlag, which picks the
 * background and ends in layout(). The single-value setters change one number and lay out again
 * themselves. The row's width is fixed at construction, and its height follows the digits.
 */
#include "game/display/results/GroupResultLine.hpp"

#include "game/display/results/ResultFlags.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

using veske::NumberDisplay;
using veske::requireTexture;

GroupResultLine::GroupResultLine(double width, int index, const std::string& teamID, int scoredGoals,
                                 int receivedGoals, int points)
    : _lineWidth(width) {
    _background = std::make_shared<platform::Image>(requireTexture(BACKGROUND));
    _backgroundName = BACKGROUND;
    _place = std::make_shared<NumberDisplay>(1, 0, NumberDisplay::TOP_LEFT, "b");
    _flag = std::make_shared<platform::Image>(requireTexture(resultFlagTextureName(teamID)));
    _scored = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::TOP_RIGHT, "b");
    _colon = std::make_shared<platform::Image>(requireTexture("colonb"));
    _received = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::TOP_LEFT, "b");
    _points = std::make_shared<NumberDisplay>(2, 0, NumberDisplay::TOP_RIGHT, "b");
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_background), platform::DisplayObjectPtr(_place),
          platform::DisplayObjectPtr(_flag), platform::DisplayObjectPtr(_scored),
          platform::DisplayObjectPtr(_colon), platform::DisplayObjectPtr(_received),
          platform::DisplayObjectPtr(_points)}) {
        addChild(part);
    }
    // The displays hold no values until this call, which also chooses the background and makes the
    // first layout.
    updateData(index, teamID, scoredGoals, receivedGoals, points);
}

void GroupResultLine::updateData(int index, const std::string& teamID, int scoredGoals, int receivedGoals,
                                 int points) {
    _place->setNumber(index);
    _scored->setNumber(scoredGoals);
    _received->setNumber(receivedGoals);
    _points->setNumber(points);
    // Comes last because it runs layout(), so one pass covers the new numbers, flag and background
    // together.
    setTeamFlag(teamID);
}

void GroupResultLine::setTeamFlag(const std::string& teamID) {
    _teamID = teamID;
    _flag->setTexture(requireTexture(resultFlagTextureName(teamID)));
    // The empty check keeps a row without a team from being highlighted while the cup has no
    // chosen team either.
    const bool user = !teamID.empty() && teamID == Cup::currentTeamID();
    setBackground(user ? USER_BACKGROUND : BACKGROUND);
    layout();
}

void GroupResultLine::setIndex(int value) {
    _place->setNumber(value);
    layout();
}

void GroupResultLine::setScored(int value) {
    _scored->setNumber(value);
    layout();
}

void GroupResultLine::setReceived(int value) {
    _received->setNumber(value);
    layout();
}

void GroupResultLine::setPoints(int value) {
    _points->setNumber(value);
    layout();
}

void GroupResultLine::setBackground(const std::string& name) {
    if (name != _backgroundName) {
        _background->setTexture(requireTexture(name));
        _backgroundName = name;
    }
}

// Place and flag are set from the left edge, points from the right, and the goals around the
// middle. At width 300 the middle is 150, so scored sits at 135, received at 165 and points at
// 295.
void GroupResultLine::layout() {
    const double digitHeight = _place->maxSize().y;
    _background->readjustSize();
    // Set on every pass, since setBackground may just have changed the picture; the height is the
    // digits' plus offsetY above and below.
    _background->setSize(_lineWidth, digitHeight + 2 * offsetY);

    _place->setPosition(offsetX, offsetY);
    fitFlagToHeight(*_flag, digitHeight);
    // Measured from the place's maximum width, not its current digits, so the flags of equally set
    // rows line up in one column.
    _flag->setPosition(offsetX + _place->maxSize().x + spacingX, offsetY);

    const double middle = std::round(_lineWidth / 2);
    _colon->setPosition(std::round(middle - _colon->width() / 2),
                        std::round(offsetY + (digitHeight - _colon->height()) / 2));
    _scored->setPosition(middle - scoreSpacing, offsetY);
    _received->setPosition(middle + scoreSpacing, offsetY);
    _points->setPosition(_lineWidth - offsetX, offsetY);
    flatten();
}

void GroupResultLine::dispose() {
    if (disposed()) {
        return;
    }
    removeChildren(0, -1, true);
    _background.reset();
    _place.reset();
    _flag.reset();
    _scored.reset();
    _colon.reset();
    _received.reset();
    _points.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
