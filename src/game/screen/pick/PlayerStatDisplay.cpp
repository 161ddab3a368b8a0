/*
 * Builds a panel with one character's country, name and three stat rows, and runs the sale of
 * upgrades from it. The constructor lays out the rows once; after that, updateStats swaps the
 * character and redraw refreshes the bars and buttons from the shared _setup. A released buy
 * button enters buyUpgradeResult, which prices the upgrade and opens a prompt. The prompt's answer
 * comes back to onAnswer, which asks UserData to carry out the purchase and redraws on success. At
 * most one prompt is held at a time, in _prompt, with its signal connection in _answer.
 */
#include "game/screen/pick/PlayerStatDisplay.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/screen/ScreenManager.hpp"

namespace rinkmash {

namespace {
// The index here is the row number shared by _icons, _bars, _buy and _full. The ids also serve as
// button ids, which statOf turns back into a stat.
constexpr const char* ROW_IDS[3] = {PlayerStatDisplay::STRENGTH, PlayerStatDisplay::SPEED,
                                    PlayerStatDisplay::JUMP};
// Must keep the order of ROW_IDS, since the constructor pairs icon and button by index.
constexpr const char* ROW_ICONS[3] = {"ico_strenght", "ico_speed", "ico_jump"};

int basicOf(const PlayerSetup& s, UserData::Stat stat) {
    switch (stat) {
    case UserData::Stat::Strength:
        return s.strengthBasic();
    case UserData::Stat::Speed:
        return s.speedBasic();
    case UserData::Stat::Jump:
        return s.jumpBasic();
    }
    return 0;
}

int bonusOf(const PlayerSetup& s, UserData::Stat stat) {
    switch (stat) {
    case UserData::Stat::Strength:
        return s.strengthBonus();
    case UserData::Stat::Speed:
        return s.speedBonus();
    case UserData::Stat::Jump:
        return s.jumpBonus();
    }
    return 0;
}

platform::DisplayObjectPtr icon(const std::string& name) {
    return WindowParts::image(name);
}
} // namespace

// Any id other than speed or jump, an empty one included, gives Strength.
UserData::Stat PlayerStatDisplay::statOf(const std::string& upgradeID) {
    if (upgradeID == SPEED) {
        return UserData::Stat::Speed;
    }
    if (upgradeID == JUMP) {
        return UserData::Stat::Jump;
    }
    return UserData::Stat::Strength;
}

// The setup is dereferenced unchecked, so playerID must be one that has a setup. The price depends
// on both the basic value and the bonus already bought.
PlayerStatDisplay::Offer PlayerStatDisplay::upgradeOffer(const std::string& playerID, UserData::Stat stat,
                                                         int coins) {
    Offer offer;
    auto setup = PlayerSetup::getPlayerSetupCached(playerID);
    int bonus = bonusOf(*setup, stat);
    offer.maxed = bonus >= PlayerSetup::MAX_BONUS;
    offer.price = PlayerSetup::upgradePrice(basicOf(*setup, stat), bonus);
    // A price equal to the balance is affordable: price 50 with 50 coins is enough, with 49 it is
    // not. A maxed stat is never reported as affordable, whatever the balance.
    offer.enough = !offer.maxed && offer.price <= coins;
    return offer;
}

// Shifts the graphic layer and leaves the prompt itself in place. On a stage 800 wide, a layer
// from 700 to 820 passes the limit of 795 and moves 25 left; one starting at -10 moves 15 right,
// to 5.
void PlayerStatDisplay::keepOnStage(veske::PurchaseDialog& prompt, double stageWidth) {
    const auto& layer = prompt.graphicLayer();
    if (!layer) {
        return;
    }
    constexpr double edge = 5;
    auto b = layer->getBounds(&prompt);
    if (b.x + b.width > stageWidth - edge) {
        layer->setX(layer->x() - (b.x + b.width - (stageWidth - edge)));
    } else if (b.x < edge) {
        layer->setX(layer->x() + (edge - b.x));
    }
}

PlayerStatDisplay::PlayerStatDisplay(const std::string& playerID) {
    _bg = WindowParts::panel(WindowParts::SKIN_TRANSPARENT);
    if (_bg) {
        _bg->setWidth(260);
        addChild(_bg);
    }
    _country = WindowParts::blackText(250, 48, "", 18);
    _country->setPosition(5, 3);
    addChild(_country);
    _player = WindowParts::blackText(250, 25, "", 17);
    _player->setPosition(5, _country->y() + _country->height() + 3);
    addChild(_player);

    // iconY is the top of the next icon and iconsRight the widest right edge so far. An icon that
    // fails to load takes no room in the column.
    double iconY = 80;
    double iconsRight = 15;
    for (std::size_t i = 0; i < 3; ++i) {
        _icons[i] = WindowParts::image(ROW_ICONS[i]);
        if (_icons[i]) {
            _icons[i]->setPosition(15, iconY);
            addChild(_icons[i]);
            iconY += _icons[i]->height() + 5;
            iconsRight = std::max(iconsRight, 15 + _icons[i]->width());
        }
    }
    // Tracks the widest right edge of the bars so that the buy buttons line up in one column
    // beyond them.
    double barsRight = iconsRight + 15;
    for (std::size_t i = 0; i < 3; ++i) {
        _bars[i] = std::make_shared<StatBar>(BAR_RATIO);
        // Each row is centred on its icon, whose height our art sets.
        double rowMid =
            _icons[i] ? _icons[i]->y() + _icons[i]->height() / 2 : 90 + 27.0 * static_cast<double>(i);
        _bars[i]->setPosition(iconsRight + 15, rowMid - _bars[i]->height() / 2);
        addChild(_bars[i]);
        barsRight = std::max(barsRight, _bars[i]->x() + _bars[i]->width());
    }
    // Stacking position used for a button only when its row has no icon to be centred on.
    double buyY = 70;
    for (std::size_t i = 0; i < 3; ++i) {
        auto texture = veske::AAssets::getTexture(BUY_TEXTURE);
        _buy[i] = veske::Button::create(texture, texture, texture, nullptr, "", ROW_IDS[i]);
        ButtonFactory::applyGameLook(*_buy[i]);
        _buy[i]->releaseEventDispatchEnabled = false;
        _buy[i]->setReleaseCallback(
            [this](const std::string& id, const platform::Value& params) { buyUpgradeResult(id, params); });
        double rowMid = _icons[i] ? _icons[i]->y() + _icons[i]->height() / 2 : buyY + _buy[i]->height() / 2;
        _buy[i]->setPosition(barsRight + 15, rowMid - _buy[i]->height() / 2);
        addChild(_buy[i]);
        // The full icon sits centred over its buy button; redraw shows one or the other, never
        // both.
        _full[i] = WindowParts::image(FULL_ICON);
        if (_full[i]) {
            _full[i]->setPosition(_buy[i]->x() + (_buy[i]->width() - _full[i]->width()) / 2,
                                  _buy[i]->y() + (_buy[i]->height() - _full[i]->height()) / 2);
            _full[i]->setVisible(false);
            addChild(_full[i]);
        }
        buyY += _buy[i]->height() + 4;
    }
    if (_bg) {
        // Takes off the gap after the last icon and adds a bottom margin of 15. With three icons
        // 30 high, iconY ends at 185, the last icon at 180 and the panel at 195.
        _bg->setHeight(iconY - 5 + 15);
        // The first button can stand for the whole column, as the buttons share one x and one
        // texture.
        _bg->setWidth(std::max(260.0, _buy[0]->x() + _buy[0]->width() + 10));
    }
    // Must come last: it ends in redraw, which uses the bars and buttons created above.
    updateStats(playerID, CountryPresets::getPlayersCountryID(playerID));
}

std::string PlayerStatDisplay::countryText() const {
    return _country->text();
}
std::string PlayerStatDisplay::playerText() const {
    return _player->text();
}

void PlayerStatDisplay::updateStats(const std::string& playerID, const std::string& teamID) {
    _playerID = playerID;
    _setup = PlayerSetup::getPlayerSetupCached(playerID);
    _player->setText(PlayerPresets::getPlayerName(playerID));
    _country->setText(CountryPresets::getCountryName(teamID));
    redraw();
}

// Reads the setup kept by updateStats, so that has to run first; the constructor sees to it.
void PlayerStatDisplay::redraw() {
    for (std::size_t i = 0; i < 3; ++i) {
        auto stat = statOf(ROW_IDS[i]);
        int bonus = bonusOf(*_setup, stat);
        _bars[i]->setDisplay(basicOf(*_setup, stat), bonus);
        bool full = bonus >= PlayerSetup::MAX_BONUS;
        _buy[i]->setVisible(!full);
        if (_full[i]) {
            _full[i]->setVisible(full);
        }
    }
}

// Closes an earlier prompt before anything else, even when the stat turns out to be maxed and no
// new one opens.
void PlayerStatDisplay::buyUpgradeResult(const std::string& buttonID, const platform::Value&) {
    dismissPrompt();
    // An unmatched id leaves row 0, the strength row, which agrees with the fallback in statOf.
    std::size_t row = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        if (buttonID == ROW_IDS[i]) {
            row = i;
        }
    }
    auto stats = veske::Game::statsAs<GameStats>();
    // Without statistics the balance counts as 0, so the offer is still shown, as one the user
    // can't afford at any price above 0.
    int coins = stats ? stats->currency_Coin() : 0;
    Offer offer = upgradeOffer(_playerID, statOf(buttonID), coins);
    if (offer.maxed) {
        return;
    }
    const auto& button = _buy[row];
    // The anchor is centred over the button, half its height above its top: a 40 by 40 button at
    // (200, 100) gives (220, 80).
    platform::Point place{button->x() + button->width() / 2, button->y() - button->height() / 2};
    if (stage() != nullptr) {
        place = localToGlobal(place);
    } else {
        // Off the stage only this display's own offset can be added, since there is no full parent
        // chain to convert through.
        place = platform::Point{x() + place.x, y() + place.y};
    }
    // These values travel with the prompt; onAnswer reads "upgrade" back from them to know which
    // stat was offered.
    auto params = platform::Value::object(
        {{"price", offer.price}, {"upgrade", buttonID}, {"hasEnoughCash", offer.enough}});
    _prompt = veske::ConfirmationDialog::create<veske::PurchaseDialog>(
        place, offer.price, icon(COIN_ICON), icon(offer.enough ? FULL_ICON : PLUS_ICON), icon(CANCEL_ICON),
        true, params);
    _prompt->yesBtn()->setName("promptYes");
    _prompt->noBtn()->setName("promptNo");
    _answer = _prompt->onAnswerChosen_Sig.add(
        [this](bool yes, const platform::Value& answerParams) { onAnswer(yes, answerParams); });
    if (auto* st = stage()) {
        keepOnStage(*_prompt, st->stageWidth());
    }
    // A set showPrompt replaces the active screen as the prompt's host.
    if (showPrompt) {
        showPrompt(_prompt);
    } else if (auto manager = veske::Game::screenManager(); manager && manager->activeScreen()) {
        manager->activeScreen()->addChild(_prompt);
    }
}

void PlayerStatDisplay::dismissPrompt() {
    if (!_prompt) {
        return;
    }
    // _prompt is emptied before the removal calls, so a nested call to this method returns at
    // once. Disconnecting before dispose keeps onAnswer from running, so closing a prompt this way
    // buys nothing.
    auto prompt = std::move(_prompt);
    _answer.disconnect();
    prompt->removeFromParent();
    prompt->dispose();
}

void PlayerStatDisplay::onAnswer(bool yes, const platform::Value& params) {
    // Connection and pointer are dropped for a No as well, so the next release of a buy button
    // starts with no prompt held.
    _answer.disconnect();
    _prompt.reset();
    if (!yes) {
        return;
    }
    auto stats = veske::Game::statsAs<GameStats>();
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    if (!stats || !user) {
        return;
    }
    // The balance may have changed while the prompt was open: the model checks it again.
    std::string upgrade = params.get("upgrade").isString() ? params.get("upgrade").asString() : STRENGTH;
    if (user->buyStatUpgrade(_playerID, statOf(upgrade), *stats) != UserData::Purchase::Done) {
        return;
    }
    // The sound is optional: without an engine or a loaded sound the purchase stands and the panel
    // is still redrawn.
    if (auto* engine = veske::VeskEngine::instance()) {
        if (auto sound = engine->soundManager()->getSound(UPGRADE_SOUND)) {
            sound->play();
        }
    }
    redraw();
}

} // namespace rinkmash
