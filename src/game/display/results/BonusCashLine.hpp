#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/NumberDisplay.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The group bonus badge: currency icon, plus sign and amount in a row on a panel, the row starting
// at the badge's left edge.
class BonusCashLine : public platform::Sprite {
public:
    static constexpr const char* PANEL_SKIN = "transparent";

    explicit BonusCashLine(const std::string& cashTextureName, int number = 0);

    int cash() const { return _digits->number(); }
    void setCash(int value);

    const platform::DisplayObjectPtr& panel() const { return _panel; }
    const platform::ImagePtr& icon() const { return _icon; }
    const platform::ImagePtr& plus() const { return _plus; }
    const veske::NumberDisplayPtr& digitRow() const { return _digits; }

    void dispose() override;

    int offsetX = 5;
    int offsetY = 5;
    int spacingX = 0;

private:
    void layout();

    platform::DisplayObjectPtr _panel;
    platform::ImagePtr _icon;
    platform::ImagePtr _plus;
    veske::NumberDisplayPtr _digits;
};

using BonusCashLinePtr = std::shared_ptr<BonusCashLine>;

} // namespace rinkmash
