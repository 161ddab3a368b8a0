#pragma once

#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace platform {
class AdExtension;
struct AdEvent;
} // namespace platform

namespace rinkmash {

// The advertisement wrapper between the game and the phone's advertisement extension: initialised
// once with the three unit ids, it keeps one interstitial and one rewarded video loaded in advance
// (at most one load of each kind at a time, none while one is showing or ready), reloads after
// every use, and turns the extension's events into two signals: signalVideoAdResult, exactly one
// result per shown rewarded video (true when the reward came before the close, false when it was
// closed without it or could not be shown), and signalVideoReady, sent when the video's
// availability may have changed (loaded, started, closed, failed to show).
//
// Without an extension that supports ads, or before init, every operation does nothing, every
// query answers false and no signal is sent. The extension's events always arrive on a later turn
// of the main loop than the request that caused them.
class AdMobUtils {
public:
    // The extension (the composition root's choice); none means a device without ads.
    static void setExtension(std::shared_ptr<platform::AdExtension> extension);
    static const std::shared_ptr<platform::AdExtension>& extension();
    static bool supported();

    // Throws "[AdMobUtils] already initialized!" after a successful init and "AdMobUtils.init -
    // Banner code is mandatory!" for an empty banner code (also without ad support). Only with ad
    // support: keeps the codes, initialises the extension, listens to it, and loads one ad of each kind.
    static void init(const std::string& bannerCode, const std::string& interstitialCode,
                     const std::string& rewardedVideoCode);
    static bool initialized();
    static const std::string& bannerCode();
    static const std::string& interstitialCode();
    static const std::string& rewardedVideoCode();
    static bool loadingInterstitial();
    static bool showingInterstitial();
    static bool loadingVideo();
    static bool showingVideo();

    static platform::Signal<bool>& signalVideoAdResult();
    static platform::Signal<>& signalVideoReady();

    // Whether a rewarded video is ready; when none is ready and none is loading, starts a load.
    static bool IsVideoLoaded();
    static void loadInterstitial();
    static void loadRewardedVideo();
    // Nothing in the game shows a banner; the operations are kept for screens that would.
    static void showBanner(const std::string& verticalAlignment = "BOTTOM",
                           const std::string& horizontalAlignment = "CENTER");
    static void hideBanner();
    static void setBannerVisibility(bool value);
    // Shows the ready ad and returns true; otherwise starts a load and returns false.
    static bool showInterstitialIfReady();
    static bool showRewardedVideoIfReady();
    // A requested video that never came on screen is given up, so that another can load and show.
    static void forgetVideoRequest();

    // Forgets the extension, the codes and every flag (shutdown and tests); listeners stay.
    static void reset();

private:
    static void onExtensionEvent(const platform::AdEvent& event);
};

} // namespace rinkmash
