/*
 * Builds a shop row around one ShopButtonIcon, handed to the base button as its icon, and forwards
 * texts and textures to it. Once dispose has dropped the pointer to that icon, the setters do
 * nothing and the text getters return empty strings.
 */
#include "game/shop/buttons/ShopButton.hpp"

#include "game/window/ButtonFactory.hpp"
#include "veske/assets/AAssets.hpp"

namespace rinkmash {

ShopButton::ShopButton()
    : ScrollSafeButton(nullptr, nullptr, nullptr,
                       std::make_shared<ShopButtonIcon>(veske::AAssets::getTexture(DEFAULT_ICON),
                                                        LOADING_TITLE, LOADING_PRICE)) {
    // The cast gives null if icon() holds another type, which the null checks in the methods below
    // allow for.
    _itemSprite = std::dynamic_pointer_cast<ShopButtonIcon>(icon());
    ButtonFactory::applyGameLook(*this);
}

std::string ShopButton::title() const {
    return _itemSprite ? _itemSprite->title() : std::string();
}

void ShopButton::setTitle(const std::string& text) {
    if (_itemSprite) {
        _itemSprite->setTitle(text);
    }
}

std::string ShopButton::price() const {
    return _itemSprite ? _itemSprite->price() : std::string();
}

void ShopButton::setPrice(const std::string& text) {
    if (_itemSprite) {
        _itemSprite->setPrice(text);
    }
}

void ShopButton::setIconTexture(platform::TexturePtr texture) {
    if (_itemSprite) {
        _itemSprite->setIconTexture(std::move(texture));
    }
}

void ShopButton::setDiscountTexture(platform::TexturePtr texture) {
    if (_itemSprite) {
        _itemSprite->setDiscountTexture(std::move(texture));
    }
}

void ShopButton::setDealTexture(platform::TexturePtr texture) {
    if (_itemSprite) {
        _itemSprite->setDealTexture(std::move(texture));
    }
}

void ShopButton::clearBadges() {
    // A null texture makes the icon drop its badge without adding a new one.
    setDiscountTexture(nullptr);
    setDealTexture(nullptr);
}

void ShopButton::dispose() {
    if (disposed()) {
        return;
    }
    releasedCSound.reset();
    // Dropped ahead of the base teardown, so no later call through the row reaches an icon whose
    // text fields are gone.
    _itemSprite.reset();
    ScrollSafeButton::dispose();
}

} // namespace rinkmash
