#include "game/main/RinkmashConfig.hpp"

#include "platform/services/Config.hpp"

namespace rinkmash {

RinkmashConfig RinkmashConfig::fromServices() {
    RinkmashConfig config;
    const auto analytics = platform::services::Config::current().section("analytics");
    config.analyticsPropertyID = analytics.getString("propertyId");
    config.analyticsSendAll = analytics.getBool("sendAll", false);
    return config;
}

} // namespace rinkmash
