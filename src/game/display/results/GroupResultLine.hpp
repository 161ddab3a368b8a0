/*
 * Declares a table row that keeps its numbers in the digit displays themselves: the getters read
 * them back from there, and the setters write them and lay the row out again. Only the team ID,
 * background name and width are stored beside the parts. The getters for numbers need those parts,
 * so they must not be called after dispose().
 */
#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// One country's line of the group table: place, flag, goals scored : goals received, points. A value
// of -1 shows as dashes (an empty line); two-digit values stop at 99.
class GroupResultLine : public platform::Sprite {
public:
    // setTeamFlag switches between these two; a row starts with the plain one.
    static constexpr const char* BACKGROUND = "podklad_ko_group1";
    static constexpr const char* USER_BACKGROUND = "podklad_ko_group2";

    GroupResultLine(double width, int index, const std::string& teamID, int scoredGoals = 0,
                    int receivedGoals = 0, int points = 0);

    // Goals and points left out are set to 0, not kept: a call with only index and team clears the
    // row's results.
    void updateData(int index, const std::string& teamID, int scoredGoals = 0, int receivedGoals = 0,
                    int points = 0);
    // The flag, and the background by whether the country is the cup's chosen one.
    void setTeamFlag(const std::string& teamID);

    int index() const { return _place->number(); }
    void setIndex(int value);
    int scored() const { return _scored->number(); }
    void setScored(int value);
    int received() const { return _received->number(); }
    void setReceived(int value);
    int points() const { return _points->number(); }
    void setPoints(int value);

    const std::string& teamID() const { return _teamID; }
    const std::string& backgroundName() const { return _backgroundName; }
    const platform::ImagePtr& background() const { return _background; }
    const platform::ImagePtr& flag() const { return _flag; }
    const veske::NumberDisplayPtr& placeDigits() const { return _place; }
    const veske::NumberDisplayPtr& scoredDigits() const { return _scored; }
    const veske::NumberDisplayPtr& receivedDigits() const { return _received; }
    const veske::NumberDisplayPtr& pointsDigits() const { return _points; }

    void dispose() override;

    // Changing these does not move anything by itself; the new values show after the next setter
    // that lays out. scoreSpacing is measured from the row's middle to each score, so 15 puts the
    // two 30 apart.
    int offsetX = 5;
    int offsetY = 5;
    int spacingX = 5;
    int scoreSpacing = 15;

private:
    // Does not lay out; setTeamFlag does so right after calling it.
    void setBackground(const std::string& name);
    void layout();

    double _lineWidth;
    std::string _teamID;
    std::string _backgroundName;
    platform::ImagePtr _background;
    veske::NumberDisplayPtr _place;
    platform::ImagePtr _flag;
    veske::NumberDisplayPtr _scored;
    platform::ImagePtr _colon;
    veske::NumberDisplayPtr _received;
    veske::NumberDisplayPtr _points;
};

using GroupResultLinePtr = std::shared_ptr<GroupResultLine>;

} // namespace rinkmash
