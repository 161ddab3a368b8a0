#pragma once

#include "platform/signals/Connection.hpp"
#include "veske/mobile/rewardWindow/BasicRewardedVideoMediator.hpp"

namespace rinkmash {

// The game's rewarded-video mediator, on the advertisement wrapper: available while the wrapper
// has a video ready, its video is the wrapper's, and the wrapper's one result per shown video ends it.
class AdmobRVMediator : public veske::BasicRewardedVideoMediator {
public:
    using BasicRewardedVideoMediator::BasicRewardedVideoMediator;

    bool isVideoAvailable() override;
    void dispose() override;

protected:
    void initialize() override;
    bool showVideo() override;
    void videoAbandoned() override;

private:
    void onResult(bool completed);
    void onVideoReady();

    platform::ScopedConnection _result;
    platform::ScopedConnection _ready;
};

} // namespace rinkmash
