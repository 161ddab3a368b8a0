/*
 * Drives a shop row that pays diamonds once for installing another app. Set-up stores the ids and
 * calls refresh, which derives the state from two outside facts: whether gameID is among the
 * installed packages and whether gameSaveID is still unpaid. A press then rechecks, starts an
 * install or pays, and setState changes the price text together with the state.
 */
#include "game/shop/buttons/RewardedInstallButton.hpp"

#include "game/mobile/Tracker.hpp"
#include "game/shop/RewardPayout.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/WindowParts.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/mobile/PackageManagerUtils.hpp"

#include <algorithm>

namespace rinkmash {

const char* RewardedInstallButton::priceText(State state) {
    switch (state) {
    case State::Install:
        return "Install";
    case State::CheckApp:
        return "Check app";
    case State::Claim:
        return "Claim";
    case State::Claimed:
        return "Claimed";
    case State::Unknown:
        break;
    }
    return ShopButton::LOADING_PRICE;
}

// The limit itself still earns the smaller sum: 30 matches give 5, 31 give 10.
int RewardedInstallButton::rewardAmount(int cupMatchesPlayed) {
    return cupMatchesPlayed > VETERAN_MATCHES ? REWARD_VETERAN : REWARD;
}

RewardedInstallButton::RewardedInstallButton() {
    _released = onReleased_Sig.add([this](const std::string&, const platform::Value&) { press(); });
}

int RewardedInstallButton::currentReward() const {
    auto stats = veske::Game::statsAs<GameStats>();
    // Without game stats the count is taken as 0, which gives the smaller reward.
    return rewardAmount(stats ? stats->cupStats()->data()->matchesPlayed : 0);
}

void RewardedInstallButton::setupRewardedInstall(const std::string& id, const std::string& text,
                                                 const std::string& game, const std::string& saveID,
                                                 const std::string& iconTexture) {
    promoID = id;
    promoText = text;
    gameID = game;
    gameSaveID = saveID;
    gameIconTextureName = iconTexture;
    setUpReleaseEventDispatch(platform::Event::TRIGGERED, promoID, true);
    refresh();
    setTitle(WindowParts::text("FREE") + " " + WindowParts::text("DIAMONDS") + " (" +
             std::to_string(currentReward()) + ")" + promoText);
    setIconTexture(veske::AAssets::getTexture(gameIconTextureName));
    clearBadges();
}

// An empty result means the service failed and must be kept apart from false: refresh and press
// then leave the state as it is.
std::optional<bool> RewardedInstallButton::installed() const {
    auto ids = veske::PackageManagerUtils::getInstance().installedPackageIds();
    if (!ids) {
        return std::nullopt;
    }
    return std::find(ids->begin(), ids->end(), gameID) != ids->end();
}

void RewardedInstallButton::setState(State state) {
    _state = state;
    setPrice(priceText(state));
}

void RewardedInstallButton::refresh() {
    const std::optional<bool> isInstalled = installed();
    if (!isInstalled) {
        return;
    }
    if (!*isInstalled) {
        setState(State::Install);
    } else {
        setState(RewardPayout::unpaid(gameSaveID) ? State::Claim : State::Claimed);
    }
}

void RewardedInstallButton::press() {
    const int amount = currentReward();
    // A press in this state only looks again; if the app is now there and unpaid the row moves to
    // Claim, and the payout takes one more press.
    if (_state == State::CheckApp) {
        refresh();
        return;
    }
    const std::optional<bool> isInstalled = installed();
    if (!isInstalled) {
        return;
    }
    if (!*isInstalled) {
        veske::PackageManagerUtils::installApp(gameID);
        setState(State::CheckApp);
        return;
    }
    // The store is asked again instead of trusting _state, so a press in Install pays at once if
    // the app has appeared in the meantime.
    if (RewardPayout::unpaid(gameSaveID)) {
        auto stats = veske::Game::statsAs<GameStats>();
        // A failed payout leaves before the event and before Claimed, so the row can be pressed
        // again.
        if (!stats || !RewardPayout::payOnce(*stats, gameSaveID, amount)) {
            return;
        }
        Tracker::trackEvent("claimPromo", gameSaveID + " AND", std::to_string(amount), amount);
    }
    setState(State::Claimed);
}

void RewardedInstallButton::dispose() {
    _released.disconnect();
    ShopButton::dispose();
}

} // namespace rinkmash
