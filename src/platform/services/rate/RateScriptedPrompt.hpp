#pragma once

#include "platform/services/rate/RatePrompt.hpp"

namespace platform {

// The rate prompt of the tests: its answers are set, its requests counted.
class RateScriptedPrompt : public RatePrompt {
public:
    bool supported = true;
    bool conditionsMet = true;
    bool pageOpens = true;
    int ratePagesOpened = 0;
    int laterAnswers = 0;
    bool currentVersionRated = false;

    bool isSupported() const override { return supported; }
    bool ratingConditionsMet() const override { return conditionsMet; }
    bool openRatePageNow() override {
        ++ratePagesOpened;
        return pageOpens;
    }
    void recordLater() override { ++laterAnswers; }
    bool isCurrentVersionRated() const override { return currentVersionRated; }
};

} // namespace platform
