#pragma once

#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/services/ads/AdScriptedExtension.hpp"

#include <memory>
#include <vector>

namespace testsupport {

// The game's advertisement wrapper and mediator over a scripted extension, with a clock and a mute
// of the test's own. `deliver` makes a video ready; `watchToEnd` and `closeEarly` play the shown
// video as the phone's extension reports it. Events arrive through the main loop's queue, which
// `settle` drains.
class ScriptedAds {
public:
    ScriptedAds() : extension(std::make_shared<platform::AdScriptedExtension>()) {
        platform::MainQueue::drain();
        rinkmash::MonetizingUtils::resetInstance();
        rinkmash::AdMobUtils::reset();
        rinkmash::AdMobUtils::setExtension(extension);
        rinkmash::AdMobUtils::init("banner-unit", "interstitial-unit", "video-unit");
        veske::BasicRewardedVideoMediator::Services services;
        services.timers = &timers;
        services.setMuted = [this](bool muted) { mutes.push_back(muted); };
        rinkmash::MonetizingUtils::setMediatorServices(services);
        settle();
    }
    ~ScriptedAds() {
        rinkmash::MonetizingUtils::resetInstance();
        rinkmash::MonetizingUtils::setMediatorServices({});
        rinkmash::AdMobUtils::reset();
        platform::MainQueue::drain();
    }
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    void settle() {
        while (platform::MainQueue::pending() > 0) {
            platform::MainQueue::drain();
        }
    }
    // Advances the mediator's clock.
    void advance(double ms) {
        now += ms;
        timers.fireDue(now, [](const platform::TimerQueue::Callback& fn) { fn(); });
        settle();
    }
    void deliver() {
        extension->deliver();
        settle();
    }
    void play(std::initializer_list<platform::AdEventType> events) {
        extension->emit(events);
        settle();
    }
    void watchToEnd() {
        using E = platform::AdEventType;
        play({E::RewardedOpened, E::RewardedStarted, E::RewardedGranted, E::RewardedClosed});
    }
    void closeEarly() {
        using E = platform::AdEventType;
        play({E::RewardedOpened, E::RewardedStarted, E::RewardedClosed});
    }

    std::shared_ptr<platform::AdScriptedExtension> extension;
    platform::TimerQueue timers;
    double now = 0;
    // Every mute (true) and unmute (false) the mediator asked for.
    std::vector<bool> mutes;
};

} // namespace testsupport
