#pragma once

#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"
#include "veske/mobile/rewardWindow/IRewardedVideoWindowView.hpp"

#include <functional>

namespace veske {

// The one door through which the game plays a rewarded video: one video at a time, the requester
// called back exactly once with the outcome, every outcome also on signalVideoResult.
class IRewardedVideoMediator {
public:
    using Callback = std::function<void(bool completed, const platform::Value& params)>;
    using ViewFactory = std::function<RewardedVideoViewPtr()>;

    virtual ~IRewardedVideoMediator() = default;

    virtual bool closeWindowViewOnCompletion() const = 0;
    virtual void setCloseWindowViewOnCompletion(bool value) = 0;
    virtual const ViewFactory& rewardWindowViewFactory() const = 0;
    virtual void setRewardWindowViewFactory(ViewFactory factory) = 0;
    virtual const RewardedVideoViewPtr& rewardWindowView() const = 0;
    virtual void setRewardWindowView(RewardedVideoViewPtr view) = 0;
    virtual bool isVideoAvailable() = 0;
    virtual bool playVideo(const platform::Value& params = {}) = 0;
    virtual RewardedVideoViewPtr playVideoWithView(const platform::Value& params = {}) = 0;
    virtual bool playVideoWithCallback(Callback callback, const platform::Value& params = {}) = 0;
    virtual RewardedVideoViewPtr playVideoWithCallbackAndView(Callback callback,
                                                              const platform::Value& params = {}) = 0;
    // (completed, params) of every outcome, refused plays included.
    virtual platform::Signal<bool, const platform::Value&>& signalVideoResult() = 0;
    virtual platform::Signal<bool>& signalVideoAvailabilityChange() = 0;
    virtual bool isVideoActive() const = 0;
    virtual void dispose() = 0;
};

} // namespace veske
