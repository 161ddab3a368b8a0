#pragma once

#include "game/display/results/MatchResult.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"

#include <memory>
#include <vector>

namespace rinkmash {

// The knock-out page of the results: one box per knock-out match of the cup, in the order of its
// levels (four quarter-finals, two semi-finals, the final, the third-place match), with a gold cup
// over the final and a bronze one over the third-place match. The boxes stay linked to the cup's
// matches; the page shows them again on updateResults().
class KOStage : public platform::Sprite {
public:
    static constexpr int NUM_BOXES = 8;
    static constexpr int AREA_HEIGHT = 400;
    static constexpr int COLUMN_GAP = 20;
    static constexpr double BRONZE_SCALE = 0.7;

    // Needs the cup's matches (Cup::initCup) first; stageWidth places the bracket.
    explicit KOStage(double stageWidth);

    void updateResults();

    const std::vector<MatchResultPtr>& matchResults() const { return _matchResults; }
    const platform::ImagePtr& goldCupImg() const { return _goldCupImg; }
    const platform::ImagePtr& bronzeCupImg() const { return _bronzeCupImg; }

    void dispose() override;

private:
    std::vector<MatchResultPtr> _matchResults;
    platform::ImagePtr _goldCupImg;
    platform::ImagePtr _bronzeCupImg;
};

using KOStagePtr = std::shared_ptr<KOStage>;

} // namespace rinkmash
