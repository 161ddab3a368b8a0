#pragma once

#include "veske/mobile/rewardWindow/IRewardedVideoWindowView.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <memory>

namespace veske {

// The default view of a rewarded video: an empty dimmed blocker without animations that neither a
// touch on the barrier nor the back key closes; only the mediator does. A view that was never
// opened is released when it is asked to close.
class BasicRewardedVideoWindowView : public ExternalWindow, public IRewardedVideoWindowView {
public:
    explicit BasicRewardedVideoWindowView(platform::Value params = {});

    static RewardedVideoViewPtr defaultFactory();

    platform::Signal<>& signalCloseRequest() override { return onCloseRequest_Sig(); }
    void requestClose() override;
    void videoCompletionResult(bool, const platform::Value&) override {}
    void videoStarting(const platform::Value&) override {}

protected:
    void initialize() override;
};

} // namespace veske
