/*
 * Fills the dialog with a price and sizes its box from the inside out. initialize() creates the
 * box, the digit row and the button skins; updateGraphic() then measures them, so it needs
 * initialize() to have run.
 */
#include "veske/display/PurchaseDialog.hpp"

#include "veske/assets/AAssets.hpp"
#include "veske/display/UIContext.hpp"

namespace veske {

PurchaseDialog::PurchaseDialog(Key key, platform::Point position_, int cash, platform::DisplayObjectPtr icon_,
                               platform::DisplayObjectPtr confirmIcon_,
                               platform::DisplayObjectPtr rejectIcon_, bool yesEnabled,
                               platform::Value params_)
    : ConfirmationDialog(key, position_, std::move(confirmIcon_), std::move(rejectIcon_), yesEnabled,
                         std::move(params_)),
      _cash(cash), icon(std::move(icon_)) {}

void PurchaseDialog::initialize() {
    btnSpacing = 10;
    _box = AAssets::getScale9Image("cash");
    _price = std::make_shared<NumberDisplay>(6, _cash, NumberDisplay::TOP_LEFT, "b");
    auto round = AAssets::getTexture("btn_round_bg");
    noBtn()->setStateTextures(round, round);
    yesBtn()->setStateTextures(round, round);
    // Added first so that the box lies beneath the icon and the digits; without a box the rest is
    // still shown.
    if (_box) {
        graphic->addChild(_box);
    }
    if (icon) {
        graphic->addChild(icon);
    }
    graphic->addChild(_price);
}

void PurchaseDialog::updateGraphic() {
    double iconWidth = icon ? icon->width() : 0.0;
    if (icon) {
        icon->setPosition(offsetX, offsetY);
    }
    // An icon 30 wide puts the price at 10 + 30 + 7 = 47; a price 60 wide then makes the box 47 +
    // 60 + 10 = 117.
    _price->setPosition(offsetX + iconWidth + spacingX, offsetY);
    double boxWidth = _price->x() + _price->width() + offsetX;
    double boxHeight = offsetY + _price->height() + offsetY + bkgHeightExtend;
    if (_box) {
        _box->setWidth(boxWidth);
        _box->setHeight(boxHeight);
    }
    // The buttons stand offsetX to either side of the middle, 20 apart, and are raised by half
    // their height to overlap the box's edge.
    int half = toInt32(boxWidth) / 2;
    int buttonHalf = toInt32(noBtn()->height()) / 2;
    noBtn()->setPosition(half - noBtn()->width() - offsetX, boxHeight - buttonHalf);
    yesBtn()->setPosition(half + offsetX, boxHeight - buttonHalf);
    graphic->setPosition(position.x - (toInt32(boxWidth) / 2), position.y - (toInt32(boxHeight) / 2));
}

void PurchaseDialog::dispose() {
    if (disposed()) {
        return;
    }
    // Icon and box may be null and are skipped; the subclass's parts go before the base disposes
    // the rest.
    for (platform::DisplayObjectPtr part :
         {platform::DisplayObjectPtr(_box), icon, platform::DisplayObjectPtr(_price)}) {
        if (part) {
            part->removeFromParent(true);
        }
    }
    _box.reset();
    icon.reset();
    _price.reset();
    ConfirmationDialog::dispose();
}

} // namespace veske
