#include "game/mobile/CrossPromoLinks.hpp"

#include "game/mobile/StoreLinks.hpp"
#include "platform/services/Config.hpp"

#include <string_view>

namespace rinkmash {

namespace {

struct Product {
    std::string_view code;
    std::string_view packageID;
    std::string_view name;
    std::string* android;
    std::string* ios;
};

constexpr std::string_view IOS_STORE_PREFIX = "https://apps.example.com/app/";

std::string androidPlaceholder(std::string_view code, std::string_view packageID) {
    return StoreLinks::storeLinkFor(StoreLinks::packageID(std::string(code), std::string(packageID)));
}

// Before any configuration is read: the default store's page of the default package id.
std::string androidDefault(std::string_view packageID) {
    return std::string(StoreLinks::DEFAULT_STORE_LINK_PREFIX) + std::string(packageID);
}

std::string iosPlaceholder(std::string_view name) {
    return std::string(IOS_STORE_PREFIX) + std::string(name);
}

const Product* products(std::size_t& count) {
    static const Product list[] = {
        {"RMH", "app.rinkmash", "rinkmash", &CrossPromoLinks::RINKMASH_ANDROID,
         &CrossPromoLinks::RINKMASH_IOS},
        {"QZL", "app.quartzleague", "quartzleague", &CrossPromoLinks::QUARTZLEAGUE_ANDROID,
         &CrossPromoLinks::QUARTZLEAGUE_IOS},
        {"CBF", "app.cobaltfield", "cobaltfield", &CrossPromoLinks::COBALTFIELD_ANDROID,
         &CrossPromoLinks::COBALTFIELD_IOS},
        {"AMF", "app.amberfield", "amberfield", &CrossPromoLinks::AMBERFIELD_ANDROID,
         &CrossPromoLinks::AMBERFIELD_IOS},
        {"RBT", "app.rubytrack", "rubytrack", &CrossPromoLinks::RUBYTRACK_ANDROID,
         &CrossPromoLinks::RUBYTRACK_IOS},
    };
    count = std::size(list);
    return list;
}

// The constant's name as its key in the configuration: "RUBYTRACK_IOS".
std::string keyOf(std::string_view name, const char* platform) {
    std::string key;
    for (char c : name) {
        key.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    return key + "_" + platform;
}

} // namespace

std::string CrossPromoLinks::RINKMASH_ANDROID = androidDefault("app.rinkmash");
std::string CrossPromoLinks::RINKMASH_IOS = iosPlaceholder("rinkmash");
std::string CrossPromoLinks::QUARTZLEAGUE_ANDROID = androidDefault("app.quartzleague");
std::string CrossPromoLinks::QUARTZLEAGUE_IOS = iosPlaceholder("quartzleague");
std::string CrossPromoLinks::COBALTFIELD_ANDROID = androidDefault("app.cobaltfield");
std::string CrossPromoLinks::COBALTFIELD_IOS = iosPlaceholder("cobaltfield");
std::string CrossPromoLinks::AMBERFIELD_ANDROID = androidDefault("app.amberfield");
std::string CrossPromoLinks::AMBERFIELD_IOS = iosPlaceholder("amberfield");
std::string CrossPromoLinks::RUBYTRACK_ANDROID = androidDefault("app.rubytrack");
std::string CrossPromoLinks::RUBYTRACK_IOS = iosPlaceholder("rubytrack");

void CrossPromoLinks::apply() {
    const auto section = platform::services::Config::current().section(StoreLinks::SECTION).section(SECTION);
    std::size_t count = 0;
    const Product* list = products(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Product& p = list[i];
        *p.android = section.getString(keyOf(p.name, "ANDROID"), androidPlaceholder(p.code, p.packageID));
        *p.ios = section.getString(keyOf(p.name, "IOS"), iosPlaceholder(p.name));
    }
}

} // namespace rinkmash
