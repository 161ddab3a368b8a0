#pragma once

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/display/Texture.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The face of a shop row: the row plate ("store_podklad", which sets the height), the price box
// ("store_buy") 5 units right of it, the optional discount and deal badges, the icon at the plate's left
// edge and the title beside it. Drawn as one flattened piece, flattened again after every change.
class ShopButtonIcon : public platform::Sprite {
public:
    static constexpr const char* BACKGROUND = "store_podklad";
    static constexpr const char* PRICE_BOX = "store_buy";
    static constexpr double GAP = 5;
    static constexpr double FONT_SIZE = 16;
    // The price text's inset in its box: clear of the box's rounded rim at the sides.
    static constexpr double PRICE_INSET_X = 7;
    static constexpr double PRICE_INSET_Y = 1;

    ShopButtonIcon(platform::TexturePtr icon, const std::string& title, const std::string& price,
                   platform::TexturePtr discount = nullptr, platform::TexturePtr deal = nullptr);

    const std::string& title() const { return _title->text(); }
    void setTitle(const std::string& text);
    const std::string& price() const { return _price->text(); }
    void setPrice(const std::string& text);
    // At its own size, or scaled down to the plate's height when taller; the title follows it.
    void setIconTexture(platform::TexturePtr texture);
    void setDiscountTexture(platform::TexturePtr texture);
    void setDealTexture(platform::TexturePtr texture);

    const platform::ImagePtr& background() const { return _background; }
    const platform::ImagePtr& priceBox() const { return _priceBox; }
    const platform::ImagePtr& iconImage() const { return _icon; }
    const platform::ImagePtr& discountBadge() const { return _discount; }
    const platform::ImagePtr& dealBadge() const { return _deal; }
    const platform::TextFieldPtr& titleField() const { return _title; }
    const platform::TextFieldPtr& priceField() const { return _price; }

    void dispose() override;

private:
    double plateWidth() const;
    double plateHeight() const;
    void layoutTitle();
    void setBadge(platform::ImagePtr& badge, platform::TexturePtr texture, bool isDeal);
    void refresh();

    platform::ImagePtr _background;
    platform::ImagePtr _priceBox;
    platform::ImagePtr _discount;
    platform::ImagePtr _deal;
    platform::ImagePtr _icon;
    platform::TextFieldPtr _title;
    platform::TextFieldPtr _price;
};

using ShopButtonIconPtr = std::shared_ptr<ShopButtonIcon>;

} // namespace rinkmash
