#pragma once

#include "veske/display/button/BonusRow.hpp"

#include <memory>
#include <string>

namespace veske {

// A gain label: plus sign, an amount of up to seven digits and a currency icon, laid out as the
// reward badge (everything left of the origin). The currency counter floats one per change; other
// callers use it as a static amount label and turn, move or show it themselves.
class BonusCashInLevel : public BonusRow {
public:
    static constexpr int DIGIT_CELLS = 7;

    explicit BonusCashInLevel(const std::string& cashTextureName, int number = 0);

    // The icon takes the texture at its present size; the label shows it from its next layout.
    void setCashIconTextureName(const std::string& name);
};

using BonusCashInLevelPtr = std::shared_ptr<BonusCashInLevel>;

} // namespace veske
