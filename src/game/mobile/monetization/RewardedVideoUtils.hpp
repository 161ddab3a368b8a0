#pragma once

#include "platform/value/Value.hpp"

#include <functional>
#include <memory>
#include <string>

namespace veske {
class ExternalWindow;
}

namespace rinkmash {

// A rewarded video for a reward in one call, through the game's one mediator. The reward travels
// with the video as its params: {currency, amount} ("coins" or "diamonds") or {bonusID, amount}
// (a bonus item, or "diamonds"). When the video ends: the reward is credited (only when it was
// watched to the end, through the saving wallet operations), then the analytics event goes out
// with the offered amount (watched or not), then the caller's callback learns the outcome.
//
// Every play returns the video's view, a modal window the caller may open over its screen, or none
// when no video can play; then nothing else happens: no event, no callback.
class RewardedVideoUtils {
public:
    static constexpr const char* COINS = "coins";
    static constexpr const char* DIAMONDS = "diamonds";

    using Callback = std::function<void(bool completed)>;
    using WindowPtr = std::shared_ptr<veske::ExternalWindow>;

    static bool isVideoAvailable();
    // Sampled event: category trackerEvent, action the currency, label the amount.
    static WindowPtr showVideoForBaseCurrency(const std::string& currency, int amount,
                                              const std::string& trackerEvent = "", Callback callback = {});
    // As the base-currency video, with the unsampled event whose action names the offer
    // (multiplier + "x"); the amount credited is `amount`.
    static WindowPtr showVideoForCoinsMultiple(const std::string& currency, int amount, int multiplier,
                                               const std::string& trackerEvent = "", Callback callback = {});
    // Sampled event: category trackerEvent, action the bonus id, label the amount.
    static WindowPtr showVideoForBonus(const std::string& bonusID, int amount,
                                       const std::string& trackerEvent = "", Callback callback = {});
    // The caller's own callback and params, without crediting or events.
    static WindowPtr showVideo(std::function<void(bool completed, const platform::Value& params)> callback,
                               const platform::Value& params = {});

    // The crediting rule, on the outcome of a video: nothing unless it was completed, the params
    // name a currency or bonus id and the amount is above 0; "coins" and "diamonds" go to the
    // wallet, a bonus item to its count. True when something was credited.
    static bool credit(bool completed, const platform::Value& params);
};

} // namespace rinkmash
