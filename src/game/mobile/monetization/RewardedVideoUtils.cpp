/*
 * Starts rewarded videos through the one mediator and settles them when they end. Each reward
 * helper packs its offer into a params object and gives play() a callback; the mediator returns
 * the params with the outcome, and the callback credits from them. The analytics event is built
 * from the captured arguments instead. showVideo skips this settlement and leaves it to the
 * caller's callback.
 */
#include "game/mobile/monetization/RewardedVideoUtils.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/error/Error.hpp"
#include "veske/engine/Game.hpp"
#include "veske/window/ExternalWindow.hpp"

#include <iostream>

namespace rinkmash {

namespace {

using platform::Value;

const char* CURRENCY = "currency";
const char* BONUS_ID = "bonusID";
const char* AMOUNT = "amount";

veske::IRewardedVideoMediator& mediator() {
    return *MonetizingUtils::getInstance().rewardedVideoMediator();
}

RewardedVideoUtils::WindowPtr play(const Value& params,
                                   std::function<void(bool completed, const Value& params)> outcome) {
    // Checked before the mediator is asked to play, so an unavailable video drops the outcome
    // callback without calling it.
    if (!RewardedVideoUtils::isVideoAvailable()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<veske::ExternalWindow>(
        mediator().playVideoWithCallbackAndView(std::move(outcome), params));
}

void track(bool sampled, const std::string& category, const std::string& action, int amount) {
    // An empty category, the default of the trackerEvent parameters, means that the caller wants
    // no event. Otherwise the amount goes out as the label text, not as the numeric value: 50 is
    // sent as the label "50".
    if (category.empty()) {
        return;
    }
    if (sampled) {
        Tracker::trackEvent(category, action, std::to_string(amount));
    } else {
        Tracker::trackEventUnsampled(category, action, std::to_string(amount));
    }
}

// Credits without letting a failed save stop the event and the callback: the reward is in memory
// and goes with the next save, and the caller must still learn that this video has been paid.
void creditReported(bool completed, const Value& params) {
    try {
        // The returned bool is dropped on purpose of the flow: the event and the callback follow
        // in the same way when nothing was credited, for example after an abandoned video.
        RewardedVideoUtils::credit(completed, params);
    } catch (const platform::Error& e) {
        std::cerr << "rinkmash: rewarded video credited but not saved: " << e.message() << "\n";
    }
}

} // namespace

bool RewardedVideoUtils::isVideoAvailable() {
    return mediator().isVideoAvailable();
}

RewardedVideoUtils::WindowPtr RewardedVideoUtils::showVideoForBaseCurrency(const std::string& currency,
                                                                           int amount,
                                                                           const std::string& trackerEvent,
                                                                           Callback callback) {
    // The lambda copies what it needs, since the outcome can arrive after this call has returned
    // and the caller's references are gone.
    return play(Value::object({{CURRENCY, currency}, {AMOUNT, amount}}),
                [currency, amount, trackerEvent, callback](bool completed, const Value& params) {
                    creditReported(completed, params);
                    track(true, trackerEvent, currency, amount);
                    if (callback) {
                        callback(completed);
                    }
                });
}

RewardedVideoUtils::WindowPtr RewardedVideoUtils::showVideoForCoinsMultiple(const std::string& currency,
                                                                            int amount, int multiplier,
                                                                            const std::string& trackerEvent,
                                                                            Callback callback) {
    return play(Value::object({{CURRENCY, currency}, {AMOUNT, amount}}),
                [amount, multiplier, trackerEvent, callback](bool completed, const Value& params) {
                    creditReported(completed, params);
                    // The multiplier only names the offer and is not applied to the payment, so
                    // amount must already be the sum to pay. An amount of 200 with multiplier 3
                    // credits 200 and sends the action "3x" with the label "200".
                    track(false, trackerEvent, std::to_string(multiplier) + "x", amount);
                    if (callback) {
                        callback(completed);
                    }
                });
}

RewardedVideoUtils::WindowPtr RewardedVideoUtils::showVideoForBonus(const std::string& bonusID, int amount,
                                                                    const std::string& trackerEvent,
                                                                    Callback callback) {
    return play(Value::object({{BONUS_ID, bonusID}, {AMOUNT, amount}}),
                [bonusID, amount, trackerEvent, callback](bool completed, const Value& params) {
                    creditReported(completed, params);
                    track(true, trackerEvent, bonusID, amount);
                    if (callback) {
                        callback(completed);
                    }
                });
}

RewardedVideoUtils::WindowPtr
RewardedVideoUtils::showVideo(std::function<void(bool completed, const Value& params)> callback,
                              const Value& params) {
    // A callback that wants the standard payment can pass its two arguments on to credit().
    return play(params, std::move(callback));
}

bool RewardedVideoUtils::credit(bool completed, const Value& params) {
    if (!completed || !params.isObject()) {
        return false;
    }
    const int amount = params.get(AMOUNT).asInt(0);
    // Stops zero and negative amounts before any wallet or item is touched, so a credit can only
    // add.
    if (amount <= 0) {
        return false;
    }
    auto stats = veske::Game::statsAs<GameStats>();
    // The presence of a currency decides the branch, and an unknown one does not fall through to
    // the bonus id: {currency: "gems", bonusID: "diamonds", amount: 5} credits nothing.
    if (params.has(CURRENCY)) {
        const std::string currency = params.get(CURRENCY).asString("");
        if ((currency == COINS || currency == DIAMONDS) && stats) {
            return stats->grant(currency, amount);
        }
        return false;
    }
    const std::string bonusID = params.get(BONUS_ID).asString("");
    if (bonusID.empty()) {
        return false;
    }
    // Diamonds can be offered as a bonus too, but they belong to the wallet, so they are taken out
    // before the bonus item counts are consulted.
    if (bonusID == DIAMONDS) {
        return stats && stats->grant(DIAMONDS, amount);
    }
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    if (!user) {
        return false;
    }
    // getBonusAmount refuses an id that is no bonus item.
    try {
        // The count is read first, so an id that is no item throws before anything is written.
        // With 2 held and an amount of 3 the new count is 5. Errors other than ArgumentError leave
        // this function and are not turned into false.
        const int count = user->getBonusAmount(bonusID);
        user->setBonusAmount(bonusID, count + amount);
    } catch (const platform::ArgumentError&) {
        return false;
    }
    return true;
}

} // namespace rinkmash
