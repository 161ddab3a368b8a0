/*
 * Looks up package ids and store links in the current configuration at each call, so nothing here
 * goes stale when the configuration changes.
 */
#include "game/mobile/StoreLinks.hpp"

#include "platform/services/Config.hpp"

namespace rinkmash {

namespace {
platform::services::ConfigSection links() {
    return platform::services::Config::current().section(StoreLinks::SECTION);
}
} // namespace

std::string StoreLinks::packageID(const std::string& code, const std::string& fallback) {
    return links().section("packageIds").getString(code, fallback);
}

std::string StoreLinks::storeLink(const std::string& code, const std::string& packageID) {
    // An empty link counts as none and falls back to the prefix and package id.
    const std::string link = links().section("storeLinks").getString(code);
    return link.empty() ? storeLinkFor(packageID) : link;
}

std::string StoreLinks::storeLinkFor(const std::string& packageID) {
    // Joined without a separator, so a configured prefix must end right where the id begins.
    return links().getString("storeLinkPrefix", DEFAULT_STORE_LINK_PREFIX) + packageID;
}

} // namespace rinkmash
