#include "game/mobile/monetization/MonetizingUtils.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/monetization/AdmobRVMediator.hpp"
#include "platform/error/Error.hpp"
#include "veske/mobile/rewardWindow/BasicRewardedVideoWindowView.hpp"

namespace rinkmash {

namespace {
std::unique_ptr<MonetizingUtils> gInstance;
MonetizingUtils* gLiving = nullptr;

veske::BasicRewardedVideoMediator::Services& services() {
    static veske::BasicRewardedVideoMediator::Services s;
    return s;
}
} // namespace

MonetizingUtils& MonetizingUtils::getInstance() {
    if (!gInstance) {
        gInstance = std::make_unique<MonetizingUtils>();
    }
    return *gInstance;
}

void MonetizingUtils::resetInstance() {
    gInstance.reset();
}

void MonetizingUtils::setMediatorServices(veske::BasicRewardedVideoMediator::Services s) {
    services() = std::move(s);
}

MonetizingUtils::MonetizingUtils() {
    if (gLiving != nullptr) {
        throw platform::IllegalOperationError(
            "[MonetizingUtils] Only one instance of MonetizingUtils class allowed!");
    }
    _adCounter = std::make_unique<baseutils::DataStorage>(STORE_NAME);
    _adCounter->addDefaultValue(AD_COUNT, 0);
    auto mediator = veske::BasicRewardedVideoMediator::create<AdmobRVMediator>(services());
    mediator->setRewardWindowViewFactory(&veske::BasicRewardedVideoWindowView::defaultFactory);
    _mediator = std::move(mediator);
    gLiving = this;
}

MonetizingUtils::~MonetizingUtils() {
    if (_mediator) {
        _mediator->dispose();
    }
    if (gLiving == this) {
        gLiving = nullptr;
    }
}

bool MonetizingUtils::isVideoAdAvailable() {
    return _mediator->isVideoAvailable();
}

void MonetizingUtils::showInterstitialIfReady() {
    AdMobUtils::showInterstitialIfReady();
}

int MonetizingUtils::adCount() {
    return _adCounter->get(AD_COUNT).asInt();
}

void MonetizingUtils::setAdCount(int count) {
    _adCounter->set(AD_COUNT, count);
    _adCounter->flushData();
}

void MonetizingUtils::increaseAdCount() {
    setAdCount(adCount() + 1);
}

} // namespace rinkmash
