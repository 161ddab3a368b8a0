/*
 * Builds the two-player set-up screen and carries a pair of picks from saved data to the match
 * request. The constructor places the widgets and leaves the screen inactive and hidden;
 * createLevel() then puts the saved characters on a rink level, and onStateReady() fills the stat
 * panels from the figures standing there. The arrows step the level first and refresh the panels
 * afterwards, since the figures, not fields here, hold the current picks. Play opens a fee prompt,
 * and its yes checks the balance, saves the picks, takes the coins and asks for the screen change.
 */
#include "game/screen/MultiplayerScreen.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/screen/pick/PickDigits.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/app/Input.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/CashDisplay.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <exception>

namespace rinkmash {

namespace {
constexpr double MARGIN = 10;

std::shared_ptr<GameStats> gameStats() {
    return veske::Game::statsAs<GameStats>();
}

// The cast gives null when there is no user data or it is of another class, so callers here test
// the result and carry on without saved choices.
std::shared_ptr<UserData> userData() {
    return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
}

veske::ButtonPtr counter(const char* icon, platform::Signal<int, int>& signal, int value) {
    if (!PickDigits::available()) {
        // No digit art in the package: an empty counter that still opens the shop.
        return veske::Button::create(nullptr, nullptr, nullptr, nullptr, "", ShopRequest::PURCHASE_WND);
    }
    auto display = std::make_shared<veske::CashDisplay>(icon, signal, value, false,
                                                        veske::CashDisplay::PLUS_PLATE_NUMBERS_OFFSET);
    display->setBackground(veske::AAssets::getTexture("podklad_coins"));
    display->setNumber(value);
    auto button = veske::Button::create(nullptr, nullptr, nullptr, display, "", ShopRequest::PURCHASE_WND);
    button->setOverStateEnabled(false);
    return button;
}

// A small button with a callback; a package without the art still gets something to touch.
veske::ButtonPtr smallButton(platform::DisplayObjectPtr icon, const std::string& name,
                             veske::Button::Callback onRelease) {
    auto small = veske::AAssets::getTexture(ButtonFactory::SMALL_CLASSIC_BG);
    // The quad stands in only when both the background and the icon are missing; with either of
    // them present the button already has something to show.
    if (!small && !icon) {
        icon = std::make_shared<platform::Quad>(60, 60, 0x2E9E4F);
    }
    auto button = veske::Button::create(small, small, small, icon, "", ButtonFactory::DEFAULT_ID);
    button->setUpReleaseEventDispatch("");
    button->setName(name);
    button->setReleaseCallback(std::move(onRelease));
    ButtonFactory::applyGameLook(*button);
    return button;
}
} // namespace

MultiplayerScreen::MultiplayerScreen() {
    screenID = MULTIPLAYER_SCREEN;
    // Without an engine or a stage, _w and _h keep their 1280 by 720 defaults, and the rest of the
    // constructor lays out against those.
    if (auto* engine = veske::VeskEngine::instance(); engine && engine->stage()) {
        _w = engine->stage()->stageWidth();
        _h = engine->stage()->stageHeight();
    }
    // On a stage 720 high both spots have y = 720 - 130 = 590. The arrows and the stat panels are
    // placed from these points, so they are set before any of them.
    _player1Position = {MultiplayerPlayerPickLevel::player1X(_w), _h - SPOT_ABOVE_BOTTOM};
    _player2Position = {MultiplayerPlayerPickLevel::player2X(_w), _h - SPOT_ABOVE_BOTTOM};

    auto stats = gameStats();
    // Static, because the counters are handed a reference to it and live on after the constructor
    // returns. It stands in when there are no statistics, and the counters then start at 0.
    static platform::Signal<int, int> noSignal;
    _cash1display = counter("ico_coin", stats ? stats->onCurrencyCoinChange_Sig : noSignal,
                            stats ? stats->currency_Coin() : 0);
    _cash1display->setName("coinCounter");
    _cash1display->setPosition(MARGIN, MARGIN);
    _cash2display = counter("ico_diamant", stats ? stats->onCurrencyDiamondChange_Sig : noSignal,
                            stats ? stats->currency_Diamond() : 0);
    _cash2display->setName("diamondCounter");
    // Follows the coin counter's width: one 150 wide puts the diamonds at 10 + 150 + 10 = 170.
    // This is worked out once, so a later change of width does not move them.
    _cash2display->setPosition(_cash1display->x() + _cash1display->width() + MARGIN, MARGIN);
    addChild(_cash1display);
    addChild(_cash2display);

    auto small = veske::AAssets::getTexture(ButtonFactory::SMALL_CLASSIC_BG);
    _soundsBtn = veske::Button::create<veske::SoundButton3S>(small, small, small);
    _soundsBtn->setUpIcons(WindowParts::image(ButtonFactory::SOUND_ICONS[0]),
                           WindowParts::image(ButtonFactory::SOUND_ICONS[1]),
                           WindowParts::image(ButtonFactory::SOUND_ICONS[2]));
    _soundsBtn->setName("sound");
    ButtonFactory::applyGameLook(*_soundsBtn);
    _soundsBtn->setPosition(_w - _soundsBtn->width() - MARGIN, MARGIN);
    addChild(_soundsBtn);

    _nextBtn = smallButton(WindowParts::image("btn_ico_play"), "next",
                           [this](const std::string&, const platform::Value&) { onNextBtnClicked(); });
    _nextBtn->setPosition(_w - _nextBtn->width() - MARGIN, _h - _nextBtn->height() - MARGIN);
    _backBtn = smallButton(WindowParts::image("btn_ico_mainmenu"), "back",
                           [this](const std::string&, const platform::Value&) {
                               changeTo(platform::Value::object(
                                   {{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}}));
                           });
    _backBtn->setPosition(MARGIN, _h - _backBtn->height() - MARGIN);

    // Takes the step method as a member pointer, so the four arrows share one placement rule: the
    // near edge lies ARROW_OFFSET_X from the figure. For a figure at x 400 and a button 60 wide,
    // the plain arrow starts at 400 - 40 - 60 = 300 and the mirrored one at 440.
    auto arrow = [this](bool mirrored, const std::string& name, void (MultiplayerScreen::*step)(),
                        platform::Point around) {
        auto icon =
            mirrored ? WindowParts::mirroredImage("btn_ico_back") : WindowParts::image("btn_ico_back");
        auto button = smallButton(
            icon, name, [this, step](const std::string&, const platform::Value&) { (this->*step)(); });
        // Beside the figure, level with the middle of its body, which stands on the rink's row.
        const double x = mirrored ? around.x + ARROW_OFFSET_X : around.x - ARROW_OFFSET_X - button->width();
        button->setPosition(x, _h - MultiplayerPlayerPickLevel::ROW_ABOVE_BOTTOM - button->height() / 2);
        return button;
    };
    _prevP1Btn = arrow(false, "prevP1", &MultiplayerScreen::player1Prev, _player1Position);
    _nextP1Btn = arrow(true, "nextP1", &MultiplayerScreen::player1Next, _player1Position);
    _prevP2Btn = arrow(false, "prevP2", &MultiplayerScreen::player2Prev, _player2Position);
    _nextP2Btn = arrow(true, "nextP2", &MultiplayerScreen::player2Next, _player2Position);

    auto flagBg = veske::AAssets::getTexture("btn_flag_bg1");
    // The id names the control set. It also serves as the button's name, and chooseControls()
    // passes the id it receives on to the controls window, so each button opens the choice for its
    // own set.
    auto layoutButton = [&](const char* id) {
        auto button = veske::Button::create<LayoutButton>(flagBg, flagBg, flagBg, nullptr, "", id);
        button->setUpReleaseEventDispatch("");
        button->setName(id);
        button->setReleaseCallback([this](const std::string& buttonID, const platform::Value& params) {
            chooseControls(buttonID, params);
        });
        ButtonFactory::applyGameLook(*button);
        return button;
    };
    _leftControls = layoutButton(ControlsWindow::MULTI_PLAYER_CONTROLS_1);
    _rightControls = layoutButton(ControlsWindow::MULTI_PLAYER_CONTROLS_2);
    // Layout repair: anything but a layout id (a fresh store holds "default") becomes layout 3.
    if (auto user = userData()) {
        for (int set : {1, 2}) {
            if (const std::string saved = user->getMPControls(set); !ControlsWindow::isLayout(saved)) {
                // The default of a fresh store is expected and replaced quietly; another unknown
                // id is reported before it is overwritten. LAYOUTS counts from zero, so index 2 is
                // layout 3.
                if (saved != UserData::defaultControlsMP1) {
                    user->reportDamagedLayout(saved);
                }
                user->setMPControls(ControlsWindow::LAYOUTS[2], set);
            }
        }
    }
    // Has to follow the repair above, or the buttons would be given ids that are not layouts.
    updateLayoutButtons();
    // Each layout button stands on the side of the player it drives: set 1 drives player 2.
    _leftControls->setPosition(_w - _leftControls->width() - MARGIN,
                               _nextBtn->y() - _leftControls->height() - MARGIN);
    _rightControls->setPosition(MARGIN, _backBtn->y() - _rightControls->height() - MARGIN);

    _p1stats = std::make_shared<PlayerStatDisplay>();
    _p1stats->setName("p1stats");
    // The panel does not parent its own prompt: the screen adds it as a child, and
    // dismissPrompts() later asks the panel to close it.
    _p1stats->showPrompt = [this](const platform::DisplayObjectPtr& prompt) { addChild(prompt); };
    _p2stats = std::make_shared<PlayerStatDisplay>();
    _p2stats->setName("p2stats");
    _p2stats->showPrompt = [this](const platform::DisplayObjectPtr& prompt) { addChild(prompt); };
    addChild(_p1stats);
    addChild(_p2stats);

    // The layout buttons are converted to ButtonPtr because a braced list in a range-for needs one
    // element type.
    for (const auto& button : {_nextBtn, _backBtn, _prevP1Btn, _nextP1Btn, _prevP2Btn, _nextP2Btn,
                               veske::ButtonPtr(_leftControls), veske::ButtonPtr(_rightControls)}) {
        addChild(button);
        registerActiveObject(button);
    }
    // The sound button became a child further up, so here it only needs registering.
    registerActiveObject(_soundsBtn);
    // Called inside a constructor, this runs this class's own override even for a derived object.
    // It relies on the stat panels being built already and copes with _prompt still being null.
    deactivateScreen();
    hideScreen();
}

// The DEFAULT id counts as no pick. It is ruled out before the roster lookup, so it leads to the
// search for an unlocked character even if the roster has an entry under that id.
std::string MultiplayerScreen::rosterPick(const std::string& saved) {
    if (saved != PlayerPresets::DEFAULT && PlayerPresets::getPlayer(saved)) {
        return saved;
    }
    return PlayerPresets::getNextUnlockedPlayer(PlayerPresets::DEFAULT);
}

// Works from the two ids alone and reads no screen state; it neither takes the fee nor changes the
// screen. The settings are dereferenced directly, so the multiplayer level has to have an entry.
platform::Value MultiplayerScreen::matchParams(const std::string& player1ID, const std::string& player2ID) {
    const auto settings =
        LevelSettings::getLevelSettings(LevelSettings::MULTIPLAYER_LEVEL, LevelSettings::CONTROLS_WASD);
    return LevelRequest::toParams(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, *settings, player1ID,
                                  player2ID);
}

// The saved layouts may have changed since the constructor read them, so the buttons are refreshed
// on every activation before the base class takes over.
platform::Signal<>* MultiplayerScreen::activateScreen(const platform::Value& params) {
    updateLayoutButtons();
    return veske::ALevelScreen::activateScreen(params);
}

// The base call is made for its effects and its result is dropped; the pick level built here is
// returned instead. Without user data both ids stay at DEFAULT_PRESET and go through rosterPick()
// just like saved ones.
veske::ALevelPtr MultiplayerScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    std::string p1 = LevelRequest::DEFAULT_PRESET;
    std::string p2 = LevelRequest::DEFAULT_PRESET;
    if (auto user = userData()) {
        p1 = user->getSavedMultiplayerP1ID();
        p2 = user->getSavedMultiplayerP2ID();
    }
    return std::make_shared<MultiplayerPlayerPickLevel>(this, 1, rosterPick(p1), rosterPick(p2));
}

// Gives null when there is no level or it is of another class. The screen's current level owns the
// object, so fetch the pointer anew for each use instead of keeping it.
MultiplayerPlayerPickLevel* MultiplayerScreen::pickLevel() const {
    return dynamic_cast<MultiplayerPlayerPickLevel*>(currentLevel().get());
}

void MultiplayerScreen::onStateReady() {
    updateStats();
    veske::ALevelScreen::onStateReady();
}

// Reads the ids back from the figures, so it has to run after a step, not before. With no level or
// a missing figure the panels keep what they show.
void MultiplayerScreen::updateStats() {
    auto* level = pickLevel();
    if (!level || !level->player1() || !level->player2()) {
        return;
    }
    const std::string p1 = level->player1()->playerID();
    const std::string p2 = level->player2()->playerID();
    _p1stats->updateStats(p1, CountryPresets::getPlayersCountryID(p1));
    _p2stats->updateStats(p2, CountryPresets::getPlayersCountryID(p2));
    // Above each character, shifted outwards.
    _p1stats->setPosition(_player1Position.x - _p1stats->width() / 2 - STATS_SHIFT_X, 90);
    // A panel 200 wide over a figure at x 900 goes to 900 - 100 + 20 = 820; the first panel
    // subtracts the shift instead. The widths are read after the panels are updated, so a change
    // in their content is counted.
    _p2stats->setPosition(_player2Position.x - _p2stats->width() / 2 + STATS_SHIFT_X, 90);
}

// Set 1 goes to the left button and set 2 to the right one. Without user data both keep the layout
// they show.
void MultiplayerScreen::updateLayoutButtons() {
    if (auto user = userData()) {
        _leftControls->setLayout(user->getMPControls(1));
        _rightControls->setLayout(user->getMPControls(2));
    }
}

// The level steps first because updateStats() reads the new id from its figure. Without a pick
// level the press does nothing; the three methods below follow the same order.
void MultiplayerScreen::player1Next() {
    if (auto* level = pickLevel()) {
        level->player1Next();
        updateStats();
    }
}
void MultiplayerScreen::player1Prev() {
    if (auto* level = pickLevel()) {
        level->player1Prev();
        updateStats();
    }
}
void MultiplayerScreen::player2Next() {
    if (auto* level = pickLevel()) {
        level->player2Next();
        updateStats();
    }
}
void MultiplayerScreen::player2Prev() {
    if (auto* level = pickLevel()) {
        level->player2Prev();
        updateStats();
    }
}

// Calls this screen's own doGameAction() directly, with the pressed button's id under CONTROLS_KEY
// telling the window which set to edit.
void MultiplayerScreen::chooseControls(const std::string& buttonID, const platform::Value&) {
    doGameAction(ControlsWindow::SHOW_CONTROLS,
                 platform::Value::object({{ControlsWindow::CONTROLS_KEY, buttonID}}));
}

void MultiplayerScreen::changeTo(const platform::Value& params) {
    processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true, params);
}

// Closing an earlier prompt first means repeated presses leave one open. The prompt appears
// whether or not the coins suffice: with 250 coins its yes shows the okay icon, with 249 the plus
// icon, and that yes then leads to the shop.
void MultiplayerScreen::onNextBtnClicked() {
    dismissPrompt();
    auto stats = gameStats();
    const bool enough = stats && stats->currency_Coin() >= ENTRY_FEE;
    _feeEnough = enough;
    // Centred on Play and half a button above its top edge: for a button 60 high at y 650 the
    // point lies at 650 - 30 = 620.
    const platform::Point at{_nextBtn->x() + _nextBtn->width() / 2, _nextBtn->y() - _nextBtn->height() / 2};
    _prompt = veske::ConfirmationDialog::create<veske::PurchaseDialog>(
        at, ENTRY_FEE, WindowParts::image("ico_coin"),
        WindowParts::image(enough ? "btn_ico_okay" : "btn_ico_plus"), WindowParts::image("btn_ico_cancel"),
        true, platform::Value::object({{HAS_ENOUGH_CASH, enough}}));
    _prompt->yesBtn()->setName("promptYes");
    _prompt->noBtn()->setName("promptNo");
    _promptAnswer = _prompt->onAnswerChosen_Sig.add(
        [this](bool yes, const platform::Value& p) { onConfirmationWindowAnswer(yes, p); });
    PlayerStatDisplay::keepOnStage(*_prompt, _w);
    addChild(_prompt);
}

// The prompt is moved out of the member first, so a nested call finds nothing left to close. The
// answer is disconnected before the dialog goes, so closing it this way can neither take the fee
// nor open the shop.
void MultiplayerScreen::dismissPrompt() {
    if (_prompt) {
        auto prompt = std::move(_prompt);
        _promptAnswer.disconnect();
        prompt->removeFromParent();
        prompt->dispose();
    }
}

// Nothing is saved or charged until the checks have passed: first the answer, then the balance,
// then the figures. The connection and the reference go first, so a screen change started from
// here finds no prompt to dismiss.
void MultiplayerScreen::onConfirmationWindowAnswer(bool answer, const platform::Value& params) {
    _promptAnswer.disconnect();
    _prompt.reset();
    if (!answer) {
        return;
    }
    auto stats = gameStats();
    // The balance is checked again: it may have changed while the prompt was open.
    const bool enough = params.get(HAS_ENOUGH_CASH).isBool() && params.get(HAS_ENOUGH_CASH).asBool() &&
                        stats && stats->currency_Coin() >= ENTRY_FEE;
    // Both the flag from opening time and the present balance have to hold. A prompt opened with
    // 200 coins leads to the shop even if the player has 300 by now, and Play must then be pressed
    // again.
    if (!enough) {
        processGameEvent(ShopRequest::PURCHASE_WND, true, platform::Value::object());
        return;
    }
    auto* level = pickLevel();
    if (!level || !level->player1() || !level->player2()) {
        return;
    }
    const std::string p1 = level->player1()->playerID();
    const std::string p2 = level->player2()->playerID();
    // Without user data the picks are not remembered, but the match still starts.
    if (auto user = userData()) {
        user->saveMultiplayerPlayerIDs(p1, p2);
    }
    // The statistics cannot be null here, because enough is true only when they exist. The fee is
    // taken before the screen change is requested.
    stats->setCurrency_Coin(stats->currency_Coin() - ENTRY_FEE);
    changeTo(matchParams(p1, p2));
}

// Shop and controls requests end here with true; everything else goes on to the base class. Both
// close the open window before opening their own, so one does not stack on the other.
bool MultiplayerScreen::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == ShopRequest::PURCHASE_WND) {
        closeExternalWindow();
        if (auto window = ShopRequest::newShopWindow(params)) {
            openExternalWindow(window);
        }
        // The request counts as handled even when no shop window could be made.
        return true;
    }
    if (gameEvent == ControlsWindow::SHOW_CONTROLS) {
        closeExternalWindow();
        openExternalWindow(std::make_shared<ControlsWindow>(
            params.get(ControlsWindow::CONTROLS_KEY).asString(), BARRIER_ALPHA));
        return true;
    }
    // This event is only observed: while the controls window is still the open one, the layout
    // buttons pick up what was saved in it, and the base class then handles the closing.
    if (gameEvent == veske::GameEvent::CLOSE_WINDOW) {
        if (std::dynamic_pointer_cast<ControlsWindow>(openedExtWindow())) {
            updateLayoutButtons();
        }
    }
    return veske::ALevelScreen::doGameAction(gameEvent, params);
}

// Back, Menu, Search and Home all lead to the main menu, with the default action prevented and
// false returned. Other keys are left alone and return true.
bool MultiplayerScreen::onMobileKeyPressed(const platform::KeyInput& key) {
    using namespace platform::KeyCode;
    if (key.keyCode != BACK && key.keyCode != MENU && key.keyCode != SEARCH && key.keyCode != HOME) {
        return true;
    }
    key.defaultPrevented = true;
    changeTo(
        platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}}));
    return false;
}

void MultiplayerScreen::dismissPrompts() {
    dismissPrompt();
    for (const auto& stats : {_p1stats, _p2stats}) {
        if (stats) {
            stats->dismissPrompt();
        }
    }
}

void MultiplayerScreen::onMobileDeactivate() {
    dismissPrompts();
    veske::ALevelScreen::onMobileDeactivate();
}

void MultiplayerScreen::deactivateScreen() {
    // A prompt left open would outlive the visit with the balance of an earlier moment.
    dismissPrompts();
    // A failure to hide the banner must not keep the base class from deactivating the screen
    // below.
    try {
        AdMobUtils::hideBanner();
    } catch (const std::exception&) {
        // No banner to hide.
    }
    veske::ALevelScreen::deactivateScreen();
}

} // namespace rinkmash
