/*
 * Runs the shop row of the reward service and pays its diamonds, with the Tallyhop client's state
 * deciding what the row says and what a press does. The row keeps no copy of that state:
 * updateData() reads it afresh after a press or a client signal. A reply and a press in the ready
 * state both lead to onTallyhopMessage(), which claims the reward and pays it through
 * onApplyReward().
 */
#include "game/shop/buttons/PitchwrightPromoButton.hpp"

#include "baseutils/logger/Logger.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/mobile/shop/Tallyhop.hpp"
#include "game/shop/ShopWindow.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/userdata/AUserData.hpp"

#include <exception>

namespace rinkmash {

namespace {
constexpr const char* kLog = "PitchwrightPromoButton";
} // namespace

// The two states checked first ignore `usable`, so a stored or completed reward keeps its own
// texts while the service is down. For the others an unusable service gives the S5 texts; with a
// usable one, the uninitialized state with no advert but one loading gives S2_TEXT and S2_BTN. The
// false in the completed case marks literal texts, not keys to look up.
PitchwrightPromoButton::Texts PitchwrightPromoButton::textsFor(int state, bool advertAvailable,
                                                               bool advertLoading, bool usable) {
    switch (state) {
    case Tallyhop::COMPLETED_STATE:
        return {CLAIMED_TITLE, CLAIMED_PRICE, false};
    case Tallyhop::READY_TO_CLAIM_STATE:
        // The credit is stored already: paying it needs no service.
        return {"S6_TEXT", "S6_BTN"};
    default:
        break;
    }
    if (!usable) {
        return {"S5_TEXT", "S5_BTN"};
    }
    switch (state) {
    case Tallyhop::UNINITIALIZED_STATE:
        if (advertAvailable) {
            return {"S1_TEXT", "S1_BTN"};
        }
        if (advertLoading) {
            return {"S2_TEXT", "S2_BTN"};
        }
        return {"S5_TEXT", "S5_BTN"};
    case Tallyhop::SENDING_USER_ID_STATE:
        return {"S2_TEXT", "S2_BTN"};
    case Tallyhop::CREATING_USER_STATE:
        return {"S4_TEXT", "S4_BTN"};
    default:
        return {"S5_TEXT", "S5_BTN"};
    }
}

// Has to run before a shop window makes its rows, as the window calls the factory at that point.
void PitchwrightPromoButton::install() {
    ShopWindow::installRewardServiceRow = [] { return veske::Button::create<PitchwrightPromoButton>(); };
}

PitchwrightPromoButton::PitchwrightPromoButton() : PitchwrightPromoButton(Tallyhop::getInstance()) {}

PitchwrightPromoButton::PitchwrightPromoButton(Tallyhop& client) : _client(client) {
    _released = onReleased_Sig.add([this](const std::string&, const platform::Value&) { press(); });
    // Only a row made in state 0 asks by itself; later states wait for a press.
    if (_client.advertState() == Tallyhop::UNINITIALIZED_STATE) {
        _client.getContent();
    }
    listen();
    updateData();
}

// Called again on presses, so a signal is connected just when it is not yet: a second connection
// would handle one reply twice.
void PitchwrightPromoButton::listen() {
    if (!_message.connected()) {
        _message = _client.onMsgReceived_Sig.add(
            [this](int state, const platform::Value& reply) { onTallyhopMessage(state, reply); });
    }
    if (!_failed.connected()) {
        _failed = _client.onRequestFailed_Sig.add([this] { updateData(); });
    }
}

void PitchwrightPromoButton::updateData() {
    if (disposed()) {
        return;
    }
    const Texts texts =
        textsFor(_client.advertState(), _client.advertAvailable(), _client.advertLoading(), _client.usable());
    setTitle(texts.localised ? WindowParts::text(texts.title) : texts.title);
    setPrice(texts.localised ? WindowParts::text(texts.price) : texts.price);
    setIconTexture(veske::AAssets::getTexture(ICON));
    clearBadges();
}

void PitchwrightPromoButton::press() {
    const int state = _client.advertState();
    const bool waitsForService =
        state != Tallyhop::READY_TO_CLAIM_STATE && state != Tallyhop::COMPLETED_STATE;
    if (waitsForService && !_client.usable()) {
        updateData();
        return;
    }
    switch (state) {
    case Tallyhop::UNINITIALIZED_STATE:
        if (_client.advertAvailable()) {
            listen();
            _client.newUser(REGISTRATION_PLATFORM);
        }
        break;
    case Tallyhop::SENDING_USER_ID_STATE:
        listen();
        _client.newUser(REGISTRATION_PLATFORM);
        break;
    case Tallyhop::CREATING_USER_STATE:
        listen();
        _client.getContent();
        break;
    case Tallyhop::READY_TO_CLAIM_STATE:
        // The handler asks the client for the reward and ignores both arguments, so an empty reply
        // is enough. It also refreshes the texts, hence the return.
        onTallyhopMessage(state, platform::Value());
        return;
    default:
        break;
    }
    updateData();
}

void PitchwrightPromoButton::onTallyhopMessage(int, const platform::Value&) {
    if (_client.getReward() > 0) {
        const auto& userData = veske::Game::userData();
        auto stats = veske::Game::statsAs<GameStats>();
        if (userData && stats) {
            try {
                // The callback uses local variables by reference, so it has to run before
                // claimReward() returns.
                _client.claimReward(*userData, [&](int credit) {
                    // A pay cut short takes its diamonds back: the credit stays stored to be paid again.
                    const int before = stats->currency_Diamond();
                    try {
                        onApplyReward(credit);
                    } catch (...) {
                        stats->setCurrency_Diamond(before);
                        // Tells claimReward() that the pay failed. With 120 diamonds before, a
                        // failure in the tracker after the addition still leaves 120.
                        throw;
                    }
                });
            } catch (const std::exception& e) {
                baseutils::Logger::logWarn(kLog, "the reward was not paid and stays to be claimed: {0}",
                                           e.what());
            }
        } else {
            baseutils::Logger::logWarn(kLog, "no wallet to pay the reward into; it stays to be claimed");
        }
    }
    updateData();
}

// Needs the game stats to exist, which onTallyhopMessage() checks before it claims.
void PitchwrightPromoButton::onApplyReward(int amount) {
    auto stats = veske::Game::statsAs<GameStats>();
    stats->setCurrency_Diamond(stats->currency_Diamond() + REWARD_DIAMONDS);
    Tracker::trackEvent(CLAIM_CATEGORY, CLAIM_ACTION, std::to_string(amount), amount);
}

void PitchwrightPromoButton::dispose() {
    if (disposed()) {
        return;
    }
    // The connected lambdas hold a plain pointer to this row, so they are cut off before the base
    // class takes it apart.
    _released.disconnect();
    _message.disconnect();
    _failed.disconnect();
    ShopButton::dispose();
}

} // namespace rinkmash
