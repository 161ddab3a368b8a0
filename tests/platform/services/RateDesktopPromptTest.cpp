/*
 * Checks when the desktop rating prompt counts as supported, which address it opens, and how a
 * "later" answer holds it back. Prompts are built from JSON configuration text, and a hook in
 * place of the URL opener records each address in a list.
 */
#include "platform/services/rate/RateDesktopPrompt.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/services/Config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::RateDesktopPrompt;

RateDesktopPrompt fromConfig(const std::string& text) {
    return RateDesktopPrompt(RateDesktopPrompt::Options::fromSection(
        platform::services::Config::fromText(text).section(RateDesktopPrompt::SECTION)));
}

class RateDesktopPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook takes the place of really opening an address and reports success. It is shared
        // and captures this fixture, so TearDown has to remove it.
        platform::UrlOpener::setHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override { platform::UrlOpener::setHook({}); }
    std::vector<std::string> opened;
};

// Supported only when the section turns it on and names a web address to rate at.
TEST_F(RateDesktopPromptTest, IsSupportedOnlyWhenConfiguredWithAWebAddress) {
    // After the empty configuration, each unsupported case has one thing wrong: no address, a file
    // address, "yes" as text where a boolean is needed, or support switched off.
    struct Case {
        const char* config;
        bool supported;
    } cases[] = {
        {R"({})", false},
        {R"({"ratePrompt": {"supported": true}})", false},
        {R"({"ratePrompt": {"supported": true, "storeUrl": "file:///etc/passwd"}})", false},
        {R"({"ratePrompt": {"supported": "yes", "storeUrl": "https://store.example.com/r"}})", false},
        {R"({"ratePrompt": {"supported": false, "storeUrl": "https://store.example.com/r"}})", false},
        {R"({"ratePrompt": {"supported": true, "storeUrl": "https://store.example.com/r"}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config);
        auto prompt = fromConfig(c.config);
        EXPECT_EQ(prompt.isSupported(), c.supported);
        EXPECT_EQ(prompt.openRatePageNow(), c.supported);
    }
    // The list runs over all six cases, so a single entry also proves that the five refused calls
    // opened nothing.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/r"})
        << "only the good address opens";
}

TEST_F(RateDesktopPromptTest, ALaterAnswerPausesTheConditionsForTheConfiguredTests) {
    auto prompt = fromConfig(
        R"({"ratePrompt": {"supported": true, "storeUrl": "https://store.example.com/r", "laterPause": 2}})");
    EXPECT_TRUE(prompt.ratingConditionsMet());
    prompt.recordLater();
    EXPECT_EQ(prompt.laterAnswers(), 1);
    // Asking is what uses up the pause: with laterPause 2 the next two calls say no and the third
    // says yes. An extra call here would therefore change the results that follow.
    EXPECT_FALSE(prompt.ratingConditionsMet());
    EXPECT_FALSE(prompt.ratingConditionsMet());
    EXPECT_TRUE(prompt.ratingConditionsMet());
}

} // namespace
