/*
 * Shows one group's table with a reward badge beside the user's row. The constructor creates the
 * rows once, filled with dashes, and showGroup refills the same rows for whichever group is asked
 * for. showGroup also changes the cup's data in the group stage, since it has the other matches of
 * the series generated before it reads the table. Badges are made afresh on each call, and the
 * page takes no touches.
 */
#include "game/display/results/GroupStage.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "veske/display/button/BonusLine.hpp"

#include <cmath>

namespace rinkmash {

GroupStage::GroupStage(double stageWidth) : _stageWidth(stageWidth) {
    const auto& groups = GroupPresets::list();
    // With no groups defined the page falls back to the letter A, whose texture is then required.
    _groupID = groups.empty() ? std::string("A") : groups.front();
    _groupIcon = std::make_shared<platform::Image>(veske::requireTexture(_groupID));
    _groupIcon->setPosition(std::round((_stageWidth - _groupIcon->width()) / 2), 10);
    addChild(_groupIcon);

    const double x = std::round((_stageWidth - lineWidth) / 2);
    double y = _groupIcon->y() + _groupIcon->height() + offsetY;
    for (int i = 0; i < NUM_LINES; ++i) {
        auto line = std::make_shared<GroupResultLine>(lineWidth, i + 1, CountryPresets::DEFAULT, -1, -1, -1);
        line->setPosition(x, y);
        // Each row is placed by the height of the one before it, so the rows must be laid out by
        // their constructor first.
        y += line->height() + interLineOffset;
        addChild(line);
        _groupResults.push_back(line);
    }
    flatten();
    setTouchable(false);
}

void GroupStage::showGroup(const std::string& groupID) {
    // An unknown group leaves the page exactly as it was, the earlier badges included.
    auto group = GroupPresets::getGroup(groupID);
    if (!group) {
        return;
    }
    _groupID = groupID;
    _groupIcon->setTexture(veske::requireTexture(groupID));
    _groupIcon->readjustSize();

    for (const auto& badge : _bonusGraphics) {
        // Removes the badges of the previous showing, which would otherwise pile up beside the
        // rows.
        badge->removeFromParent(true);
    }
    _bonusGraphics.clear();

    // Only a match of this group has a series here; a knock-out match or none plays nothing.
    if (Cup::cupState() == Cup::GROUP_STATE && Cup::currentMatch()) {
        // Has to come before teamResults() is called, so that the table is taken after these
        // matches have been generated.
        group->generateOtherMatchesInSeries(Cup::currentMatch());
    }

    // The group's own table order, the one qualification reads too.
    const std::vector<TeamResult> table = group->teamResults();
    const std::string& user = Cup::currentTeamID();
    int userLine = -1;
    for (int i = 0; i < NUM_LINES; ++i) {
        const auto& line = _groupResults[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(i) < table.size()) {
            const TeamResult& row = table[static_cast<std::size_t>(i)];
            line->updateData(i + 1, row.teamID, row.scoredGoals, row.receivedGoals, row.scorePoints);
            if (!user.empty() && row.teamID == user) {
                userLine = i;
            }
        } else {
            // Rows past the table's end go back to dashes: with four teams, rows 5 to 8 lose what
            // a larger group left there.
            line->updateData(i + 1, CountryPresets::DEFAULT, -1, -1, -1);
        }
    }

    // userLine counts from 0, so places 1 to 4 get a badge; -1 means the user's team is not in
    // this group.
    if (group->allMatchesPlayed() && userLine >= 0 && userLine < 4) {
        const int reward = group->getGroupReward(user);
        const auto& line = _groupResults[static_cast<std::size_t>(userLine)];
        auto badge = std::make_shared<BonusCashLine>(BONUS_ICON, reward);
        badge->setPosition(line->x() + lineWidth + 10, line->y());
        addChild(badge);
        _bonusGraphics.push_back(badge);
    }
    flatten();
}

void GroupStage::dispose() {
    if (disposed()) {
        return;
    }
    _groupResults.clear();
    _bonusGraphics.clear();
    _groupIcon.reset();
    removeChildren(0, -1, true);
    platform::Sprite::dispose();
}

} // namespace rinkmash
