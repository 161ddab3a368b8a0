/*
 * Lays out the face of a shop row from images and two text fields. The constructor puts the plate,
 * price box and texts in place, then passes the badges and the icon through the same setters that
 * callers use later. Those setters replace the old image, place the new one by the plate's or
 * price box's size and end in refresh. The title must exist before the icon is set, because the
 * icon's layer is found from it.
 */
#include "game/shop/buttons/ShopButtonIcon.hpp"

#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"

#include <algorithm>

namespace rinkmash {

namespace {

// A stand-in height for a row built without its textures (a test without the package).
constexpr double kPlateFallbackW = 400;
constexpr double kPlateFallbackH = 66;
constexpr double kPriceFallbackW = 96;
constexpr double kPriceFallbackH = 52;

platform::TextFieldPtr rowText(double w, double h, const std::string& text, platform::HAlign align) {
    platform::TextFormat format;
    format.font = WindowParts::FONT;
    format.size = ShopButtonIcon::FONT_SIZE;
    format.bold = true;
    format.color = 0x000000;
    format.align = align;
    format.verticalAlign = platform::VAlign::Center;
    auto field = std::make_shared<platform::TextField>(w, h, text, format);
    field->setAutoScale(true);
    field->setTouchable(false);
    return field;
}

} // namespace

ShopButtonIcon::ShopButtonIcon(platform::TexturePtr icon, const std::string& title, const std::string& price,
                               platform::TexturePtr discount, platform::TexturePtr deal) {
    if (auto t = veske::AAssets::getTexture(BACKGROUND)) {
        _background = std::make_shared<platform::Image>(t);
        addChild(_background);
    }
    const double priceW = [] {
        auto t = veske::AAssets::getTexture(PRICE_BOX);
        return t ? t->width() : kPriceFallbackW;
    }();
    const double priceH = [] {
        auto t = veske::AAssets::getTexture(PRICE_BOX);
        return t ? t->height() : kPriceFallbackH;
    }();
    // With the fallback sizes the box starts at x 400 + 5 = 405 and y (66 - 52) / 2 = 7, and the
    // price text gets 82 by 50 at (412, 8).
    const double priceX = plateWidth() + GAP;
    const double priceY = (plateHeight() - priceH) / 2;
    if (auto t = veske::AAssets::getTexture(PRICE_BOX)) {
        _priceBox = std::make_shared<platform::Image>(t);
        _priceBox->setPosition(priceX, priceY);
        addChild(_priceBox);
    }
    _title = rowText(plateWidth(), plateHeight(), title, platform::HAlign::Left);
    _title->setWordWrap(true);
    addChild(_title);
    _price = rowText(priceW - 2 * PRICE_INSET_X, priceH - 2 * PRICE_INSET_Y, price, platform::HAlign::Center);
    _price->setPosition(priceX + PRICE_INSET_X, priceY + PRICE_INSET_Y);
    addChild(_price);
    setDiscountTexture(std::move(discount));
    setDealTexture(std::move(deal));
    setIconTexture(std::move(icon));
}

double ShopButtonIcon::plateWidth() const {
    return _background ? _background->width() : kPlateFallbackW;
}

double ShopButtonIcon::plateHeight() const {
    return _background ? _background->height() : kPlateFallbackH;
}

// A flattened sprite is drawn from a stored copy of its children, so a change shows only once that
// copy is rebuilt.
void ShopButtonIcon::refresh() {
    unflatten();
    flatten();
}

void ShopButtonIcon::setTitle(const std::string& text) {
    _title->setText(text);
    refresh();
}

void ShopButtonIcon::setPrice(const std::string& text) {
    _price->setText(text);
    // priceBox() hands out the image, so a caller may have hidden it; setting a price shows it
    // again.
    if (_priceBox) {
        _priceBox->setVisible(true);
    }
    refresh();
}

void ShopButtonIcon::layoutTitle() {
    const double iconW = _icon ? _icon->width() : 0;
    _title->setPosition(iconW + GAP, 0);
    // The title takes what the icon leaves of the plate: an icon 60 wide on a plate of 400 gives x
    // 65 and width 335. The lower bound of 0 covers an icon about as wide as the plate.
    _title->setSize(std::max(0.0, plateWidth() - iconW - GAP), plateHeight());
}

void ShopButtonIcon::setIconTexture(platform::TexturePtr texture) {
    if (_icon) {
        _icon->removeFromParent(true);
        _icon.reset();
    }
    if (texture) {
        _icon = std::make_shared<platform::Image>(texture);
        // Only ever shrinks: a texture 132 high on a plate of 66 gets 0.5, while one 50 high keeps
        // its size and is centred at y 8.
        const double scale = texture->height() > plateHeight() ? plateHeight() / texture->height() : 1.0;
        _icon->setScale(scale);
        _icon->setPosition(0, (plateHeight() - _icon->height()) / 2);
        _icon->setTouchable(false);
        // Taking the title's index puts the icon just beneath the title and above the plate.
        addChildAt(_icon, static_cast<int>(getChildIndex(_title.get())));
    }
    layoutTitle();
    refresh();
}

// The badge comes by reference, so one routine replaces either _discount or _deal; a null texture
// leaves that member empty.
void ShopButtonIcon::setBadge(platform::ImagePtr& badge, platform::TexturePtr texture, bool isDeal) {
    if (badge) {
        badge->removeFromParent(true);
        badge.reset();
    }
    if (texture) {
        badge = std::make_shared<platform::Image>(texture);
        if (isDeal) {
            // Flush with the plate's right edge: a badge 40 wide on a plate of 400 sits at x 360.
            badge->setPosition(plateWidth() - badge->width(), 0);
        } else {
            // A box at 405 with width 96 ends at 501 and puts the badge at 506; without a box it
            // goes to 410.
            const double boxRight = _priceBox ? _priceBox->x() + _priceBox->width() : plateWidth() + GAP;
            badge->setPosition(boxRight + GAP, 0);
        }
        addChildAt(badge, _priceBox ? static_cast<int>(getChildIndex(_priceBox.get())) + 1 : 0);
    }
    refresh();
}

void ShopButtonIcon::setDiscountTexture(platform::TexturePtr texture) {
    setBadge(_discount, std::move(texture), false);
}

void ShopButtonIcon::setDealTexture(platform::TexturePtr texture) {
    setBadge(_deal, std::move(texture), true);
}

void ShopButtonIcon::dispose() {
    // title() and price() dereference their fields unchecked, so they must not be called once this
    // has run.
    removeChildren(0, -1, true);
    _background.reset();
    _priceBox.reset();
    _discount.reset();
    _deal.reset();
    _icon.reset();
    _title.reset();
    _price.reset();
    platform::Sprite::dispose();
}

} // namespace rinkmash
