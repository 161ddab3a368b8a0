#pragma once

#include "platform/services/ads/AdExtension.hpp"

#include <initializer_list>
#include <string>
#include <vector>

namespace platform {

// The advertisement extension of tests: it records every request, answers readiness from two
// flags the test sets, and sends what the test tells it to (through the main loop's queue, like
// the real one). A show request consumes the ready ad; one with nothing ready answers FailedToShow.
class AdScriptedExtension : public AdExtension {
public:
    explicit AdScriptedExtension(bool supported = true) : _supported(supported) {}

    bool isSupported() const override { return _supported; }
    void init(const std::string& bannerUnitId) override;
    bool isInterstitialReady() const override { return interstitialReady; }
    bool isRewardedVideoReady() const override { return rewardedVideoReady; }
    void loadInterstitial(const std::string& unitId, bool showOnLoad = false) override;
    void loadRewardedVideo(const std::string& unitId, bool showOnLoad = false) override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void showBanner(const std::string& verticalAlignment, const std::string& horizontalAlignment) override;
    void setBannerVisible(bool visible) override;
    void hideBanner() override;

    // Sends events in order, each as the phone's extension would.
    void emit(AdEventType type, AdKind kind = AdKind::RewardedVideo);
    void emit(std::initializer_list<AdEventType> types, AdKind kind = AdKind::RewardedVideo);
    // A load finishes: the ad is ready and AdReceived is sent.
    void deliver(AdKind kind = AdKind::RewardedVideo);

    // How many requests named `call` ("loadRewardedVideo", "showRewardedVideo", ...) were made.
    int count(const std::string& call) const;

    bool interstitialReady = false;
    bool rewardedVideoReady = false;
    bool bannerVisible = false;
    // setBannerVisible throws, as the phone's does without a banner.
    bool bannerVisibilityThrows = false;
    // Every request, as "name" or "name argument".
    std::vector<std::string> calls;

private:
    bool _supported;
};

} // namespace platform
