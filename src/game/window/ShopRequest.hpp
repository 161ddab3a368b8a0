#pragma once

#include "veske/window/ExternalWindow.hpp"

#include <functional>
#include <optional>
#include <string>

namespace rinkmash {

// The one way into the shop: every "PURCHASE_WND" asks here for the window to open. The request is
// recorded for analytics; while a connectivity monitor reports the device offline the answer is the
// offline notice, otherwise the shop. Until the shop is built there is no shop window to give, and
// the answer is none (the caller then opens nothing).
class ShopRequest {
public:
    static constexpr const char* PURCHASE_WND = "PURCHASE_WND";
    static constexpr const char* FREE_TAB = "FREE_TAB";
    static constexpr const char* TAB_KEY = "tab";
    static constexpr const char* TRACK_KEY = "trackEvent";

    // Whether the device is online, as the connectivity monitor says; empty while no monitor runs.
    using Monitor = std::function<bool()>;
    using ShopFactory = std::function<veske::ExternalWindowPtr(const std::string& tab)>;
    static inline Monitor internetConnectionMonitor;
    static inline ShopFactory shopFactory;

    static veske::ExternalWindowPtr requestShopWindow(const std::string& tab, const std::string& openFrom);
    // The request of a game event's parameters (`tab`, `trackEvent`).
    static veske::ExternalWindowPtr requestShopWindowFor(const platform::Value& params,
                                                         const std::string& openFrom);
};

} // namespace rinkmash
