#pragma once

namespace rinkmash {

// Names of analytics events, for senders that name them here.
struct TrackerEvents {
    static constexpr const char* SHOP_OPENED = "shopOpened";
    static constexpr const char* FB_SHARED = "fbShared";
};

} // namespace rinkmash
