#pragma once

#include <string>

namespace rinkmash {

// The store links and package ids of the maker's other products, from the configuration's "links"
// section. Each product is named by its code ("QZL"); a product the file does not name keeps the
// game's own placeholder.
class StoreLinks {
public:
    // Its section of the configuration file.
    static constexpr const char* SECTION = "links";
    // Where a package's store page is, before its id.
    static constexpr const char* DEFAULT_STORE_LINK_PREFIX =
        "https://store.example.com/store/apps/details?id=";

    // "links" / "packageIds" / code, else `fallback`.
    static std::string packageID(const std::string& code, const std::string& fallback);
    // "links" / "storeLinks" / code, else the prefix ("links" / "storeLinkPrefix") and the package id.
    static std::string storeLink(const std::string& code, const std::string& packageID);
    // The prefix and the package id.
    static std::string storeLinkFor(const std::string& packageID);
};

} // namespace rinkmash
