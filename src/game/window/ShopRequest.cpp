/*
 * Turns a request for the shop into a window: both request forms meet in `request`, which tracks,
 * checks the connection and then asks `newShopWindow`.
 */
#include "game/window/ShopRequest.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/window/NoInternetWindow.hpp"

namespace rinkmash {

veske::ExternalWindowPtr ShopRequest::requestShopWindow(const std::string& tab, const std::string& openFrom) {
    return request(tab, openFrom);
}

veske::ExternalWindowPtr ShopRequest::requestShopWindowFor(const platform::Value& params) {
    const platform::Value tab = params.get(TAB_KEY);
    return request(tab.isString() ? std::optional<std::string>(tab.asString()) : std::nullopt,
                   params.get(TRACK_KEY).asString(""));
}

veske::ExternalWindowPtr ShopRequest::newShopWindow(const platform::Value& params) {
    return shopFactory ? shopFactory(params) : nullptr;
}

veske::ExternalWindowPtr ShopRequest::request(std::optional<std::string> tab, const std::string& openFrom) {
    // Tracked before the connection check, so openings that end in the offline notice count too.
    Tracker::trackEvent(SHOP_OPENED, openFrom, tab);
    // With no monitor installed the device counts as online.
    if (internetConnectionMonitor && !internetConnectionMonitor()) {
        return std::make_shared<NoInternetWindow>();
    }
    // A missing tab is tracked without a label but still opens `FREE_TAB`.
    return newShopWindow(platform::Value::object({{TAB_KEY, tab.value_or(FREE_TAB)}}));
}

} // namespace rinkmash
