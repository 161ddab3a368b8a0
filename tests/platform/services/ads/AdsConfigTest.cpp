/*
 * Checks how AdsConfig::fromJson turns a JSON section into settings. A section that is missing,
 * empty or not an object yields the default configuration, a full one overrides each key, and a
 * value of the wrong type leaves the default of that key alone. Numbers outside their range are
 * pulled to its nearest end instead of being refused.
 */
#include "platform/services/ads/AdsConfig.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using platform::AdsConfig;

TEST(AdsConfig, NoSectionGivesTheDefaultsWithTheStandInOff) {
    // Null, an array, a string and an empty object have to come out alike, without an exception,
    // so a caller need not look at the type of the section first.
    for (const auto& section :
         {nlohmann::json(), nlohmann::json::array({1, 2}), nlohmann::json("ads"), nlohmann::json::object()}) {
        const auto c = AdsConfig::fromJson(section);
        EXPECT_FALSE(c.desktopVideo) << section.dump();
        EXPECT_EQ(c.bannerUnitId, AdsConfig{}.bannerUnitId);
        EXPECT_EQ(c.loadDelayMs, AdsConfig{}.loadDelayMs);
        EXPECT_EQ(c.loadFailureRate, 0);
    }
}

TEST(AdsConfig, ReadsEveryKey) {
    const auto c = AdsConfig::fromJson(nlohmann::json::parse(R"({"bannerUnitId": "b-1",
        "interstitialUnitId": "i-1", "rewardedVideoUnitId": "v-1", "desktopVideo": true,
        "loadDelayMs": 250, "loadFailureRate": 0.25})"));
    EXPECT_EQ(c.bannerUnitId, "b-1");
    EXPECT_EQ(c.interstitialUnitId, "i-1");
    EXPECT_EQ(c.rewardedVideoUnitId, "v-1");
    EXPECT_TRUE(c.desktopVideo);
    EXPECT_EQ(c.loadDelayMs, 250);
    EXPECT_EQ(c.loadFailureRate, 0.25);
}

TEST(AdsConfig, WrongTypesKeepTheDefaultAndNumbersAreClamped) {
    struct Case {
        const char* json;
        bool desktopVideo;
        double delay;
        double rate;
        const char* banner;
    };
    const AdsConfig d;
    // A delay of -40 becomes 0 and 1e300 becomes MAX_LOAD_DELAY_MS; a rate of 3 becomes 1 and -0.5
    // becomes 0. The number 1 is not taken as true for desktopVideo.
    const Case cases[] = {
        {R"({"desktopVideo": "yes", "loadDelayMs": "5", "loadFailureRate": null, "bannerUnitId": 7})", false,
         d.loadDelayMs, 0, "desktop-banner"},
        {R"({"desktopVideo": 1, "loadDelayMs": -40, "loadFailureRate": 3})", false, 0, 1, "desktop-banner"},
        {R"({"desktopVideo": true, "loadDelayMs": 1e300, "loadFailureRate": -0.5, "bannerUnitId": ""})", true,
         AdsConfig::MAX_LOAD_DELAY_MS, 0, ""},
        {R"({"loadDelayMs": [1], "loadFailureRate": {"a": 1}, "bannerUnitId": ["x"]})", false, d.loadDelayMs,
         0, "desktop-banner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto got = AdsConfig::fromJson(nlohmann::json::parse(c.json));
        EXPECT_EQ(got.desktopVideo, c.desktopVideo);
        EXPECT_EQ(got.loadDelayMs, c.delay);
        EXPECT_EQ(got.loadFailureRate, c.rate);
        EXPECT_EQ(got.bannerUnitId, c.banner);
    }
}

} // namespace
