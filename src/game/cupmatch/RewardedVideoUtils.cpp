/*
 * Runs one rewarded video at a time and pays its reward when it ends. A show call packs payment,
 * analytics and callback into a closure that start() stores, and finishVideo() takes it out and
 * runs it with the outcome. The scripted availability and the running video are function-level
 * statics shared by all callers, and listeners of signalVideoReady() are told when either changes
 * through start(), finishVideo() or setScriptedAvailability().
 */
#include "game/cupmatch/RewardedVideoUtils.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"

namespace rinkmash {

namespace {

struct Running {
    std::function<void(bool)> finish;
};

std::optional<bool>& scripted() {
    static std::optional<bool> available;
    return available;
}

std::optional<Running>& running() {
    static std::optional<Running> r;
    return r;
}

// A refusal drops the closure, so a show call that returns false neither pays nor calls back.
bool start(std::function<void(bool)> finish) {
    if (!RewardedVideoUtils::isVideoAvailable() || running()) {
        return false;
    }
    running() = Running{std::move(finish)};
    // Sent after the video is stored, so listeners asking videoRunning() already get true.
    RewardedVideoUtils::signalVideoReady().dispatch();
    return true;
}

} // namespace

bool RewardedVideoUtils::isVideoAvailable() {
    return scripted().value_or(supported);
}

bool RewardedVideoUtils::videoRunning() {
    return running().has_value();
}

platform::Signal<>& RewardedVideoUtils::signalVideoReady() {
    static platform::Signal<> signal;
    return signal;
}

bool RewardedVideoUtils::showVideoForCoinsMultiple(const std::string& currency, int amount, int multiplier,
                                                   const std::string& trackerEvent, Callback callback) {
    // Captures by value, because the closure runs in finishVideo(), long after the caller's
    // strings may be gone.
    return start([=](bool completed) {
        if (completed && amount > 0) {
            if (auto stats = veske::Game::statsAs<GameStats>()) {
                stats->grant(currency, amount);
            }
        }
        // The event and the callback follow for an unfinished video too; only the payment depends
        // on completion.
        Tracker::trackEventUnsampled(trackerEvent, std::to_string(multiplier) + "x", std::to_string(amount),
                                     amount);
        if (callback) {
            callback(completed);
        }
    });
}

bool RewardedVideoUtils::showVideoForBonus(const std::string& bonusID, int amount,
                                           const std::string& trackerEvent, Callback callback) {
    return start([=](bool completed) {
        if (completed && amount > 0) {
            if (bonusID == GeneralStats::DIAMONDS) {
                if (auto stats = veske::Game::statsAs<GameStats>()) {
                    stats->grant(GeneralStats::DIAMONDS, amount);
                }
            } else if (auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData())) {
                user->setBonusAmount(bonusID, user->getBonusAmount(bonusID) + amount);
            }
        }
        Tracker::trackEvent(trackerEvent, bonusID, std::to_string(amount), amount);
        if (callback) {
            callback(completed);
        }
    });
}

void RewardedVideoUtils::setScriptedAvailability(std::optional<bool> available) {
    scripted() = available;
    signalVideoReady().dispatch();
}

void RewardedVideoUtils::finishVideo(bool completed) {
    if (!running()) {
        return;
    }
    // The closure is moved out and the slot cleared before it runs, so the callback sees no
    // running video and may start the next one.
    auto finish = std::move(running()->finish);
    running().reset();
    finish(completed);
    signalVideoReady().dispatch();
}

// Drops a running video without calling its closure: no payment, event or callback, and no signal.
void RewardedVideoUtils::reset() {
    running().reset();
    scripted().reset();
}

} // namespace rinkmash
