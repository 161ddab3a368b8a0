/*
 * Records each request as text in calls and leaves the outcome to the test. Readiness and banner
 * state are plain public flags that requests read and change, while events go out through emit()
 * to the inherited post(). They therefore reach listeners after the main queue has run, not when
 * the request returns.
 */
#include "platform/services/ads/AdScriptedExtension.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>

namespace platform {

void AdScriptedExtension::init(const std::string& bannerUnitId) {
    calls.push_back("init " + bannerUnitId);
}

void AdScriptedExtension::loadInterstitial(const std::string& unitId, bool) {
    calls.push_back("loadInterstitial " + unitId);
}

void AdScriptedExtension::loadRewardedVideo(const std::string& unitId, bool) {
    calls.push_back("loadRewardedVideo " + unitId);
}

void AdScriptedExtension::showInterstitial() {
    calls.emplace_back("showInterstitial");
    // A show that finds an ad ready sends nothing by itself; the test emits the events that
    // follow.
    if (!interstitialReady) {
        emit(AdEventType::FailedToShow, AdKind::Interstitial);
    }
    interstitialReady = false;
}

void AdScriptedExtension::showRewardedVideo() {
    calls.emplace_back("showRewardedVideo");
    if (!rewardedVideoReady) {
        emit(AdEventType::FailedToShow, AdKind::RewardedVideo);
    }
    rewardedVideoReady = false;
}

void AdScriptedExtension::showBanner(const std::string& verticalAlignment,
                                     const std::string& horizontalAlignment) {
    calls.push_back("showBanner " + verticalAlignment + " " + horizontalAlignment);
    bannerVisible = true;
}

void AdScriptedExtension::setBannerVisible(bool visible) {
    calls.push_back(std::string("setBannerVisible ") + (visible ? "true" : "false"));
    // The request is already recorded when this throws, and bannerVisible keeps its old value.
    if (bannerVisibilityThrows) {
        throw Error("no banner");
    }
    bannerVisible = visible;
}

void AdScriptedExtension::hideBanner() {
    calls.emplace_back("hideBanner");
    bannerVisible = false;
}

void AdScriptedExtension::emit(AdEventType type, AdKind kind) {
    post({type, kind});
}

void AdScriptedExtension::emit(std::initializer_list<AdEventType> types, AdKind kind) {
    for (auto type : types) {
        emit(type, kind);
    }
}

void AdScriptedExtension::deliver(AdKind kind) {
    (kind == AdKind::Interstitial ? interstitialReady : rewardedVideoReady) = true;
    // Readiness is set at once but AdReceived is queued, so a listener finds the ad ready.
    emit(AdEventType::AdReceived, kind);
}

int AdScriptedExtension::count(const std::string& call) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&call](const std::string& c) {
        // The added space stops one name from matching a longer one: "show" does not count
        // "showBanner top left", while "showBanner" does.
        return c == call || c.rfind(call + " ", 0) == 0;
    }));
}

} // namespace platform
