/*
 * Hooks the shop window and the connectivity check into ShopRequest, which then handles both
 * request methods here; install() has to run before the first request for it to reach this window.
 */
#include "game/shop/ShopUtils.hpp"

#include "game/shop/ShopWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "veske/mobile/MobileGame.hpp"

namespace rinkmash {

void ShopUtils::install() {
    // The engine's monitor, when one was started; none counts as online.
    ShopRequest::internetConnectionMonitor = [] {
        // Read anew on each check, so a monitor started after install() counts too.
        const auto& monitor = veske::MobileGame::internetConnectionMonitor;
        return !monitor || monitor->isOnline();
    };
    ShopRequest::shopFactory = [](const platform::Value& params) {
        return std::make_shared<ShopWindow>(params);
    };
}

veske::ExternalWindowPtr ShopUtils::requestShopWindow(const std::string& tab, const std::string& openFrom) {
    return ShopRequest::requestShopWindow(tab, openFrom);
}

veske::ExternalWindowPtr ShopUtils::requestFreeShopWindow(const std::string& openFrom) {
    return requestShopWindow(ShopWindow::FREE_TAB, openFrom);
}

} // namespace rinkmash
