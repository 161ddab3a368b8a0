#pragma once

#include "platform/display/Sprite.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <array>

namespace rinkmash {

// Stars, the three kinds of cups won and the achievements, each a picture over its number.
class StarsDisplay : public platform::Sprite {
public:
    enum Column { STARS, GOLD, SILVER, BRONZE, ACHIEVEMENTS, COUNT };

    StarsDisplay();
    void updateData();
    const veske::NumberDisplayPtr& number(Column c) const { return _numbers[c]; }

private:
    platform::Scale9ImagePtr _bg;
    std::array<veske::NumberDisplayPtr, COUNT> _numbers;
};

} // namespace rinkmash
