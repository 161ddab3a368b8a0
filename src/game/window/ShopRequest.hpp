#pragma once

#include "game/mobile/TrackerEvents.hpp"
#include "platform/state/RunState.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <functional>
#include <optional>
#include <string>

namespace rinkmash {

// How "PURCHASE_WND" becomes the shop. The player pick screen asks through requestShopWindow, which
// records the opening for analytics and answers the offline notice while a connectivity monitor
// reports the device offline; the match levels and the two-player set-up screen make the shop
// window at once (newShopWindow), and send nothing. Until the shop is installed there is no shop
// window to give, and the answer is none (the caller then opens nothing).
class ShopRequest {
public:
    static constexpr const char* PURCHASE_WND = "PURCHASE_WND";
    static constexpr const char* FREE_TAB = "FREE_TAB";
    static constexpr const char* TAB_KEY = "tab";
    static constexpr const char* TRACK_KEY = "trackEvent";
    static constexpr const char* SHOP_OPENED = TrackerEvents::SHOP_OPENED;

    // Whether the device is online, as the connectivity monitor says; empty while no monitor runs.
    using Monitor = std::function<bool()>;
    // Makes the shop window for a request's parameters (which never change what the shop shows).
    using ShopFactory = std::function<veske::ExternalWindowPtr(const platform::Value& params)>;
    static constexpr platform::RunValue<Monitor, struct ShopRequestConnectionMonitor>
        internetConnectionMonitor{};
    static constexpr platform::RunValue<ShopFactory, struct ShopRequestShopFactory> shopFactory{};

    // Sends "shopOpened" (action openFrom, label tab), then the offline notice or the shop.
    static veske::ExternalWindowPtr requestShopWindow(const std::string& tab, const std::string& openFrom);
    // The same for a game event's parameters: the action is its `trackEvent` ("" when it names none)
    // and the label its `tab` (no label when it names none); the currency counters name neither.
    static veske::ExternalWindowPtr requestShopWindowFor(const platform::Value& params);
    // The shop window itself, with nothing sent and no offline check.
    static veske::ExternalWindowPtr newShopWindow(const platform::Value& params = {});

private:
    static veske::ExternalWindowPtr request(std::optional<std::string> tab, const std::string& openFrom);
};

} // namespace rinkmash
