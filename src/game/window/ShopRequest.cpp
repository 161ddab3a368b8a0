#include "game/window/ShopRequest.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/window/NoInternetWindow.hpp"

namespace rinkmash {

veske::ExternalWindowPtr ShopRequest::requestShopWindow(const std::string& tab, const std::string& openFrom) {
    Tracker::trackEvent("shopOpened", openFrom, tab);
    if (internetConnectionMonitor && !internetConnectionMonitor()) {
        return std::make_shared<NoInternetWindow>();
    }
    return shopFactory ? shopFactory(FREE_TAB) : nullptr;
}

veske::ExternalWindowPtr ShopRequest::requestShopWindowFor(const platform::Value& params,
                                                           const std::string& openFrom) {
    const std::string from = params.get(TRACK_KEY).asString(openFrom);
    return requestShopWindow(params.get(TAB_KEY).asString(FREE_TAB), from.empty() ? openFrom : from);
}

} // namespace rinkmash
