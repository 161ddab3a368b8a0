#pragma once

#include "platform/display/Texture.hpp"

#include <string>

namespace rinkmash {

// A row of the shop's list: a title, a price box and an icon, with two optional badges.
class IShopButton {
public:
    virtual ~IShopButton() = default;
    virtual std::string title() const = 0;
    virtual void setTitle(const std::string& text) = 0;
    virtual std::string price() const = 0;
    virtual void setPrice(const std::string& text) = 0;
    virtual void setIconTexture(platform::TexturePtr texture) = 0;
    // Null hides the badge.
    virtual void setDiscountTexture(platform::TexturePtr texture) = 0;
    virtual void setDealTexture(platform::TexturePtr texture) = 0;
};

} // namespace rinkmash
