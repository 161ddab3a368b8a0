#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace veske {

// A reward badge: plus sign, amount and currency icon in a row that lies left of its origin, the
// icon's right edge `offsetX` left of it and the digits right-aligned against the icon. The plus
// is hidden for a negative amount, whose minus comes from the digit row.
class BonusLine : public platform::Sprite {
public:
    // maxNumber is the number of digit cells.
    BonusLine(const std::string& cashTextureName, int number = 0, int maxNumber = 3);

    int cash() const;
    void setCash(int value);
    void setCashIconTextureName(const std::string& name);
    void dispose() override;

    const platform::ImagePtr& icon() const { return _icon; }
    const platform::ImagePtr& plus() const { return _plus; }
    const NumberDisplayPtr& digitRow() const { return _digits; }

    int offsetX = 0;
    int offsetY = 5;
    int spacingX = 0;

    // The layout both the badge and the floating gain label use.
    static void layoutRow(platform::Image& icon, platform::Image& plus, NumberDisplay& digits, int offsetX,
                          int offsetY, int spacingX);

protected:
    void updateLayout();

    platform::ImagePtr _icon;
    platform::ImagePtr _plus;
    NumberDisplayPtr _digits;
};

using BonusLinePtr = std::shared_ptr<BonusLine>;

// The texture of that name, ArgumentError naming it when the registry has none.
platform::TexturePtr requireTexture(const std::string& name);

} // namespace veske
