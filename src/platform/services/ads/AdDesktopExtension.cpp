/*
 * Simulates interstitial and rewarded-video ads, with timers in place of an ad network. Each kind
 * has its own slot, which goes from empty to loading to ready; show() uses up the ready state and
 * puts up the one overlay both kinds share. From then on a one-second timer runs tick() for
 * stacking, size and countdown, until the close button, the back key or a call to close() leads to
 * takeDown(). Without a timer queue nothing loads and every show fails.
 */
#include "platform/services/ads/AdDesktopExtension.hpp"

#include "platform/app/App.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/display/DisplayObjectContainer.hpp"

#include <algorithm>

namespace platform {

AdDesktopExtension::AdDesktopExtension(Options options) : _options(std::move(options)) {}

AdDesktopExtension::~AdDesktopExtension() {
    if (_options.timers != nullptr) {
        // These timers' callbacks capture `this`, so none may fire after destruction.
        for (auto id : {_interstitial.loadTimer, _video.loadTimer, _countdownTimer}) {
            if (id != 0) {
                _options.timers->clear(id);
            }
        }
    }
    if (_overlay) {
        _overlay->removeFromParent(true);
    }
}

void AdDesktopExtension::init(const std::string&) {}

void AdDesktopExtension::loadInterstitial(const std::string&, bool showOnLoad) {
    load(AdKind::Interstitial, showOnLoad);
}

void AdDesktopExtension::loadRewardedVideo(const std::string&, bool showOnLoad) {
    load(AdKind::RewardedVideo, showOnLoad);
}

void AdDesktopExtension::load(AdKind kind, bool showOnLoad) {
    Slot& s = slot(kind);
    // A call while an ad is ready or loading changes nothing, so the showOnLoad of the call that
    // started the load stands.
    if (s.ready || s.loadTimer != 0 || _options.timers == nullptr) {
        return;
    }
    s.showOnLoad = showOnLoad;
    s.loadTimer = _options.timers->setTimeout(_options.loadDelayMs, [this, kind] { finishLoad(kind); });
}

void AdDesktopExtension::finishLoad(AdKind kind) {
    Slot& s = slot(kind);
    s.loadTimer = 0;
    // Without a random source the draw is 1.0, so a load succeeds at any rate up to 1. At a rate
    // of 0.25, a draw of 0.2 fails and 0.25 succeeds.
    const double draw = _options.random ? _options.random() : 1.0;
    if (draw < _options.loadFailureRate) {
        post({AdEventType::FailedToLoad, kind});
        return;
    }
    s.ready = true;
    post({AdEventType::AdReceived, kind});
    if (s.showOnLoad) {
        show(kind);
    }
}

void AdDesktopExtension::showInterstitial() {
    show(AdKind::Interstitial);
}

void AdDesktopExtension::showRewardedVideo() {
    show(AdKind::RewardedVideo);
}

void AdDesktopExtension::show(AdKind kind) {
    Slot& s = slot(kind);
    auto host = _options.host ? _options.host() : nullptr;
    // A ready ad refused here, for want of a host or because another is up, stays ready for a
    // later try.
    if (!s.ready || _overlay || !host || _options.timers == nullptr) {
        post({AdEventType::FailedToShow, kind});
        return;
    }
    s.ready = false;
    _showing = kind;
    _granted = false;
    const bool video = kind == AdKind::RewardedVideo;
    _remaining = video ? _options.videoSeconds : 0;
    auto [w, h] = _options.hostSize ? _options.hostSize() : std::pair<double, double>{1280, 720};
    _overlay = std::make_shared<AdVideoOverlay>(w, h, video ? "Video" : "Advertisement", _options.fontName);
    _overlay->showRemaining(_remaining);
    host->addChild(_overlay);
    _closeRequest = _overlay->onCloseRequest.add([this] { close(); });
    if (_options.app != nullptr) {
        // Keys are the overlay's while it is up; the back key closes it like the button.
        _keys = _options.app->addKeyDownListener(
            [this](const KeyInput& key) {
                key.propagationStopped = true;
                key.defaultPrevented = true;
                if (key.keyCode == KeyCode::BACK && !key.repeat) {
                    close();
                }
            },
            KEY_PRIORITY);
    }
    _countdownTimer = _options.timers->setInterval(1000, [this] { tick(); });
    if (video) {
        post({AdEventType::RewardedOpened, kind});
        post({AdEventType::RewardedStarted, kind});
        // A video of zero length is granted at once; waiting for tick() would delay the reward by
        // a second. _granted then keeps tick() from granting it again.
        if (_remaining == 0) {
            _granted = true;
            post({AdEventType::RewardedGranted, kind});
        }
    } else {
        post({AdEventType::Presented, kind});
    }
}

void AdDesktopExtension::tick() {
    if (!_overlay) {
        return;
    }
    if (auto* parent = _overlay->parent(); parent != nullptr) {
        // Whatever came up meanwhile (a pop-up) stays under the ad.
        parent->raiseChild(_overlay.get());
    }
    if (_options.hostSize) {
        // A resized window stays covered.
        auto [w, h] = _options.hostSize();
        _overlay->resize(w, h);
    }
    if (_showing != AdKind::RewardedVideo || _granted) {
        return;
    }
    // With videoSeconds at 5, the ticks show 4, 3, 2, 1 and 0, and the reward comes with the
    // fifth.
    _remaining = std::max(0, _remaining - 1);
    _overlay->showRemaining(_remaining);
    if (_remaining == 0) {
        _granted = true;
        post({AdEventType::RewardedGranted, AdKind::RewardedVideo});
    }
}

void AdDesktopExtension::close() {
    // A second close finds no overlay and posts nothing, so an ad reports its end once.
    if (!_overlay) {
        return;
    }
    takeDown();
    post(
        {_showing == AdKind::RewardedVideo ? AdEventType::RewardedClosed : AdEventType::Dismissed, _showing});
}

// Needs an overlay, which close() checks for. It leaves _showing as it is, because close() still
// reads it to choose the event.
void AdDesktopExtension::takeDown() {
    if (_countdownTimer != 0) {
        _options.timers->clear(_countdownTimer);
        _countdownTimer = 0;
    }
    _keys.disconnect();
    _closeRequest.disconnect();
    // The overlay may be inside its own touch dispatch: keep it alive until that returns.
    auto overlay = std::move(_overlay);
    _overlay.reset();
    overlay->removeFromParent(false);
    if (auto* timers = _options.timers) {
        // The callback owns the overlay and does not use `this`, so the disposal does not depend
        // on the extension still being there.
        timers->setTimeout(0, [overlay] { overlay->dispose(); });
    }
}

void AdDesktopExtension::showBanner(const std::string&, const std::string&) {
    _bannerVisible = true;
}

} // namespace platform
