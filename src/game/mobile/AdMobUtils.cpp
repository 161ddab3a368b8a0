/*
 * Keeps one interstitial and one rewarded video loaded ahead of use and turns the ad extension's
 * events into two signals for the game. The caller sets an extension, then calls init, which
 * connects onExtensionEvent and starts the first loads. From then on the load and show methods set
 * flags in a shared State, and the events move those flags on and start the next loads. Until init
 * has succeeded with a supported extension, loading and showing do nothing.
 */
#include "game/mobile/AdMobUtils.hpp"

#include "platform/error/Error.hpp"
#include "platform/services/ads/AdExtension.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/state/RunState.hpp"

#include <exception>

namespace rinkmash {

namespace {

using platform::AdEventType;
using platform::AdKind;

// A loading flag holds from the request until AdReceived or FailedToLoad. A rewarded video passes
// from videoRequested to showingVideo when it opens or starts, and showingVideo falls with the
// grant or the close.
struct State {
    std::shared_ptr<platform::AdExtension> extension;
    platform::ScopedConnection events;
    bool initialized = false;
    std::string banner;
    std::string interstitial;
    std::string rewarded;
    bool loadingInterstitial = false;
    bool showingInterstitial = false;
    bool loadingVideo = false;
    bool showingVideo = false;
    // A video was asked to show and has not come on screen yet.
    bool videoRequested = false;
};

// The state belongs to the current run, not to the process. Each function's local Block is a type
// of its own, which keeps this state apart from the two signals below.
State& state() {
    struct Block {
        State value;
    };
    return platform::RunState::current().get<Block>().value;
}

// With ad support and after init.
bool live() {
    const auto& s = state();
    return s.initialized && s.extension && s.extension->isSupported();
}

} // namespace

// Has to come before init, because only init hands over the banner code and connects the event
// handler.
void AdMobUtils::setExtension(std::shared_ptr<platform::AdExtension> extension) {
    state().extension = std::move(extension);
}

const std::shared_ptr<platform::AdExtension>& AdMobUtils::extension() {
    return state().extension;
}

bool AdMobUtils::supported() {
    return state().extension && state().extension->isSupported();
}

void AdMobUtils::init(const std::string& bannerCode, const std::string& interstitialCode,
                      const std::string& rewardedVideoCode) {
    auto& s = state();
    if (s.initialized) {
        throw platform::IllegalOperationError("[AdMobUtils] already initialized!");
    }
    // Checked before the support test, so an empty banner code throws even where ads are not
    // supported.
    if (bannerCode.empty()) {
        throw platform::ArgumentError("AdMobUtils.init - Banner code is mandatory!");
    }
    // Leaves initialized false, so init may be called again once a supported extension is set.
    if (!supported()) {
        return;
    }
    s.banner = bannerCode;
    s.interstitial = interstitialCode;
    s.rewarded = rewardedVideoCode;
    s.extension->init(bannerCode);
    s.events = s.extension->onEvent.add([](const platform::AdEvent& e) { onExtensionEvent(e); });
    // Must be set before the two loads, which return at once while live() is false. The handler is
    // already connected by then, so it hears their events.
    s.initialized = true;
    loadInterstitial();
    loadRewardedVideo();
}

bool AdMobUtils::initialized() {
    return state().initialized;
}
const std::string& AdMobUtils::bannerCode() {
    return state().banner;
}
const std::string& AdMobUtils::interstitialCode() {
    return state().interstitial;
}
const std::string& AdMobUtils::rewardedVideoCode() {
    return state().rewarded;
}
bool AdMobUtils::loadingInterstitial() {
    return state().loadingInterstitial;
}
bool AdMobUtils::showingInterstitial() {
    return state().showingInterstitial;
}
bool AdMobUtils::loadingVideo() {
    return state().loadingVideo;
}
bool AdMobUtils::showingVideo() {
    return state().showingVideo;
}

// Carries true when the reward was granted, and false when the video closed without a grant or a
// requested one failed to show.
platform::Signal<bool>& AdMobUtils::signalVideoAdResult() {
    struct Block {
        platform::Signal<bool> value;
    };
    return platform::RunState::current().get<Block>().value;
}

// Means that the video's availability may have changed, not that one is ready: it also fires on
// start, on close and after a failed show. Listeners should ask IsVideoLoaded.
platform::Signal<>& AdMobUtils::signalVideoReady() {
    struct Block {
        platform::Signal<> value;
    };
    return platform::RunState::current().get<Block>().value;
}

// Not a pure query: when no video is ready and none is loading, it asks for one, so repeated calls
// also retry after a failed load.
bool AdMobUtils::IsVideoLoaded() {
    if (!live()) {
        return false;
    }
    auto& s = state();
    const bool ready = s.extension->isRewardedVideoReady();
    if (!ready && !s.loadingVideo) {
        loadRewardedVideo();
    }
    return ready;
}

void AdMobUtils::loadInterstitial() {
    auto& s = state();
    if (!live() || s.loadingInterstitial || s.showingInterstitial || s.extension->isInterstitialReady()) {
        return;
    }
    // Set before the call, so that an event arriving during it can clear the flag; set afterwards,
    // it could stay true and block every later load.
    s.loadingInterstitial = true;
    s.extension->loadInterstitial(s.interstitial, false);
}

void AdMobUtils::loadRewardedVideo() {
    auto& s = state();
    // A requested video counts as busy even before it opens, so no second load starts between the
    // request and the screen.
    if (!live() || s.loadingVideo || s.showingVideo || s.videoRequested ||
        s.extension->isRewardedVideoReady()) {
        return;
    }
    s.loadingVideo = true;
    s.extension->loadRewardedVideo(s.rewarded, false);
}

void AdMobUtils::showBanner(const std::string& verticalAlignment, const std::string& horizontalAlignment) {
    if (!live()) {
        return;
    }
    state().extension->showBanner(verticalAlignment, horizontalAlignment);
    state().extension->setBannerVisible(true);
}

// Asks only for init and an extension, not for current support, unlike the other banner calls.
void AdMobUtils::hideBanner() {
    if (state().initialized && state().extension) {
        state().extension->hideBanner();
    }
}

void AdMobUtils::setBannerVisibility(bool value) {
    if (!live()) {
        return;
    }
    try {
        state().extension->setBannerVisible(value);
    } catch (const std::exception&) {
        // The extension throws when it has no banner; nothing to make visible then.
    }
}

// On false nothing is shown now, but a load has been started if none was under way, so a later
// call may succeed.
bool AdMobUtils::showInterstitialIfReady() {
    auto& s = state();
    if (live() && s.extension->isInterstitialReady()) {
        s.extension->showInterstitial();
        return true;
    }
    loadInterstitial();
    return false;
}

bool AdMobUtils::showRewardedVideoIfReady() {
    auto& s = state();
    if (live() && !s.showingVideo && !s.videoRequested && s.extension->isRewardedVideoReady()) {
        // Set before the show call, because FailedToShow reports a result only while a request is
        // pending.
        s.videoRequested = true;
        s.extension->showRewardedVideo();
        return true;
    }
    loadRewardedVideo();
    return false;
}

// Gives up waiting for a requested video: a later FailedToShow then sends no result, and loading
// or showing is open again.
void AdMobUtils::forgetVideoRequest() {
    state().videoRequested = false;
}

void AdMobUtils::onExtensionEvent(const platform::AdEvent& event) {
    auto& s = state();
    const bool video = event.kind == AdKind::RewardedVideo;
    switch (event.type) {
    case AdEventType::AdReceived:
        if (event.kind == AdKind::Interstitial) {
            s.loadingInterstitial = false;
        } else if (video) {
            s.loadingVideo = false;
            signalVideoReady().dispatch();
        }
        break;
    case AdEventType::Presented:
        if (event.kind == AdKind::Interstitial) {
            s.showingInterstitial = true;
        }
        break;
    case AdEventType::Dismissed:
        if (event.kind == AdKind::Interstitial) {
            s.showingInterstitial = false;
        }
        loadInterstitial();
        break;
    case AdEventType::LeftApplication:
        break;
    // Only clears the flag and does not retry here; the next show attempt or IsVideoLoaded call
    // starts a new load.
    case AdEventType::FailedToLoad:
        if (event.kind == AdKind::Interstitial) {
            s.loadingInterstitial = false;
        } else if (video) {
            s.loadingVideo = false;
        }
        break;
    case AdEventType::RewardedOpened:
        s.videoRequested = false;
        s.showingVideo = true;
        break;
    case AdEventType::RewardedStarted:
        s.videoRequested = false;
        s.showingVideo = true;
        signalVideoReady().dispatch();
        loadRewardedVideo();
        break;
    // The grant clears showingVideo, so the RewardedClosed that follows finds it false and sends
    // no second result. Granted then closed gives just true; closed alone gives just false.
    case AdEventType::RewardedGranted:
        if (s.showingVideo) {
            signalVideoAdResult().dispatch(true);
        }
        s.showingVideo = false;
        break;
    case AdEventType::RewardedClosed:
        if (s.showingVideo) {
            signalVideoAdResult().dispatch(false);
        }
        // Cleared before loadRewardedVideo, which refuses to load while a video is showing.
        s.showingVideo = false;
        signalVideoReady().dispatch();
        loadRewardedVideo();
        break;
    case AdEventType::FailedToShow:
        if (event.kind == AdKind::Interstitial) {
            s.showingInterstitial = false;
            loadInterstitial();
        } else if (video && s.videoRequested) {
            // The requested video never came on screen: its one result is false.
            s.videoRequested = false;
            signalVideoAdResult().dispatch(false);
            signalVideoReady().dispatch();
            loadRewardedVideo();
        }
        break;
    }
}

// Drops the extension and the codes too, so setExtension and init are both needed again. The two
// signals live outside State and keep their listeners.
void AdMobUtils::reset() {
    auto& s = state();
    s.events.disconnect();
    s = State{};
}

} // namespace rinkmash
