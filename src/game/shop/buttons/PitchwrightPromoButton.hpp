#pragma once

#include "game/shop/buttons/ShopButton.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/value/Value.hpp"

#include <string>

namespace rinkmash {

class Tallyhop;

// The last row of the free tab: diamonds for registering in Frostwright through the install-reward
// web service. Everything it shows comes from the service's client, whose state lives in its own store,
// so the offer goes on across runs and the row itself keeps nothing. A press moves the client on; a
// credit the service confirmed is paid once, in the same commit that marks it claimed.
class PitchwrightPromoButton : public ShopButton {
public:
    // What the row pays, the number its title promises, whatever credit the service reports.
    static constexpr int REWARD_DIAMONDS = 10;
    static constexpr const char* ICON = "store_ico_diamond";
    static constexpr const char* CLAIM_CATEGORY = "claimPromo";
    static constexpr const char* CLAIM_ACTION = "PW_CrossPromo AND";
    // The platform code of the registration request.
    static constexpr int REGISTRATION_PLATFORM = 1;
    // The two texts of a claimed reward are fixed English.
    static constexpr const char* CLAIMED_TITLE = "Reward Claimed";
    static constexpr const char* CLAIMED_PRICE = "-";

    // The row's texts for a state of the client: locale keys, or for a claimed reward fixed texts.
    struct Texts {
        std::string title;
        std::string price;
        bool localised = true;
    };
    // `usable` is false when the client has no account to work with: no request can go out, so a
    // state that waits for the service offers nothing.
    static Texts textsFor(int state, bool advertAvailable, bool advertLoading, bool usable = true);
    // A row that installs itself as the shop's service row.
    static void install();

    // The run's client.
    PitchwrightPromoButton();
    explicit PitchwrightPromoButton(Tallyhop& client);

    // Title, icon, price and badges from the client's current state.
    void updateData();
    // The press (the row's own release), by the client's state.
    void press();
    // Run for every message of the client and by a press in state 3: pays a stored credit once.
    void onTallyhopMessage(int state, const platform::Value& reply);
    void dispose() override;

    Tallyhop& client() const { return _client; }

protected:
    // Pays for a confirmed registration of `amount` credit: the diamonds and the analytics event.
    virtual void onApplyReward(int amount);

private:
    void listen();

    Tallyhop& _client;
    platform::ScopedConnection _released;
    platform::ScopedConnection _message;
    platform::ScopedConnection _failed;
};

} // namespace rinkmash
