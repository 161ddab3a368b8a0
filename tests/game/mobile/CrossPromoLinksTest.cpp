/*
 * Checks how CrossPromoLinks::apply fills the static link fields from the current service
 * configuration. An Android link is the store prefix followed by a package id unless a full
 * address is configured, and an iOS link falls back to a placeholder address. The fields change
 * when apply runs, so a test sets or resets the configuration first, then applies it, then reads.
 */
#include "game/mobile/CrossPromoLinks.hpp"
#include "game/mobile/StoreLinks.hpp"
#include "platform/services/Config.hpp"

#include <gtest/gtest.h>

namespace {

using rinkmash::CrossPromoLinks;
using rinkmash::StoreLinks;

struct CrossPromoLinksTest : ::testing::Test {
    void TearDown() override {
        // The reset must come first, because apply would otherwise fill the shared fields from
        // this test's configuration again.
        platform::services::Config::resetCurrent();
        CrossPromoLinks::apply();
    }
};

TEST_F(CrossPromoLinksTest, WithoutAConfigurationEachLinkIsItsPlaceholder) {
    platform::services::Config::resetCurrent();
    CrossPromoLinks::apply();
    const std::string prefix = StoreLinks::DEFAULT_STORE_LINK_PREFIX;
    EXPECT_EQ(CrossPromoLinks::RINKMASH_ANDROID, prefix + "app.rinkmash");
    EXPECT_EQ(CrossPromoLinks::RUBYTRACK_ANDROID, prefix + "app.rubytrack");
    EXPECT_EQ(CrossPromoLinks::QUARTZLEAGUE_IOS, "https://apps.example.com/app/quartzleague");
}

TEST_F(CrossPromoLinksTest, TheConfigurationGivesTheAddresses) {
    platform::services::Config::setCurrent(platform::services::Config::fromText(R"({"links": {
        "storeLinkPrefix": "https://shop.example.net/p/",
        "packageIds": {"CBF": "net.example.cobalt"},
        "crossPromo": {"RINKMASH_IOS": "https://ios.example.net/rinkmash", "AMBERFIELD_ANDROID": "https://a.example.net/amf"}
    }})"));
    CrossPromoLinks::apply();
    EXPECT_EQ(CrossPromoLinks::RINKMASH_IOS, "https://ios.example.net/rinkmash");
    EXPECT_EQ(CrossPromoLinks::AMBERFIELD_ANDROID, "https://a.example.net/amf");
    EXPECT_EQ(CrossPromoLinks::COBALTFIELD_ANDROID, "https://shop.example.net/p/net.example.cobalt")
        << "the store page of the configured package id";
    // Prefix and package id fall back separately: the configured prefix is joined with the default
    // id app.rinkmash.
    EXPECT_EQ(CrossPromoLinks::RINKMASH_ANDROID, "https://shop.example.net/p/app.rinkmash");
    // The configured package id and store prefix do not reach the iOS link, which keeps its
    // placeholder without a crossPromo entry.
    EXPECT_EQ(CrossPromoLinks::COBALTFIELD_IOS, "https://apps.example.com/app/cobaltfield");
}

} // namespace
