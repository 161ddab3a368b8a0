#pragma once

#include "veske/window/achievement/DefaultAchmntWindow.hpp"

namespace rinkmash {

// Every achievement as a grid of tiles, seven to a row, the title under the grid and a round close
// button on the panel's top-right corner. Built when it reaches the stage, it shows the
// achievements as they were then. A tap outside closes it like the close button.
class AchWindow : public veske::DefaultAchmntWindow {
public:
    static constexpr int TILES_PER_ROW = 7;
    static constexpr int SPACING = 20;
    static constexpr int OFFSET = 20;
    static constexpr int MIN_WIDTH = 200;
    static constexpr int MIN_HEIGHT = 100;
    static constexpr int TITLE_HEIGHT = 30;
    static constexpr int TITLE_SIZE = 23;
    static constexpr const char* TITLE_KEY = "ACHIEVEMENTS";

    explicit AchWindow(std::optional<AchievementList> lvlAchievements = std::nullopt);

    void resetGraphics() override;
    // The grid's size after the last layout (before the panel's margins).
    double gridWidthShown() const { return _gridW; }
    double gridHeightShown() const { return _gridH; }

protected:
    void initialize() override;

private:
    double _gridW = 0;
    double _gridH = 0;
};

} // namespace rinkmash
