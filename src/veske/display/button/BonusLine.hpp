#pragma once

#include "veske/display/button/BonusRow.hpp"

#include <memory>
#include <string>

namespace veske {

// A reward badge: plus sign, amount and currency icon in a row that lies left of its origin, the
// icon's right edge `offsetX` left of it and the digits right-aligned against the icon. The plus
// is hidden for a negative amount, whose minus comes from the digit row.
class BonusLine : public BonusRow {
public:
    // maxNumber is the number of digit cells.
    BonusLine(const std::string& cashTextureName, int number = 0, int maxNumber = 3);

    // The icon takes the texture at its own size and the row is laid out again.
    void setCashIconTextureName(const std::string& name);
};

using BonusLinePtr = std::shared_ptr<BonusLine>;

} // namespace veske
