#pragma once

#include "platform/display/Image.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/ConfirmationDialog.hpp"
#include "veske/display/NumberDisplay.hpp"

namespace veske {

// The price prompt: a box of the skin "cash" with a currency icon and the price in digit images,
// the two round buttons hanging from its lower edge, all centred on the given position. It hands
// the caller's params back with the answer and reads nothing in them; callers check the balance
// again when the answer comes, since it may have changed while the prompt was open.
class PurchaseDialog : public ConfirmationDialog {
public:
    static constexpr const char* COINS = "coins";
    static constexpr const char* DIAMONDS = "diamonds";

    PurchaseDialog(Key key, platform::Point position, int cash, platform::DisplayObjectPtr icon,
                   platform::DisplayObjectPtr confirmIcon, platform::DisplayObjectPtr rejectIcon,
                   bool yesEnabled = true, platform::Value params = {});

    void updateGraphic() override;
    void dispose() override;

    int cash() const { return _cash; }
    const platform::DisplayObjectPtr& currencyIcon() const { return icon; }
    const NumberDisplayPtr& priceRow() const { return _price; }
    const platform::Scale9ImagePtr& box() const { return _box; }

protected:
    void initialize() override;

    int _cash;
    platform::DisplayObjectPtr icon;

private:
    static constexpr int offsetX = 10;
    static constexpr int offsetY = 10;
    static constexpr int spacingX = 7;
    static constexpr int bkgHeightExtend = 15;

    NumberDisplayPtr _price;
    platform::Scale9ImagePtr _box;
};

} // namespace veske
