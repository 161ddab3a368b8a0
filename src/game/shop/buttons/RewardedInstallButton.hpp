#pragma once

#include "game/shop/buttons/ShopButton.hpp"
#include "platform/signals/Connection.hpp"

#include <string>

namespace rinkmash {

class GameStats;

// A row that offers diamonds for installing one sibling product: Install -> Check app -> Claim ->
// Claimed. It asks the installed-apps service afresh at every refresh and press; whether the reward was
// paid lives under the product's reward key in the engine's utility store, the key the cup match's
// promotion button uses too, so each product pays once in all.
class RewardedInstallButton : public ShopButton {
public:
    // What the row shows; Unknown until the first answer of the installed-apps service.
    enum class State { Unknown, Install, CheckApp, Claim, Claimed };
    // The row's price text of a state; the texts are fixed English, not locale keys.
    static const char* priceText(State state);

    static constexpr int REWARD = 5;
    static constexpr int REWARD_VETERAN = 10;
    // Cup matches after which the reward is REWARD_VETERAN.
    static constexpr int VETERAN_MATCHES = 30;
    static int rewardAmount(int cupMatchesPlayed);

    RewardedInstallButton();

    void setupRewardedInstall(const std::string& promoID, const std::string& promoText,
                              const std::string& gameID, const std::string& gameSaveID,
                              const std::string& gameIconTextureName);
    State state() const { return _state; }
    // Asks the installed-apps service and shows the answer; a failing service changes nothing.
    void refresh();
    // The press (the row's own release): see the state table of the row.
    void press();
    void dispose() override;

    std::string promoID;
    std::string promoText;
    std::string gameID;
    std::string gameSaveID;
    std::string gameIconTextureName;

private:
    void setState(State state);
    // The installed apps' answer for gameID; none when the service fails.
    std::optional<bool> installed() const;
    int currentReward() const;

    State _state = State::Unknown;
    platform::Connection _released;
};

} // namespace rinkmash
