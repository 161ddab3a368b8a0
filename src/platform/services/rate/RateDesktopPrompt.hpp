#pragma once

#include "platform/services/rate/RatePrompt.hpp"

#include <string>

namespace platform::services {
class ConfigSection;
}

namespace platform {

// The desktop's rate prompt, the section "ratePrompt" of the configuration file:
//
//     "ratePrompt": {"supported": true, "storeUrl": "https://store.example.com/rinkmash",
//                    "appId": "com.example.rinkmash", "laterPause": 0}
//
// Supported only when the section says so and carries a web address to open (a prompt whose Rate
// leads nowhere is not offered). Its rating conditions are met except for the next "laterPause"
// tests after a "later" answer, counted within the run.
class RateDesktopPrompt : public RatePrompt {
public:
    static constexpr const char* SECTION = "ratePrompt";
    static constexpr int MAX_LATER_PAUSE = 1000;

    struct Options {
        bool supported = false;
        std::string storeUrl;
        // The store's id of the app, handed to the dialog.
        std::string appId;
        int laterPause = 0;
        static Options fromSection(const services::ConfigSection& section);
    };

    explicit RateDesktopPrompt(Options options);

    bool isSupported() const override;
    bool ratingConditionsMet() const override;
    // Opens the configured address through the URL opener.
    bool openRatePageNow() override;
    void recordLater() override;

    int laterAnswers() const { return _laterAnswers; }
    const Options& options() const { return _options; }

private:
    Options _options;
    int _laterAnswers = 0;
    mutable int _pauseLeft = 0;
};

} // namespace platform
