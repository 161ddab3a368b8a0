#pragma once

#include "game/shop/buttons/IShopButton.hpp"
#include "game/shop/buttons/ScrollSafeButton.hpp"
#include "game/shop/buttons/ShopButtonIcon.hpp"

#include <memory>

namespace rinkmash {

// The common base of the shop's rows: a drag-tolerant button with no state textures whose face is the
// row graphic, so a row has no pressed look. It shows "loading..." and "-,-" until its own set-up.
class ShopButton : public ScrollSafeButton, public IShopButton {
public:
    static constexpr const char* DEFAULT_ICON = "store_ico_coin";
    static constexpr const char* LOADING_TITLE = "loading...";
    static constexpr const char* LOADING_PRICE = "-,-";

    ShopButton();

    std::string title() const override;
    void setTitle(const std::string& text) override;
    std::string price() const override;
    void setPrice(const std::string& text) override;
    void setIconTexture(platform::TexturePtr texture) override;
    void setDiscountTexture(platform::TexturePtr texture) override;
    void setDealTexture(platform::TexturePtr texture) override;
    // Clears both badges (no row of the free tab shows one).
    void clearBadges();

    const ShopButtonIconPtr& itemSprite() const { return _itemSprite; }

    void dispose() override;

protected:
    ShopButtonIconPtr _itemSprite;
};

using ShopButtonPtr = std::shared_ptr<ShopButton>;

} // namespace rinkmash
