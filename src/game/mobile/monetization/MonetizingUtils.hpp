#pragma once

#include "veske/mobile/rewardWindow/BasicRewardedVideoMediator.hpp"

#include <memory>

namespace baseutils {
class DataStorage;
}

namespace rinkmash {

// The singleton that owns the game's one rewarded-video mediator (an AdmobRVMediator whose view
// factory makes the default blocker view) and the ad counter store "_adC".
class MonetizingUtils {
public:
    static constexpr const char* STORE_NAME = "_adC";
    static constexpr const char* AD_COUNT = "c";

    static MonetizingUtils& getInstance();
    // Drops the instance made by getInstance, disposing its mediator (the end of a run, tests).
    static void resetInstance();
    // What the next instance's mediator mutes and times with (tests); the engine and the app by default.
    static void setMediatorServices(veske::BasicRewardedVideoMediator::Services services);

    // Throws "[MonetizingUtils] Only one instance of MonetizingUtils class allowed!" while one exists.
    MonetizingUtils();
    ~MonetizingUtils();
    MonetizingUtils(const MonetizingUtils&) = delete;
    MonetizingUtils& operator=(const MonetizingUtils&) = delete;

    const std::shared_ptr<veske::IRewardedVideoMediator>& rewardedVideoMediator() const { return _mediator; }
    bool isVideoAdAvailable();
    // Shows a ready interstitial (the game shows none).
    void showInterstitialIfReady();

private:
    // The counter of watched ads: kept in its store, which nothing in the game writes yet.
    int adCount();
    void setAdCount(int count);
    void increaseAdCount();

    std::unique_ptr<baseutils::DataStorage> _adCounter;
    std::shared_ptr<veske::IRewardedVideoMediator> _mediator;
};

} // namespace rinkmash
