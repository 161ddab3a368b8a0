/*
 * Turns the advertisement wrapper's two signals into the base mediator's events. A result ends the
 * running video; a ready signal may put it on screen and then announces availability in either
 * case.
 */
#include "game/mobile/monetization/AdmobRVMediator.hpp"

#include "game/mobile/AdMobUtils.hpp"

namespace rinkmash {

void AdmobRVMediator::initialize() {
    _result = AdMobUtils::signalVideoAdResult().add([this](bool completed) { onResult(completed); });
    _ready = AdMobUtils::signalVideoReady().add([this] { onVideoReady(); });
    BasicRewardedVideoMediator::initialize();
}

bool AdmobRVMediator::isVideoAvailable() {
    return AdMobUtils::IsVideoLoaded();
}

bool AdmobRVMediator::showVideo() {
    return AdMobUtils::showRewardedVideoIfReady();
}

void AdmobRVMediator::videoAbandoned() {
    AdMobUtils::forgetVideoRequest();
}

void AdmobRVMediator::onResult(bool completed) {
    onVideoCompleted(completed);
}

void AdmobRVMediator::onVideoReady() {
    // Both must hold: this mediator has a video running and the wrapper is showing one. A video
    // that merely finished loading changes availability alone.
    if (isVideoActive() && AdMobUtils::showingVideo()) {
        videoOnScreen();
    }
    signalVideoAvailabilityChange().dispatch(isVideoAvailable());
}

void AdmobRVMediator::dispose() {
    _result.disconnect();
    _ready.disconnect();
    BasicRewardedVideoMediator::dispose();
}

} // namespace rinkmash
