/*
 * Runs the cup set-up as a state machine: trophy room, group choice, and team and character
 * choice, joined by animation states. changeState() is the gate: an animation state disables Back
 * and Next and starts the tweens, and a completion callback moves on to the resting state that
 * enables them again. The selection itself lives in Cup, which setGroup(), setTeam() and
 * setPlayer() fill from the outside in. Tweens, delayed calls and the pick level share one clock.
 * A locked character opens a price prompt, and leaving that unanswered puts the team's default
 * character back.
 */
#include "game/screen/PlayerPickScreen.hpp"

#include "game/gameSetup/countries/Country.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/players/Player.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/level/PlayerPickLevel.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/pick/PickDigits.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/ChangeTeamConfirmWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "game/window/WindowParts.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/sound/Sound.hpp"
#include "platform/sound/SoundManager.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <algorithm>

namespace rinkmash {

namespace {
constexpr double MARGIN = 10;
// How far the counters and the stat panel travel vertically. Entries start this far above the
// resting place and exits move by the same amount, so the two have to share the value.
constexpr double COUNTER_SLIDE = 100;

std::shared_ptr<GameStats> gameStats() {
    return veske::Game::statsAs<GameStats>();
}

std::shared_ptr<veske::Button> counter(const char* icon, platform::Signal<int, int>& signal, int value) {
    if (!PickDigits::available()) {
        // No digit art in the package: an empty counter that still opens the shop.
        auto empty = veske::Button::create(nullptr, nullptr, nullptr, nullptr, "", ShopRequest::PURCHASE_WND);
        return empty;
    }
    auto display = std::make_shared<veske::CashDisplay>(icon, signal, value, false,
                                                        veske::CashDisplay::PLUS_PLATE_NUMBERS_OFFSET);
    display->setBackground(veske::AAssets::getTexture("podklad_coins"));
    display->setNumber(value);
    auto button = veske::Button::create(nullptr, nullptr, nullptr, display, "", ShopRequest::PURCHASE_WND);
    ButtonFactory::applyGameLook(*button);
    return button;
}

platform::DisplayObjectPtr iconImage(const std::string& name) {
    return WindowParts::image(name);
}
} // namespace

// A diamond price above zero decides the currency by itself, and the coin price is then not looked
// at. A character priced at 30 diamonds and 500 coins is offered for 30 diamonds: 30 in hand are
// enough, 29 are not, whatever the coins.
PlayerPickScreen::UnlockOffer PlayerPickScreen::unlockOffer(const Player& player, int coins, int diamonds) {
    UnlockOffer offer;
    if (player.diamondPrice() > 0) {
        offer.price = player.diamondPrice();
        offer.currency = veske::PurchaseDialog::DIAMONDS;
        offer.enough = diamonds >= offer.price;
    } else {
        offer.price = player.coinPrice();
        offer.currency = veske::PurchaseDialog::COINS;
        offer.enough = coins >= offer.price;
    }
    return offer;
}

PlayerPickScreen::PlayerPickScreen(std::shared_ptr<platform::Juggler> clock) : _clock(std::move(clock)) {
    screenID = ID;
    // Without a clock from the caller the screen makes its own and advances it on each application
    // frame. A clock passed in is not advanced here, so its owner has to do that or no transition
    // will finish.
    if (!_clock) {
        _clock = std::make_shared<platform::Juggler>();
        if (auto* app = platform::App::current()) {
            _frame = app->onFrame.add([this](double dt) { _clock->advanceTime(dt); });
        }
    }
    _w = 1280;
    _h = 720;
    if (auto* engine = veske::VeskEngine::instance(); engine && engine->stage()) {
        _w = engine->stage()->stageWidth();
        _h = engine->stage()->stageHeight();
    }
    // The trophy room and both pickers are handed this raw pointer, so _clock has to go on holding
    // the same juggler while they are in use.
    platform::Juggler* j = _clock.get();

    trophyRoom = std::make_shared<TrophyRoom>(j);
    addChild(trophyRoom);
    _groupPicker = std::make_shared<GroupPicker>(
        [this](const std::string& g, const std::string& t) { groupSelected(g, t); }, j);
    addChild(_groupPicker);
    // GROUP_A is just the starting content; showGroup() puts in the chosen group before the team
    // page needs it.
    _teamPicker = std::make_shared<TeamPicker>(
        [this](const std::string& t, const platform::Value& p) { teamSelected(t, p); }, GroupPresets::GROUP_A,
        j);
    addChild(_teamPicker);

    auto stats = gameStats();
    // Static, because the counters are handed a reference to it that has to stay valid after the
    // constructor ends.
    static platform::Signal<int, int> noSignal;
    _coins = counter("ico_coin", stats ? stats->onCurrencyCoinChange_Sig : noSignal,
                     stats ? stats->currency_Coin() : 0);
    _coins->setName("coinCounter");
    _diamonds = counter("ico_diamant", stats ? stats->onCurrencyDiamondChange_Sig : noSignal,
                        stats ? stats->currency_Diamond() : 0);
    _diamonds->setName("diamondCounter");
    addChild(_coins);
    addChild(_diamonds);

    _stats = std::make_shared<PlayerStatDisplay>();
    _stats->showPrompt = [this](const platform::DisplayObjectPtr& prompt) { addChild(prompt); };
    addChild(_stats);

    auto small = veske::AAssets::getTexture(ButtonFactory::SMALL_CLASSIC_BG);
    _sound = veske::Button::create<veske::SoundButton3S>(small, small, small);
    _sound->setUpIcons(iconImage(ButtonFactory::SOUND_ICONS[0]), iconImage(ButtonFactory::SOUND_ICONS[1]),
                       iconImage(ButtonFactory::SOUND_ICONS[2]));
    ButtonFactory::applyGameLook(*_sound);
    _sound->setPosition(_w - _sound->width() - MARGIN, MARGIN);
    addChild(_sound);

    // Cancel and groups are the trophy room's icons; setIcons() swaps them as the pages change.
    _back = ButtonFactory::classicSmallButton("btn_ico_cancel");
    _back->setName("back");
    _back->setReleaseCallback([this](const std::string&, const platform::Value&) { back(); });
    addChild(_back);
    _next = ButtonFactory::classicSmallButton("btn_ico_groups");
    _next->setName("next");
    _next->setReleaseCallback([this](const std::string&, const platform::Value&) { next(); });
    addChild(_next);

    // A package without the button art still gets buttons that can be touched.
    for (const auto& button : {veske::ButtonPtr(_back), veske::ButtonPtr(_next)}) {
        if (!button->upState() && !button->icon()) {
            button->setIcon(std::make_shared<platform::Quad>(80, 80, 0x2E9E4F));
        }
    }
    registerActiveObject(_sound);
    registerActiveObject(_back);
    registerActiveObject(_next);

    // The trophy room's panels leave room for the counters at the top right.
    trophyRoom->fitWidth(_coins->x() > 0
                             ? _coins->x()
                             : _sound->x() - std::max(_coins->width(), _diamonds->width()) - 2 * MARGIN);
    // Sets resting places and then hides the page content. Which page appears is decided later, in
    // onStateReady().
    layoutCommon();
    trophyRoom->setToHiddenPosition();
    _groupPicker->setVisible(false);
    _teamPicker->setVisible(false);
    _stats->setVisible(false);
    deactivateScreen();
    hideScreen();
}

// The frame callback captures this, so it is cut before the members it uses are destroyed.
PlayerPickScreen::~PlayerPickScreen() {
    _frame.disconnect();
}

// Brings Back and Next to their resting place at full alpha, which also undoes whatever an
// interrupted tween left halfway. On a stage 720 high a button 80 high rests at 720 - 80 - 10 =
// 630.
void PlayerPickScreen::layoutCommon() {
    _back->setPosition(MARGIN, _h - _back->height() - MARGIN);
    _back->setAlpha(1);
    _back->setVisible(true);
    _next->setPosition(_w - _next->width() - MARGIN, _h - _next->height() - MARGIN);
    _next->setAlpha(1);
    _next->setVisible(true);
    // The casts keep the picker on whole pixels: on a stage 1280 wide a picker 705 wide gives 575
    // / 2 = 287.5, which becomes 287.
    _groupPicker->setPosition(static_cast<int>((_w - _groupPicker->width()) / 2),
                              static_cast<int>((_h - _groupPicker->height()) / 2));
    _stats->setPosition(_w - _stats->width() - MARGIN, 90);
}

// Both counters take the x that fits the wider one, so their left edges line up beside the sound
// button. With offset 0 the coins stand at y 10 and, if they are 50 high, the diamonds at 10 + 50
// + 5 = 65; with -100 they wait at -90 and -35 for their entry slide.
void PlayerPickScreen::placeCountersStacked(double offsetY) {
    double x = _sound->x() - std::max(_coins->width(), _diamonds->width()) - MARGIN;
    _coins->setPosition(x, MARGIN + offsetY);
    _diamonds->setPosition(x, MARGIN + _coins->height() + 5 + offsetY);
}

// The row starts at the team picker's right edge, so the picker needs its position and width
// before this is called.
void PlayerPickScreen::placeCountersInRow(double offsetY) {
    double x = _teamPicker->x() + _teamPicker->width() + MARGIN;
    _coins->setPosition(x, MARGIN + offsetY);
    _diamonds->setPosition(x + _coins->width() + MARGIN, MARGIN + offsetY);
}

veske::ALevelPtr PlayerPickScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    auto level = std::make_shared<PlayerPickLevel>(this, SEGMENTS);
    level->setClock(_clock.get());
    // A click first stops the row from reporting more of them, so a second one cannot cut into the
    // transition the first one starts. Reaching PICK_TEAM or PICK_PLAYER switches the reports on
    // again.
    _playerReport = level->onPlayerClicked_Sig.add([this](VeskPlayerSelectPtr p) {
        if (auto* row = pickLevel()) {
            row->setClickListening(false);
        }
        playerSelected(p);
    });
    _pickLevel = level;
    return level;
}

// An explicit SHOW parameter is looked at before the cup's own state. SHOW_PLAYER still needs a
// current group and otherwise falls back to the trophy room, while another SHOW value opens the
// trophy room even when a cup is set up. The page is in place before the base class goes on.
void PlayerPickScreen::onStateReady() {
    const auto& params = activationParams;
    if (params.isObject() && params.has(SHOW)) {
        if (params.get(SHOW).asString() == SHOW_PLAYER && Cup::currentGroup()) {
            initializeToTeamState();
        } else {
            initializeToTrophyState();
        }
    } else if (Cup::cupState() == Cup::NONE_STATE || !Cup::currentGroup()) {
        // A cup record without a group of ours (a character id the roster no longer has) opens on
        // the trophy room, from where a new group can be chosen.
        initializeToTrophyState();
    } else {
        initializeToTeamState();
    }
    veske::ALevelScreen::onStateReady();
}

void PlayerPickScreen::setIcons(const char* backIcon, const char* nextIcon) {
    // Without the icon art the buttons keep what they show.
    if (auto icon = iconImage(backIcon)) {
        _back->setIcon(icon);
    }
    if (auto icon = iconImage(nextIcon)) {
        _next->setIcon(icon);
    }
}

void PlayerPickScreen::armPlayerReport() {
    if (auto* row = pickLevel()) {
        row->setClickListening(true);
    }
}

// Runs done once, when the camera arrives. An earlier listener is dropped first, so a move that
// replaces another does not also trigger the old callback. Without a row done runs at once;
// otherwise the screen would stay in its animation state with the buttons disabled.
void PlayerPickScreen::moveCamera(int segment, double delay, std::function<void()> done) {
    _cameraDone.disconnect();
    auto* row = pickLevel();
    if (!row) {
        if (done) {
            done();
        }
        return;
    }
    if (done) {
        // Connected before the animation starts, so a completion reported at once is not missed.
        // The listener drops itself before calling done, so a camera move begun by done keeps its
        // own new connection.
        _cameraDone = row->onAnimationComplete_Sig.add([this, done] {
            _cameraDone.disconnect();
            done();
        });
    }
    row->animateToSegment(segment, STEP, delay);
}

// Puts the trophy page up with no animation. Prompts are closed and the clock is purged first,
// because tweens or delayed calls left from before would go on moving what is placed here.
void PlayerPickScreen::initializeToTrophyState() {
    dismissPrompts();
    _clock->purge();
    layoutCommon();
    setIcons("btn_ico_cancel", "btn_ico_groups");
    _coins->setVisible(true);
    _coins->setAlpha(1);
    _diamonds->setVisible(true);
    _diamonds->setAlpha(1);
    placeCountersStacked(0);
    _groupPicker->setVisible(false);
    _groupPicker->setBtnsEnabled(false);
    _groupPicker->setBtns2PreAnimInState();
    _teamPicker->setVisible(false);
    _teamPicker->setBtnsEnabled(false);
    _teamPicker->setBtns2PreAnimInState();
    _stats->setVisible(false);
    _stats->setAlpha(0);
    // Parks the panel at 90 - 100 = -10, the height from which teamEntry() slides it down.
    _stats->setY(90 - COUNTER_SLIDE);
    // The row is filled already on the trophy page, because next() can later go from the group
    // page to the team page without calling showPlayers() again.
    if (Cup::currentGroup()) {
        if (auto* row = pickLevel()) {
            row->showPlayers(Cup::currentGroupID());
        }
        if (!Cup::currentPlayerID().empty()) {
            if (auto* row = pickLevel()) {
                row->selectPlayer(Cup::currentPlayerID());
            }
            _stats->updateStats(Cup::currentPlayerID(), Cup::currentTeamID());
            armPlayerReport();
        }
    }
    if (auto* row = pickLevel()) {
        row->jumpToSegment(0);
    }
    trophyRoom->setToShownPosition();
    trophyRoom->updateData();
    changeState(TROPHY_ROOM);
}

// The counterpart for the team page, also without animation: it purges the clock first, sets
// pickers, counters, panel and camera to their final places, and enters PICK_TEAM last so that
// buttons and clicks come alive on a finished page.
void PlayerPickScreen::initializeToTeamState() {
    dismissPrompts();
    _clock->purge();
    layoutCommon();
    setIcons("btn_ico_groups", "btn_ico_play2");
    _groupPicker->setVisible(false);
    _groupPicker->setBtnsEnabled(false);
    _groupPicker->setBtns2PreAnimInState();
    _teamPicker->setBtns2PostAnimInState();
    const auto& group = Cup::currentGroup();
    if (group && !Cup::currentTeamID().empty()) {
        _teamPicker->showGroup(group->name(), group->indexOf(Cup::currentTeamID()));
    }
    _coins->setVisible(true);
    _coins->setAlpha(1);
    _diamonds->setVisible(true);
    _diamonds->setAlpha(1);
    // Comes after the picker has been given its group and end state, because the row of counters
    // is measured from the picker's right edge.
    placeCountersInRow(0);
    _stats->setVisible(true);
    _stats->setAlpha(1);
    _stats->setY(90);
    if (group) {
        if (auto* row = pickLevel()) {
            row->showPlayers(Cup::currentGroupID());
        }
    }
    if (!Cup::currentPlayerID().empty()) {
        if (auto* row = pickLevel()) {
            row->selectPlayer(Cup::currentPlayerID());
        }
        _stats->updateStats(Cup::currentPlayerID(), Cup::currentTeamID());
        armPlayerReport();
    }
    if (auto* row = pickLevel()) {
        row->jumpToSegment(currentSegment());
    }
    trophyRoom->setToHiddenPosition();
    changeState(PICK_TEAM);
}

// Segment 0 is the view without a team, used for the trophy and group pages, so teams count from
// 1: the third team has index 2 and segment 3. No group, or a team the group does not know, gives
// -1 and so segment 0.
int PlayerPickScreen::currentSegment() const {
    const auto& group = Cup::currentGroup();
    int index = group ? group->indexOf(Cup::currentTeamID()) : -1;
    return index < 0 ? 0 : index + 1;
}

// Entries ease out and exits ease in. The target is an absolute y fixed at the time of the call,
// so a caller that wants a relative move reads the current y right then, even when the tween
// itself starts after a delay.
void PlayerPickScreen::slideY(const platform::DisplayObjectPtr& o, double to, double duration, double delay,
                              bool in, std::function<void()> done) {
    auto tween =
        _clock->tween(o, duration, in ? platform::Transitions::EASE_OUT : platform::Transitions::EASE_IN);
    tween->animate("y", to);
    tween->delay = delay;
    if (done) {
        tween->onComplete = std::move(done);
    }
}

void PlayerPickScreen::fade(const platform::DisplayObjectPtr& o, double to, double duration, double delay) {
    auto tween = _clock->tween(o, duration, platform::Transitions::EASE_OUT);
    tween->fadeTo(to);
    tween->delay = delay;
}

// The target y is the stage height, so the buttons' top edges end at the bottom edge and nothing
// of them stays visible.
void PlayerPickScreen::buttonsDown(double at) {
    slideY(_back, _h, STEP, at, false);
    slideY(_next, _h, STEP, at, false);
}

void PlayerPickScreen::groupButtonsUp(double at) {
    // The icons change when the buttons start back up, not at the time of the call, when the old
    // page is still leaving.
    _clock->delayedCall([this] { setIcons("btn_ico_stats", "btn_ico_player"); }, at);
    slideY(_back, _h - _back->height() - MARGIN, STEP, at, true);
    // From the group page Next leads straight to the team already chosen, so it is shown only when
    // a cup has been set up; next() tests the same state again.
    bool cupSetUp = Cup::cupState() != Cup::NONE_STATE;
    _next->setVisible(cupSetUp);
    if (cupSetUp) {
        _next->setY(_h);
        _next->setAlpha(0);
        slideY(_next, _h - _next->height() - MARGIN, STEP, at, true);
        fade(_next, 1, STEP, at);
    }
}

// The trophy room takes the delay itself, while everything else waits in one delayed call. Moving
// the counters or changing the icons sooner would disturb the page that is still on its way out.
void PlayerPickScreen::trophyEntry(double at, std::function<void()> done) {
    trophyRoom->animateIn(0.7, at, 0.2);
    _clock->delayedCall(
        [this, at, done] {
            (void)at;
            _coins->setVisible(true);
            _diamonds->setVisible(true);
            placeCountersStacked(-COUNTER_SLIDE);
            _coins->setAlpha(0);
            _diamonds->setAlpha(0);
            setIcons("btn_ico_cancel", "btn_ico_groups");
            // The counters were just placed one slide too high, so adding COUNTER_SLIDE brings
            // them home: the coins go from -90 to 10.
            slideY(_coins, _coins->y() + COUNTER_SLIDE, 0.6, 0, true);
            fade(_coins, 1, 0.6, 0);
            slideY(_diamonds, _diamonds->y() + COUNTER_SLIDE, 0.6, 0.2, true);
            fade(_diamonds, 1, 0.6, 0.2);
            slideY(_back, _h - _back->height() - MARGIN, 0.7, 0.05, true);
            // The caller's callback hangs on this slide, which ends 0.1 + 0.5 = 0.6 after the
            // entry begins; the diamonds are still moving until 0.2 + 0.6 = 0.8.
            slideY(_next, _h - _next->height() - MARGIN, 0.5, 0.1, true, done);
        },
        at);
    _next->setVisible(true);
    _next->setAlpha(1);
}

// Expects the counters at rest, since their targets are taken relative to the present y: the coins
// go from 10 to -90 while they fade out.
void PlayerPickScreen::trophyExit() {
    slideY(_back, _h, 0.5, 0, false);
    slideY(_next, _h, 0.5, 0.05, false);
    trophyRoom->animateOut(0.7, 0, 0.2);
    slideY(_diamonds, _diamonds->y() - COUNTER_SLIDE, 0.5, 0.15, false);
    fade(_diamonds, 0, 0.5, 0.15);
    slideY(_coins, _coins->y() - COUNTER_SLIDE, 0.5, 0.2, false);
    fade(_coins, 0, 0.5, 0.2);
}

// Everything waits for the delayed call because the counters change here from the stacked column
// to the row, and that jump has to happen after the old page has left. The new place is set with
// alpha 0 and then faded in. An empty done is allowed; the caller then needs another signal to end
// its transition.
void PlayerPickScreen::teamEntry(double at, std::function<void()> done) {
    _clock->delayedCall(
        [this, done] {
            _stats->setVisible(true);
            _next->setVisible(true);
            _next->setAlpha(1);
            setIcons("btn_ico_groups", "btn_ico_play2");
            _coins->setVisible(true);
            _diamonds->setVisible(true);
            placeCountersInRow(-COUNTER_SLIDE);
            _coins->setAlpha(0);
            _diamonds->setAlpha(0);
            slideY(_coins, _coins->y() + COUNTER_SLIDE, 0.5, 0, true);
            fade(_coins, 1, 0.5, 0);
            slideY(_diamonds, _diamonds->y() + COUNTER_SLIDE, 0.5, 0.2, true);
            fade(_diamonds, 1, 0.5, 0.2);
            slideY(_back, _h - _back->height() - MARGIN, 0.5, 0, true);
            slideY(_next, _h - _next->height() - MARGIN, 0.5, 0.2, true);
            _stats->setY(90 - COUNTER_SLIDE);
            _stats->setAlpha(0);
            fade(_stats, 1, 0.5, 0.2);
            slideY(_stats, 90, 0.5, 0.2, true, done);
        },
        at);
}

// Only starts the tweens. The panel stays formally visible until the completion callbacks in
// changeState() hide it.
void PlayerPickScreen::teamExit() {
    slideY(_stats, _stats->y() - COUNTER_SLIDE, 0.7, 0, false);
    fade(_stats, 0, 0.7, 0);
    slideY(_back, _h, 0.5, 0.1, false);
    slideY(_next, _h, 0.5, 0.2, false);
    slideY(_diamonds, _diamonds->y() - COUNTER_SLIDE, 0.5, 0.1, false);
    fade(_diamonds, 0, 0.5, 0.1);
    slideY(_coins, _coins->y() - COUNTER_SLIDE, 0.5, 0.2, false);
    fade(_coins, 0, 0.5, 0.2);
}

// Stores the new state before its case runs, so callbacks and nested calls already see it. Each
// animation case has to arrange a later call that enters a resting state, because only those
// enable Back and Next again.
void PlayerPickScreen::changeState(int newState) {
    // A price prompt does not outlive the page it was opened on.
    dismissPrompts();
    _state = newState;
    // Relies on the numbering: states from TROPHY_TO_GROUP_ANIM upwards count as animations, so a
    // new resting state needs a smaller number.
    bool animation = newState >= TROPHY_TO_GROUP_ANIM;
    if (animation) {
        _back->setEnabled(false);
        _next->setEnabled(false);
        if (newState != TEAM_TO_TROPHY_ANIM) {
            _teamPicker->setBtnsEnabled(false);
        }
    }
    switch (newState) {
    case PICK_GROUP:
        _groupPicker->setBtnsEnabled(true);
        _back->setEnabled(true);
        _next->setEnabled(true);
        _coins->setVisible(false);
        _diamonds->setVisible(false);
        _teamPicker->setBtnsEnabled(false);
        break;
    case PICK_TEAM:
    // Both are the same page at rest and are handled alike in next(), back() and the key handler.
    // PICK_TEAM is entered on arrival at the page, PICK_PLAYER after a team or character was
    // chosen there.
    case PICK_PLAYER:
        _teamPicker->setBtnsEnabled(true);
        armPlayerReport();
        _back->setEnabled(true);
        _next->setEnabled(true);
        break;
    case TROPHY_ROOM:
        _back->setEnabled(true);
        _next->setEnabled(true);
        break;
    case TROPHY_TO_GROUP_ANIM:
        trophyExit();
        _groupPicker->setPosition(_groupPicker->x(), _groupPicker->y());
        _groupPicker->animateIn(0.7, STEP, 0.3);
        groupButtonsUp(STEP);
        // Serves once: the listener disconnects itself first, or the picker's next entry would run
        // it again from another transition.
        _groupIn = _groupPicker->onAnimateInComplete_Sig.add([this] {
            _groupIn.disconnect();
            changeState(PICK_GROUP);
        });
        break;
    case GROUP_TO_TROPHY_ANIM:
        buttonsDown(0);
        _groupPicker->animateOut(0.7, 0, 0.3);
        trophyEntry(STEP, [this] { changeState(TROPHY_ROOM); });
        break;
    case GROUP_TO_TEAM_ANIM:
        buttonsDown(0);
        _groupPicker->animateOut(0.7, 0, 0.3);
        _teamPicker->animateIn(0.7, STEP, 0.3);
        teamEntry(STEP, {});
        // The camera's arrival ends this transition, which is why teamEntry() gets no callback.
        // The picker's buttons are put in their end state before PICK_TEAM enables them.
        moveCamera(currentSegment(), STEP, [this] {
            _teamPicker->setBtns2PostAnimInState();
            changeState(PICK_TEAM);
        });
        break;
    case TEAM_TO_GROUP_ANIM:
        if (auto* row = pickLevel()) {
            // Only the figure is deselected; Cup keeps the character, so changeGroup() can select
            // it again when the player returns to the same team.
            row->deselectPlayer(Cup::currentPlayerID());
        }
        if (auto* row = pickLevel()) {
            row->setClickListening(false);
        }
        teamExit();
        _teamPicker->animateOut(0.7, 0, 0.2);
        _groupPicker->animateIn(0.7, STEP, 0.3);
        groupButtonsUp(STEP);
        // No callback here, because the group picker's entry ends this transition. The call still
        // drops a camera listener left from an earlier move.
        moveCamera(0, STEP);
        _groupIn = _groupPicker->onAnimateInComplete_Sig.add([this] {
            _groupIn.disconnect();
            _stats->setVisible(false);
            _teamPicker->setVisible(false);
            changeState(PICK_GROUP);
        });
        break;
    case TEAM_TO_PLAYER_ANIM: {
        const auto& group = Cup::currentGroup();
        if (group) {
            _teamPicker->setCurrentBtnPickedTo(group->indexOf(Cup::currentTeamID()));
        }
        if (auto* row = pickLevel()) {
            row->setClickListening(false);
        }
        // A click on a character comes this way too, although the team and so the target segment
        // stay the same. The arrival at PICK_PLAYER then arms the row and the buttons again.
        moveCamera(currentSegment(), 0, [this] { changeState(PICK_PLAYER); });
        break;
    }
    // Goes past the group page straight to the trophy room; the hardware keys use it. The panel
    // and the picker are hidden in the final callback, so that their exit can still be seen.
    case TEAM_TO_TROPHY_ANIM:
        _teamPicker->setBtnsEnabled(false);
        if (auto* row = pickLevel()) {
            row->setClickListening(false);
        }
        teamExit();
        _teamPicker->animateOut(0.7, 0, 0.3);
        moveCamera(0, 0);
        trophyEntry(STEP, [this] {
            _stats->setVisible(false);
            _teamPicker->setVisible(false);
            _next->setVisible(true);
            changeState(TROPHY_ROOM);
        });
        break;
    default:
        break;
    }
}

void PlayerPickScreen::next() {
    switch (_state) {
    case TROPHY_ROOM:
        changeState(TROPHY_TO_GROUP_ANIM);
        break;
    case PICK_GROUP:
        // Without a cup and a group there is no team page to go to, and the press is ignored.
        if (Cup::cupState() != Cup::NONE_STATE && Cup::currentGroup()) {
            changeState(GROUP_TO_TEAM_ANIM);
        }
        break;
    case PICK_TEAM:
    case PICK_PLAYER: {
        auto player = PlayerPresets::getPlayer(Cup::currentPlayerID());
        // An unlocked character leads on to the results screen. A locked one is treated as if its
        // figure had been clicked, which brings up the price prompt again.
        if (player && !player->locked()) {
            processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true,
                             platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, RESULTS_SCREEN}}));
        } else if (auto* row = pickLevel()) {
            if (auto figure = row->getPlayerRef(Cup::currentPlayerID())) {
                playerSelected(figure);
            }
        }
        break;
    }
    default:
        break;
    }
}

// Goes one page back at a time: team to group, group to trophy room, trophy room to main menu.
// Animation states have no case, so a call in the middle of a transition does nothing.
void PlayerPickScreen::back() {
    switch (_state) {
    case TROPHY_ROOM:
        processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true,
                         platform::Value::object(
                             {{veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_MAIN_MENU}}));
        break;
    case PICK_GROUP:
        // The trophy data is refreshed while the room is still hidden, before it slides in.
        trophyRoom->updateData();
        changeState(GROUP_TO_TROPHY_ANIM);
        break;
    case PICK_TEAM:
    case PICK_PLAYER:
        changeState(TEAM_TO_GROUP_ANIM);
        break;
    default:
        break;
    }
}

// An open window takes the key first and is closed without any page change. On the team page the
// key goes directly to the trophy room, unlike the Back button, which stops at the groups. During
// an animation the key does nothing but still returns false.
bool PlayerPickScreen::onMobileKeyPressed(const platform::KeyInput& key) {
    using namespace platform::KeyCode;
    if (key.keyCode != BACK && key.keyCode != MENU && key.keyCode != SEARCH && key.keyCode != HOME) {
        return true;
    }
    if (openedExtWindow()) {
        closeExternalWindow();
        return false;
    }
    switch (_state) {
    case TROPHY_ROOM:
    case PICK_GROUP:
        back();
        break;
    case PICK_TEAM:
    case PICK_PLAYER:
        trophyRoom->updateData();
        changeState(TEAM_TO_TROPHY_ANIM);
        break;
    default:
        break;
    }
    return false;
}

// Prompts go first, because closing an unlock prompt calls setPlayer(), which still looks for the
// row. The listeners are then cut, so a camera move or click from this level can no longer change
// the state of an inactive screen.
void PlayerPickScreen::deactivateScreen() {
    dismissPrompts();
    _cameraDone.disconnect();
    _playerReport.disconnect();
    _pickLevel.reset();
    veske::ALevelScreen::deactivateScreen();
}

void PlayerPickScreen::onMobileDeactivate() {
    dismissPrompts();
    veske::ALevelScreen::onMobileDeactivate();
}

void PlayerPickScreen::dismissPrompts() {
    if (_stats) {
        _stats->dismissPrompt();
    }
    if (_prompt) {
        // Moved out before it is taken down, so a nested call sees no open prompt and does not
        // repeat the work.
        auto prompt = std::move(_prompt);
        _promptAnswer.disconnect();
        prompt->removeFromParent();
        prompt->dispose();
        // An unanswered unlock counts as No.
        setPlayer();
    }
}

// Events handled here return true, and unknown ones go to the base class. A team change that needs
// consent passes through here twice: DIALOG opens the question, and CONFIRM or REJECT then settles
// the pending ids.
bool PlayerPickScreen::doGameAction(const std::string& id, const platform::Value& params) {
    if (id == ShopRequest::PURCHASE_WND) {
        if (auto window = ShopRequest::requestShopWindowFor(params)) {
            openExternalWindow(window);
        }
        return true;
    }
    if (id == veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW) {
        AchWindow::AchievementList list;
        // Without a manager the window still opens, with an empty list.
        if (const auto& manager = veske::Game::achievementsManager()) {
            list = manager->achievements();
        }
        openExternalWindow(std::make_shared<AchWindow>(list));
        return true;
    }
    if (id == ChangeTeamConfirmWindow::DIALOG) {
        closeExternalWindow();
        openExternalWindow(std::make_shared<ChangeTeamConfirmWindow>());
        return true;
    }
    if (id == ChangeTeamConfirmWindow::REJECT) {
        // Rejecting forgets both pending ids and puts the picker's mark back on the team that is
        // still in force.
        closeExternalWindow();
        pendingGroupIDChange.clear();
        pendingTeamIDChange.clear();
        if (const auto& group = Cup::currentGroup()) {
            _teamPicker->setCurrentBtnPickedTo(group->indexOf(Cup::currentTeamID()));
        }
        return true;
    }
    if (id == ChangeTeamConfirmWindow::CONFIRM) {
        closeExternalWindow();
        // The ids are taken and cleared before the change runs, so a second CONFIRM finds both
        // empty and does nothing. A pending group means the choice was made on the group page; a
        // team alone comes from the team page.
        std::string group = std::exchange(pendingGroupIDChange, "");
        std::string team = std::exchange(pendingTeamIDChange, "");
        if (!group.empty()) {
            changeGroup(group, team);
        } else if (!team.empty()) {
            changeTeam(team);
        }
        return true;
    }
    return veske::ALevelScreen::doGameAction(id, params);
}

// A choice that differs from the current one is applied at once while the match index is -1. At
// another index, such as 0, it waits in the pending fields for the player's consent, since it
// would reset the cup. Choosing the current group and team again needs no question.
void PlayerPickScreen::groupSelected(const std::string& groupID, const std::string& teamID) {
    if (_state != PICK_GROUP) {
        return;
    }
    if (!Cup::currentGroupID().empty() &&
        (groupID != Cup::currentGroupID() || teamID != Cup::currentTeamID())) {
        if (Cup::currentMatchIndex() == -1) {
            changeGroup(groupID, teamID);
        } else {
            pendingGroupIDChange = groupID;
            pendingTeamIDChange = teamID;
            processGameEvent(ChangeTeamConfirmWindow::DIALOG, true, {});
        }
        return;
    }
    changeGroup(groupID, teamID);
}

// The cup is rewritten only for a different team; with the same one setGroup() is not called, so
// the cup's progress survives. For a new team the old figure is deselected before the row changes,
// and the row shows the new group before setGroup() selects a figure in it.
void PlayerPickScreen::changeGroup(const std::string& groupID, const std::string& teamID) {
    if (teamID != Cup::currentTeamID()) {
        if (auto* row = pickLevel()) {
            row->deselectPlayer(Cup::currentPlayerID());
        }
        if (auto* row = pickLevel()) {
            row->showPlayers(groupID);
        }
        _teamPicker->showGroup(groupID);
        setGroup(groupID, teamID);
        if (const auto& group = Cup::currentGroup()) {
            _teamPicker->setCurrentBtnPickedTo(group->indexOf(teamID));
        }
    }
    if (auto* row = pickLevel()) {
        // Needed above all when the team is unchanged: its figure was deselected on the way to the
        // group page.
        row->selectPlayer(Cup::currentPlayerID());
    }
    changeState(GROUP_TO_TEAM_ANIM);
}

void PlayerPickScreen::teamSelected(const std::string& teamID, const platform::Value&) {
    if (teamID == Cup::currentTeamID()) {
        return;
    }
    if (Cup::currentMatchIndex() == -1) {
        changeTeam(teamID);
    } else {
        // An empty group id makes CONFIRM take the team-only branch, even if an earlier group
        // choice was left pending.
        pendingGroupIDChange.clear();
        pendingTeamIDChange = teamID;
        processGameEvent(ChangeTeamConfirmWindow::DIALOG, true, {});
    }
}

// The team is set first because the animation takes its camera segment and the picker's mark from
// Cup.
void PlayerPickScreen::changeTeam(const std::string& teamID) {
    setTeam(teamID);
    changeState(TEAM_TO_PLAYER_ANIM);
}

// The group is stored before setTeam(), whose reset and saving then cover the whole change.
void PlayerPickScreen::setGroup(const std::string& groupID, const std::string& teamID) {
    Cup::setCurrentGroupID(groupID);
    Cup::setCurrentGroup(GroupPresets::getGroup(groupID));
    setTeam(teamID);
}

// The order matters: setPlayer() chooses from Cup's current team, so that comes first, and
// flushData() runs last, once the cup and its statistics have been reset. Calling this for the
// current team would also reset the cup, so callers avoid that.
void PlayerPickScreen::setTeam(const std::string& teamID) {
    Cup::setCurrentTeamID(teamID);
    Cup::setCurrentTeam(CountryPresets::getCountry(teamID));
    setPlayer();
    Cup::reset();
    if (auto stats = gameStats()) {
        stats->resetStatsForNewCup();
    }
    if (auto user = veske::Game::userData()) {
        user->flushData();
    }
}

// An empty id asks for the team's default character, while a given id is kept if the roster knows
// it. In both cases the old selection is cleared first, and Cup, the row and the stat panel then
// move to the new id together.
void PlayerPickScreen::setPlayer(const std::string& playerID) {
    std::string id = playerID;
    if (id.empty()) {
        if (auto* row = pickLevel()) {
            row->deselectAllPlayers();
        }
        const auto& team = Cup::currentTeam();
        if (team && !team->players().empty()) {
            id = team->players().front();
            for (const auto& p : team->players()) {
                auto player = PlayerPresets::getPlayer(p);
                if (player && !player->locked()) {
                    // There is no break, so the last unlocked character wins: locked, open, open,
                    // locked gives the third. When all are locked, the first one in the list stays
                    // chosen.
                    id = p;
                }
            }
        }
    } else {
        if (auto* row = pickLevel()) {
            row->deselectPlayer(Cup::currentPlayerID());
        }
        if (!PlayerPresets::getPlayer(id)) {
            // Not in the roster (an old save): the next character the user owns.
            id = PlayerPresets::getNextUnlockedPlayer(id);
        }
    }
    Cup::setCurrentPlayerID(id);
    Cup::setCurrentPlayer(PlayerPresets::getPlayer(id));
    // The id is still empty when there is no team or it has no players. Cup then records the empty
    // pick, and the panel keeps its old content.
    if (!id.empty()) {
        if (auto* row = pickLevel()) {
            row->selectPlayer(id);
        }
        _stats->updateStats(id, Cup::currentTeamID());
    }
}

// A locked character becomes the current pick at once, so the panel can show it next to the price
// prompt. The pick lasts only if the purchase succeeds; a no, or closing the prompt, goes back to
// the default through setPlayer().
void PlayerPickScreen::playerSelected(const VeskPlayerSelectPtr& playerSelect) {
    if (!playerSelect) {
        return;
    }
    const std::string id = playerSelect->playerID();
    auto player = PlayerPresets::getPlayer(id);
    if (!player) {
        return;
    }
    if (player->locked()) {
        auto stats = gameStats();
        UnlockOffer offer =
            unlockOffer(*player, stats ? stats->currency_Coin() : 0, stats ? stats->currency_Diamond() : 0);
        // The anchor lies 50 above the figure in the level's coordinates. The prompt is a child of
        // the screen, so the point is converted before it is used.
        platform::Point at{playerSelect->x(), playerSelect->y() - 50};
        if (auto* row = pickLevel()) {
            at = row->toScreen(at.x, at.y);
        }
        // The id travels with the prompt so that the answer handler can find the character again;
        // it reads nothing else from these values.
        auto params = platform::Value::object(
            {{"player", id}, {"currency", offer.currency}, {"hasEnoughCash", offer.enough}});
        auto prompt = veske::ConfirmationDialog::create<veske::PurchaseDialog>(
            at, offer.price,
            iconImage(offer.currency == veske::PurchaseDialog::DIAMONDS ? "ico_diamant" : "ico_coin"),
            iconImage(offer.enough ? "btn_ico_okay" : "btn_ico_plus"), iconImage("btn_ico_cancel"), true,
            params);
        setPlayer(id);
        playSound(LOCKED_SOUND);
        changeState(TEAM_TO_PLAYER_ANIM);
        // Opened after the state change, which closes any prompt left from before.
        _prompt = prompt;
        _prompt->yesBtn()->setName("promptYes");
        _prompt->noBtn()->setName("promptNo");
        _promptAnswer = _prompt->onAnswerChosen_Sig.add(
            [this](bool yes, const platform::Value& p) { onConfirmationWindowAnswer(yes, p); });
        PlayerStatDisplay::keepOnStage(*_prompt, _w);
        addChild(_prompt);
        return;
    }
    if (id != Cup::currentPlayerID()) {
        setPlayer(id);
    }
    // Runs even when the current character was clicked again: the click handler has switched the
    // row's reports off, and the end of this transition switches them back on.
    changeState(TEAM_TO_PLAYER_ANIM);
}

void PlayerPickScreen::onConfirmationWindowAnswer(bool answer, const platform::Value& params) {
    _promptAnswer.disconnect();
    _prompt.reset();
    std::string id = params.get("player").asString();
    auto player = PlayerPresets::getPlayer(id);
    auto stats = gameStats();
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    // A missing character, statistics or user record ends just like a no: the default character
    // comes back and nothing is bought.
    if (!answer || !player || !stats || !user) {
        setPlayer();
        return;
    }
    // The balance is checked again: it may have changed while the prompt was open.
    bool diamonds = player->diamondPrice() > 0;
    // Read ahead of the purchase, so the tracked event carries the balance from before it.
    int before = diamonds ? stats->currency_Diamond() : stats->currency_Coin();
    // A result other than Done leaves the character locked, so the pick returns to the default.
    if (user->unlockPlayer(id, *stats) != UserData::Purchase::Done) {
        setPlayer();
        return;
    }
    if (auto* row = pickLevel()) {
        if (auto figure = row->getPlayerRef(id)) {
            figure->setLocked(false);
        }
    }
    Tracker::trackEvent(TRACK_BOUGHT, player->name(), Cup::currentTeamID(), before);
    // The character is the current pick already; setting it again refreshes its figure and the
    // stat panel now that it is unlocked.
    setPlayer(id);
    playSound(UNLOCK_SOUND);
}

// Without an engine, or when the manager has no sound under this id, nothing is played and the
// caller carries on.
void PlayerPickScreen::playSound(const char* id) {
    if (auto* engine = veske::VeskEngine::instance()) {
        if (auto sound = engine->soundManager()->getSound(id)) {
            sound->play();
        }
    }
}

} // namespace rinkmash
