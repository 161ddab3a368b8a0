#pragma once

#include "veske/window/ExternalWindow.hpp"

#include <string>

namespace rinkmash {

// The shop's opener. Every "PURCHASE_WND" reaches the shop through ShopRequest, which records the
// opening and answers the offline notice while a connectivity monitor reports the device offline;
// install() makes the shop window its answer otherwise.
class ShopUtils {
public:
    static void install();
    static veske::ExternalWindowPtr requestShopWindow(const std::string& tab, const std::string& openFrom);
    static veske::ExternalWindowPtr requestFreeShopWindow(const std::string& openFrom);
};

} // namespace rinkmash
