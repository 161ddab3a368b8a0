#pragma once

#include "game/assets/SoundAssets.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/pick/StatBar.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Scale9Image.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/display/button/Button.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rinkmash {

class PlayerSetup;

// One character's country, name and three stats, with a buy button per stat that sells the next
// upgrade (10 bonus points) for coins through a price prompt.
class PlayerStatDisplay : public platform::Sprite {
public:
    static constexpr const char* STRENGTH = "strength";
    static constexpr const char* SPEED = "speed";
    static constexpr const char* JUMP = "jump";
    static constexpr const char* UPGRADE_SOUND = SoundAssets::Upgrade_Bought;
    static constexpr const char* BUY_TEXTURE = "btn_ico_buy";
    static constexpr const char* FULL_ICON = "btn_ico_okay";
    static constexpr const char* PLUS_ICON = "btn_ico_plus";
    static constexpr const char* CANCEL_ICON = "btn_ico_cancel";
    static constexpr const char* COIN_ICON = "ico_coin";
    static constexpr double BAR_RATIO = 0.8;

    // What the next upgrade of a stat would cost the user now.
    struct Offer {
        int price = 0;
        bool enough = false;
        bool maxed = false;
    };
    static Offer upgradeOffer(const std::string& playerID, UserData::Stat stat, int coins);
    // The stat named by a buy button's id.
    static UserData::Stat statOf(const std::string& upgradeID);

    // Moves a prompt sideways so that all of it stands on a stage `stageWidth` wide.
    static void keepOnStage(veske::PurchaseDialog& prompt, double stageWidth);

    explicit PlayerStatDisplay(const std::string& playerID = "DEFAULT");

    void updateStats(const std::string& playerID, const std::string& teamID);
    // The release handler of the buy buttons: opens the price prompt.
    void buyUpgradeResult(const std::string& buttonID, const platform::Value& params);
    // A prompt left open answers No (the screen changes, the app goes to the background).
    void dismissPrompt();

    const std::string& playerID() const { return _playerID; }
    const std::shared_ptr<PlayerSetup>& currentPlayerSetup() const { return _setup; }
    const veske::ButtonPtr& buyButton(int row) const { return _buy[static_cast<std::size_t>(row)]; }
    const platform::ImagePtr& fullIcon(int row) const { return _full[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<StatBar>& bar(int row) const { return _bars[static_cast<std::size_t>(row)]; }
    const std::shared_ptr<veske::PurchaseDialog>& openPrompt() const { return _prompt; }
    std::string countryText() const;
    std::string playerText() const;

    // Where the price prompt goes; the active screen unless set.
    std::function<void(const platform::DisplayObjectPtr&)> showPrompt;

private:
    void redraw();
    void onAnswer(bool yes, const platform::Value& params);

    std::string _playerID;
    std::shared_ptr<PlayerSetup> _setup;
    platform::Scale9ImagePtr _bg;
    platform::TextFieldPtr _country;
    platform::TextFieldPtr _player;
    std::array<platform::ImagePtr, 3> _icons;
    std::array<std::shared_ptr<StatBar>, 3> _bars;
    std::array<veske::ButtonPtr, 3> _buy;
    std::array<platform::ImagePtr, 3> _full;
    std::shared_ptr<veske::PurchaseDialog> _prompt;
    platform::ScopedConnection _answer;
};

} // namespace rinkmash
