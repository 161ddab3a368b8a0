/*
 * Keeps one object per run that owns the rewarded-video mediator and the ad counter store. The run
 * state holds the owning pointer next to a plain pointer to whichever instance is alive, so an
 * instance built directly also blocks a second one. The mediator's services are read once, in the
 * constructor, so they must be set before the first getInstance call.
 */
#include "game/mobile/monetization/MonetizingUtils.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/monetization/AdmobRVMediator.hpp"
#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"
#include "veske/mobile/rewardWindow/BasicRewardedVideoWindowView.hpp"

namespace rinkmash {

namespace {
// The instance of the run and the one alive, if any.
struct Instances {
    MonetizingUtils* living = nullptr;
    std::unique_ptr<MonetizingUtils> instance;
};
Instances& instances() {
    return platform::RunState::current().get<Instances>();
}

veske::BasicRewardedVideoMediator::Services& services() {
    struct Block {
        veske::BasicRewardedVideoMediator::Services value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

MonetizingUtils& MonetizingUtils::getInstance() {
    if (!instances().instance) {
        instances().instance = std::make_unique<MonetizingUtils>();
    }
    return *instances().instance;
}

void MonetizingUtils::resetInstance() {
    instances().instance.reset();
}

void MonetizingUtils::setMediatorServices(veske::BasicRewardedVideoMediator::Services s) {
    services() = std::move(s);
}

MonetizingUtils::MonetizingUtils() {
    if (instances().living != nullptr) {
        throw platform::IllegalOperationError(
            "[MonetizingUtils] Only one instance of MonetizingUtils class allowed!");
    }
    _adCounter = std::make_unique<baseutils::DataStorage>(STORE_NAME);
    _adCounter->addDefaultValue(AD_COUNT, 0);
    auto mediator = veske::BasicRewardedVideoMediator::create<AdmobRVMediator>(services());
    mediator->setRewardWindowViewFactory(&veske::BasicRewardedVideoWindowView::defaultFactory);
    _mediator = std::move(mediator);
    // Registered last: if the store or the mediator throws while being built, no destructor runs,
    // and a pointer set earlier would block every later attempt.
    instances().living = this;
}

MonetizingUtils::~MonetizingUtils() {
    // Disposed explicitly because rewardedVideoMediator() hands out the shared pointer, and a
    // caller that kept a copy would keep the mediator alive past this object.
    if (_mediator) {
        _mediator->dispose();
    }
    if (instances().living == this) {
        instances().living = nullptr;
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
