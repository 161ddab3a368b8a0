#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace veske {

// A gain label: plus sign, an amount of up to seven digits and a currency icon, laid out as the
// reward badge (everything left of the origin). The currency counter floats one per change; other
// callers use it as a static amount label and turn, move or show it themselves.
class BonusCashInLevel : public platform::Sprite {
public:
    explicit BonusCashInLevel(const std::string& cashTextureName, int number = 0);

    int cash() const;
    void setCash(int value);
    // The icon takes the texture at its present size; the label shows it from its next layout.
    void setCashIconTextureName(const std::string& name);
    void dispose() override;

    const platform::ImagePtr& icon() const { return _icon; }
    const platform::ImagePtr& plus() const { return _plus; }
    const NumberDisplayPtr& digitRow() const { return _digits; }

    int offsetX = 0;
    int offsetY = 5;
    int spacingX = 0;

protected:
    void updateLayout();

    platform::ImagePtr _icon;
    platform::ImagePtr _plus;
    NumberDisplayPtr _digits;
};

using BonusCashInLevelPtr = std::shared_ptr<BonusCashInLevel>;

} // namespace veske
