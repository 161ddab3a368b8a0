#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace veske {

// What the reward badge and the floating gain label share: plus sign, amount and currency icon in
// a row that lies left of its origin, the icon's right edge `offsetX` left of it and the digits
// right-aligned against the icon. The plus is hidden for a negative amount, whose minus comes from
// the digit row.
class BonusRow : public platform::Sprite {
public:
    int cash() const;
    void setCash(int value);
    void dispose() override;

    const platform::ImagePtr& icon() const { return _icon; }
    const platform::ImagePtr& plus() const { return _plus; }
    const NumberDisplayPtr& digitRow() const { return _digits; }

    int offsetX = 0;
    int offsetY = 5;
    int spacingX = 0;

    // The row's layout.
    static void layoutRow(platform::Image& icon, platform::Image& plus, NumberDisplay& digits, int offsetX,
                          int offsetY, int spacingX);

protected:
    // digitCells is the number of digit cells.
    BonusRow(const std::string& cashTextureName, int number, int digitCells);

    void updateLayout();

    platform::ImagePtr _icon;
    platform::ImagePtr _plus;
    NumberDisplayPtr _digits;
};

// The texture of that name, ArgumentError naming it when the registry has none.
platform::TexturePtr requireTexture(const std::string& name);

} // namespace veske
