/*
 * Sets up the default window of a rewarded video and chooses how it ends: a window with a parent
 * closes in the usual way, one without is disposed of directly.
 */
#include "veske/mobile/rewardWindow/BasicRewardedVideoWindowView.hpp"

namespace veske {

BasicRewardedVideoWindowView::BasicRewardedVideoWindowView(platform::Value params)
    : ExternalWindow(std::move(params)) {
    animationIn = 0;
    animationOut = 0;
}

RewardedVideoViewPtr BasicRewardedVideoWindowView::defaultFactory() {
    return std::make_shared<BasicRewardedVideoWindowView>();
}

void BasicRewardedVideoWindowView::requestClose() {
    if (parent() == nullptr) {
        // Nobody opened it: there is nothing to close, only to release.
        dispose();
        return;
    }
    ExternalWindow::requestClose();
}

void BasicRewardedVideoWindowView::initialize() {
    // These settings come before the base initialize(), so they are already in place when it runs.
    setCloseOnBarrierClick(false);
    setListenToGameEvents(false);
    centerGraphics();
    ExternalWindow::initialize();
}

} // namespace veske
