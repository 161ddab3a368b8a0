#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <array>

namespace rinkmash {

// The record of every cup match: eight icons over their numbers in one row.
class GeneralStatsDisplay : public platform::Sprite {
public:
    enum Column { MATCHES, WINS, DRAWS, LOSSES, SCORED, RECEIVED, DIFFERENCE, POINTS, COUNT };
    static constexpr int FIRST_NUMBER = 1000;

    GeneralStatsDisplay();
    void updateData();
    const veske::NumberDisplayPtr& number(Column c) const { return _numbers[c]; }

private:
    platform::Scale9ImagePtr _bg;
    std::array<veske::NumberDisplayPtr, COUNT> _numbers;
};

} // namespace rinkmash
