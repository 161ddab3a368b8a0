#pragma once

#include "platform/services/ads/AdExtension.hpp"
#include "platform/services/ads/AdVideoOverlay.hpp"
#include "platform/signals/Connection.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class App;
class DisplayObjectContainer;
class TimerQueue;

// The desktop's stand-in for the phone's advertisement extension. A load succeeds after a set delay
// or fails with a set chance. Showing puts an AdVideoOverlay over the whole stage, which takes every
// touch and key: a rewarded video counts down VIDEO_SECONDS, then grants its reward; the close
// button (or the back key) ends it at any time. A rewarded video reports RewardedOpened and
// RewardedStarted when it comes up, RewardedGranted when the countdown ends, RewardedClosed when it
// is closed; an interstitial Presented and Dismissed. The banner is only a flag: nothing is drawn.
class AdDesktopExtension : public AdExtension {
public:
    static constexpr int VIDEO_SECONDS = 5;
    // Keys go to the overlay before anything else.
    static constexpr int KEY_PRIORITY = 1000;

    struct Options {
        double loadDelayMs = 1000;
        double loadFailureRate = 0;
        int videoSeconds = VIDEO_SECONDS;
        // Uniform in [0, 1); a load fails when its draw is below the failure rate.
        std::function<double()> random;
        // The clock of the loads and the countdown (the app's timers).
        TimerQueue* timers = nullptr;
        // Where the overlay goes, as its top child, and the size it covers.
        std::function<std::shared_ptr<DisplayObjectContainer>()> host;
        std::function<std::pair<double, double>()> hostSize;
        // Whose keys the overlay takes while it is up (none: keys are left alone).
        App* app = nullptr;
        std::string fontName = "DejaVu Sans";
    };

    explicit AdDesktopExtension(Options options);
    ~AdDesktopExtension() override;

    bool isSupported() const override { return true; }
    void init(const std::string& bannerUnitId) override;
    bool isInterstitialReady() const override { return _interstitial.ready; }
    bool isRewardedVideoReady() const override { return _video.ready; }
    void loadInterstitial(const std::string& unitId, bool showOnLoad = false) override;
    void loadRewardedVideo(const std::string& unitId, bool showOnLoad = false) override;
    void showInterstitial() override;
    void showRewardedVideo() override;
    void showBanner(const std::string& verticalAlignment, const std::string& horizontalAlignment) override;
    void setBannerVisible(bool visible) override { _bannerVisible = visible; }
    void hideBanner() override { _bannerVisible = false; }

    bool bannerVisible() const { return _bannerVisible; }
    // The overlay on screen, or none.
    const std::shared_ptr<AdVideoOverlay>& overlay() const { return _overlay; }
    // Ends the ad on screen as its close button does.
    void close();

private:
    struct Slot {
        bool ready = false;
        bool showOnLoad = false;
        std::uint32_t loadTimer = 0;
    };
    void load(AdKind kind, bool showOnLoad);
    void finishLoad(AdKind kind);
    void show(AdKind kind);
    void tick();
    void takeDown();
    Slot& slot(AdKind kind) { return kind == AdKind::Interstitial ? _interstitial : _video; }

    Options _options;
    Slot _interstitial;
    Slot _video;
    bool _bannerVisible = false;
    std::shared_ptr<AdVideoOverlay> _overlay;
    AdKind _showing = AdKind::RewardedVideo;
    int _remaining = 0;
    bool _granted = false;
    std::uint32_t _countdownTimer = 0;
    ScopedConnection _keys;
    ScopedConnection _closeRequest;
};

} // namespace platform
