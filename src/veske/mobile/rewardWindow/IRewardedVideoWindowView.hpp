#pragma once

#include "platform/signals/Signal.hpp"
#include "platform/value/Value.hpp"

#include <memory>

namespace veske {

// A modal view that a requester may show over the game while its rewarded video runs.
class IRewardedVideoWindowView {
public:
    virtual ~IRewardedVideoWindowView() = default;
    virtual platform::Signal<>& signalCloseRequest() = 0;
    virtual void requestClose() = 0;
    virtual void videoCompletionResult(bool completed, const platform::Value& params) = 0;
    virtual void videoStarting(const platform::Value& params) = 0;
};

using RewardedVideoViewPtr = std::shared_ptr<IRewardedVideoWindowView>;

} // namespace veske
