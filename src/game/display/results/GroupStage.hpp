#pragma once

#include "game/display/results/BonusCashLine.hpp"
#include "game/display/results/GroupResultLine.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"

#include <memory>
#include <string>
#include <vector>

namespace rinkmash {

// The group page of the results: the letter of the group and its table of eight lines, the cup's
// chosen country highlighted, and the coins its place earned once the group is complete. Filling the
// page in the group stage also plays the rest of the series of the user's last match.
class GroupStage : public platform::Sprite {
public:
    static constexpr int NUM_LINES = 8;
    static constexpr const char* BONUS_ICON = "ico_coin";

    // stageWidth: the page is centred on it.
    explicit GroupStage(double stageWidth);

    void showGroup(const std::string& groupID);

    const platform::ImagePtr& groupIcon() const { return _groupIcon; }
    const std::string& shownGroupID() const { return _groupID; }
    const std::vector<GroupResultLinePtr>& groupResults() const { return _groupResults; }
    const std::vector<BonusCashLinePtr>& bonusGraphics() const { return _bonusGraphics; }

    void dispose() override;

    int lineWidth = 300;
    int offsetY = 20;
    int interLineOffset = 3;

private:
    double _stageWidth;
    std::string _groupID;
    platform::ImagePtr _groupIcon;
    std::vector<GroupResultLinePtr> _groupResults;
    std::vector<BonusCashLinePtr> _bonusGraphics;
};

using GroupStagePtr = std::shared_ptr<GroupStage>;

} // namespace rinkmash
