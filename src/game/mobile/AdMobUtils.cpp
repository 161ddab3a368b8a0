#include "game/mobile/AdMobUtils.hpp"

#include "platform/error/Error.hpp"

namespace rinkmash {

namespace {
bool gInitialized = false;
std::string gBanner;
std::string gInterstitial;
std::string gRewarded;
} // namespace

void AdMobUtils::init(const std::string& bannerCode, const std::string& interstitialCode,
                      const std::string& rewardedVideoCode) {
    if (gInitialized) {
        throw platform::IllegalOperationError("[AdMobUtils] already initialized!");
    }
    if (bannerCode.empty()) {
        throw platform::ArgumentError("AdMobUtils.init - Banner code is mandatory!");
    }
    gInitialized = true;
    gBanner = bannerCode;
    gInterstitial = interstitialCode;
    gRewarded = rewardedVideoCode;
}

bool AdMobUtils::initialized() {
    return gInitialized;
}
const std::string& AdMobUtils::bannerCode() {
    return gBanner;
}
const std::string& AdMobUtils::interstitialCode() {
    return gInterstitial;
}
const std::string& AdMobUtils::rewardedVideoCode() {
    return gRewarded;
}

void AdMobUtils::reset() {
    gInitialized = false;
    gBanner.clear();
    gInterstitial.clear();
    gRewarded.clear();
}

} // namespace rinkmash
