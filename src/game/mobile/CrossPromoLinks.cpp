/*
 * Holds the store links of five products on two platforms and lets the configuration override
 * them. One table ties each product's code, package id and name to its two link slots. A slot
 * starts with placeholder(), which reads no configuration; apply() then walks the table and
 * overwrites each slot, so it has to run once the configuration is current.
 */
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
    // Functions rather than references, because the slots belong to the current run and must be
    // looked up at the moment of writing.
    std::string& (*android)();
    std::string& (*ios)();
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
    // Row order is tied to the Placeholder indices in the header: row n serves indices 2n and 2n +
    // 1, so moving a row means renumbering them.
    static constexpr Product list[] = {
        {"RMH", "app.rinkmash", "rinkmash",
         []() -> std::string& { return CrossPromoLinks::RINKMASH_ANDROID.get(); },
         []() -> std::string& { return CrossPromoLinks::RINKMASH_IOS.get(); }},
        {"QZL", "app.quartzleague", "quartzleague",
         []() -> std::string& { return CrossPromoLinks::QUARTZLEAGUE_ANDROID.get(); },
         []() -> std::string& { return CrossPromoLinks::QUARTZLEAGUE_IOS.get(); }},
        {"CBF", "app.cobaltfield", "cobaltfield",
         []() -> std::string& { return CrossPromoLinks::COBALTFIELD_ANDROID.get(); },
         []() -> std::string& { return CrossPromoLinks::COBALTFIELD_IOS.get(); }},
        {"AMF", "app.amberfield", "amberfield",
         []() -> std::string& { return CrossPromoLinks::AMBERFIELD_ANDROID.get(); },
         []() -> std::string& { return CrossPromoLinks::AMBERFIELD_IOS.get(); }},
        {"RBT", "app.rubytrack", "rubytrack",
         []() -> std::string& { return CrossPromoLinks::RUBYTRACK_ANDROID.get(); },
         []() -> std::string& { return CrossPromoLinks::RUBYTRACK_IOS.get(); }},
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

std::string CrossPromoLinks::placeholder(int index) {
    std::size_t count = 0;
    // Index 7 gives row 7 / 2 = 3, amberfield, and being odd its iOS link; an index must stay
    // below 10.
    const Product& p = products(count)[index / 2];
    return index % 2 == 0 ? androidDefault(p.packageID) : iosPlaceholder(p.name);
}

void CrossPromoLinks::apply() {
    const auto section = platform::services::Config::current().section(StoreLinks::SECTION).section(SECTION);
    std::size_t count = 0;
    const Product* list = products(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Product& p = list[i];
        // The fallback is worked out anew, since a configured package id or prefix can make it
        // differ from the initial placeholder.
        p.android() = section.getString(keyOf(p.name, "ANDROID"), androidPlaceholder(p.code, p.packageID));
        p.ios() = section.getString(keyOf(p.name, "IOS"), iosPlaceholder(p.name));
    }
}

} // namespace rinkmash
