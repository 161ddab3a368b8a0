/*
 * Runs a cup match on top of the base Level and keeps the match's accounts in a CupMatchBook.
 * extendedInitialisation() makes the book, the coin counter, the promotion button, the obstacles
 * and the panel lines; startMatchLevel() adds the bonus counters and schedules the kick-off.
 * Goals, the final whistle, a surrender, a restart and leaving the level are each reported to the
 * book, which works out the cash and the records. Window and button events arrive in
 * doGameAction(), which handles the cup's own and passes the others to Level.
 */
#include "game/cupmatch/CupLevel.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/effects/EffectType.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/GameScreenID.hpp"
#include "game/mobile/StoreLinks.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/RinkmashAchievements.hpp"
#include "game/model/UserData.hpp"
#include "game/powerups/PowerUpReceivers.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/RateboxWindow.hpp"
#include "game/window/ShopRequest.hpp"
#include "game/window/SurrenderConfirmWindow.hpp"
#include "game/window/Tutorial1Window.hpp"
#include "game/window/Tutorial2Window.hpp"
#include "game/window/Tutorial3Window.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/tween/Transitions.hpp"
#include "platform/tween/Tween.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/objects/obstacles/Obstacle.hpp"
#include "veske/screen/ACreditsScreen.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rinkmash {

// The number is the weight handed to the promotion button with the entry. The array size is
// written out: an eighth row does not compile until it is raised, and a removed row without a
// smaller size leaves an entry with no values for the loop in extendedInitialisation().
const CupLevel::PromoApp CupLevel::PROMO_APPS[7] = {
    {4, "QZL", "app.quartzleague", "qzl_thumb256x256", "QZL_CrossPromo"},
    {2, "CBF", "app.cobaltfield", "cbf_thumb256x256", "CBF_CrossPromo"},
    {2, "AMF", "app.amberfield", "amf_thumb256x256", "AMF_CrossPromo"},
    {2, "PRL", "app.pearltap", "pearltap_thumb256x256", "PRL_CrossPromo"},
    {2, "ONX", "app.onyxgrid", "onx_thumb256x256", "ONX_CrossPromo"},
    {2, "JDC", "app.jadecourt", "jadecourt_thumb256x256", "JDC_CrossPromo"},
    {5, "RBT", "app.rubytrack", "rbt_thumb256x256", "RBT_CrossPromo"},
};

CupLevel::CupLevel(veske::ALevelScreen* parentScreen, LevelSettingsPtr levelSettings,
                   std::string player1preset, std::string player2preset, Options options)
    : Level(parentScreen, std::move(levelSettings), std::move(player1preset), std::move(player2preset),
            options) {
    PowerUpReceivers::install();
}

// Without game stats the book gets a fresh GameStats of its own, so it can still keep accounts,
// though nothing else here sees them. The coin counter is left out in that case, and later code
// tests cashDisplay for null.
void CupLevel::extendedInitialisation() {
    auto stats = veske::Game::statsAs<GameStats>();
    _book = std::make_unique<CupMatchBook>(stats ? stats : std::make_shared<GameStats>(),
                                           std::dynamic_pointer_cast<UserData>(veske::Game::userData()),
                                           veske::Game::achievementsManager());
    // 1. The coin bonus joins the power-ups.
    if (auto e = EffectType::getDefaultEffectOfType(EffectType::CASH_BONUS, EffectType::SELF)) {
        allowedPowerUps.push_back(*e);
    }
    // 2. The coin counter, which opens the shop.
    if (stats) {
        cashCounter = std::make_shared<veske::CashDisplay>("ico_coin", stats->onCurrencyCoinChange_Sig,
                                                           stats->currency_Coin(), true,
                                                           veske::CashDisplay::PLUS_PLATE_NUMBERS_OFFSET);
        if (auto t = veske::AAssets::getTexture("podklad_coins")) {
            cashCounter->setBackground(t);
        }
        cashDisplay = veske::Button::create(nullptr, nullptr, nullptr, cashCounter);
        cashDisplay->setName("cashDisplay");
        // A press sends PURCHASE_WND, which doGameAction() turns into the shop window.
        cashDisplay->setUpReleaseGameEventDispatch(ShopRequest::PURCHASE_WND);
        // Placed from the right edge by its own width: 120 px wide on a level of 800, it starts at
        // x 675.
        cashDisplay->setPosition(levelWidth() - cashDisplay->width() - 5, 5);
        hud->addChild(cashDisplay);
    }
    // 3. The cross-promotion button: one entry drawn for the whole level, shown with the panel. Its
    // reward counts live in the engine's store: a level run without the engine has no promotion.
    if (veske::VeskEngine::instance() != nullptr) {
        promoBtn = veske::Button::create<PromoButton>();
        for (const PromoApp& app : PROMO_APPS) {
            // Resolved once, so that the store link and the entry name the same package.
            const std::string packageID = StoreLinks::packageID(app.code, app.packageID);
            promoBtn->addRewardedAppInstallEntry(StoreLinks::storeLink(app.code, packageID), app.texture,
                                                 std::string("DIAMOND"), app.saveName, "ico_diamant", 5,
                                                 packageID, app.weight);
        }
        promoBtn->showRandomPromo(runtimeRandom);
        promoBtn->setUpReleaseEventDispatch("");
        promoBtn->setReleaseCallback(
            [this](const std::string&, const platform::Value&) { onPromoBtnPressed(); });
        promoBtn->setScale(0.7);
        promoBtn->setPosition(levelWidth() - promoBtn->width() - 10,
                              cashDisplay ? cashDisplay->y() + cashDisplay->height() + 5 : 60);
        // Hidden until animateAfterLevelIn(), but its place already counts: setupBonuses() puts
        // the counters' row below it.
        promoBtn->setVisible(false);
        hud->addChild(promoBtn);
    }
    // 4. The drop point after a computer goal lies further towards the user.
    ballResetPoint2P2.x = static_cast<float>(centre() + R * 0.5);
    // 5. Obstacles.
    placeObstacles();
    // The cup's lines of the after-match panel.
    panelLines = CupPanelLines::attach(*afterLevelWindow, runtimeRandom);
}

// Draws one of five cases: 0 gives a round pair, 1 a rectangular pair, 2 a rounded pair, and 3 and
// 4 leave the rink without obstacles. A pair mirrors about the middle of the level, so neither
// side gains from it. The number and order of the uniform() calls are part of the result: an added
// or moved call changes the rink a given seed builds.
void CupLevel::placeObstacles() {
    // The game's seedable stream, so that a seeded run builds the same rink.
    auto uniform = [] { return baseutils::Utils::fastRandom(); };
    const int c = levelWidth() / 2;
    // Distance of each obstacle from the middle line. A draw of 0.5 gives 155 here, and the same
    // draw gives 95 for y below.
    int dx = static_cast<int>(uniform() * 150 + 80);
    int y = static_cast<int>(uniform() * 150 + 20);
    // A draw of 0.79 gives 3.95 and so case 3. The cap at 4 keeps a draw of exactly 1 inside the
    // five cases.
    const int draw = std::min(4, static_cast<int>(std::floor(uniform() * 5)));
    std::shared_ptr<veske::Obstacle> first, second;
    auto params = [](double x, double py, double rotation) {
        return platform::makeParams({{"x", x}, {"y", py}, {"rotation", rotation}});
    };
    if (draw == 0) {
        // Chosen once for both obstacles, so that the two sides look alike.
        const std::string texture = uniform() > 0.5 ? "obstacle_circle1" : "obstacle_circle2";
        first = std::make_shared<veske::RoundObstacle>("obstacle1", texture, params(c + dx, y, 0));
        second = std::make_shared<veske::RoundObstacle>("obstacle2", texture, params(c - dx, y, 0));
    } else if (draw == 1 || draw == 2) {
        const bool wide = uniform() > 0.5;
        // The wide shapes take a fixed place instead of the drawn one. The values of dx and y have
        // been drawn by then, so the random stream advances equally for either width.
        if (wide) {
            dx = 120;
            y = 160;
        }
        // Between 5 and 30, with opposite signs on the two sides to keep the mirror image: a draw
        // of 0.4 turns the right obstacle by 15 and the left by -15.
        const double r = uniform() * 25 + 5;
        const std::string texture = draw == 1 ? (wide ? "obstacle_rectangle_wide1" : "obstacle_rectangle1")
                                              : (wide ? "obstacle_rectangle_wide2" : "obstacle_rectangle2");
        if (draw == 1) {
            first = std::make_shared<veske::RectangleObstacle>("obstacle1", texture, params(c + dx, y, r));
            second = std::make_shared<veske::RectangleObstacle>("obstacle2", texture, params(c - dx, y, -r));
        } else {
            first = std::make_shared<veske::RoundedObstacle>("obstacle1", texture, params(c + dx, y, r));
            second = std::make_shared<veske::RoundedObstacle>("obstacle2", texture, params(c - dx, y, -r));
        }
    }
    // In cases 3 and 4 both pointers are null and the loop adds nothing.
    for (const auto& o : {first, second}) {
        if (!o) {
            continue;
        }
        o->setGroup(5);
        add(o);
        obstacles.push_back(o);
        if (auto* b = o->body()) {
            b->setFriction(0);
        }
    }
}

void CupLevel::startMatchLevel() {
    auto* app = platform::App::current();
    const bool slow = app != nullptr && app->frameRate() <= 30;
    // The slow value is double the other, as 60 frames a second are double 30: 1.6 x 30 and 0.8 x
    // 60 both give 48. Without a current app the speed is 0.8.
    setSimulationSpeed(slow ? 1.6 : 0.8);
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        stats->cupStats()->resetStatsForNewMatch();
    }
    setupBonuses();
    resetGame();
    if (optionsBtn) {
        // Stays disabled until kickOff(), so the options cannot be opened from this button during
        // the wait.
        optionsBtn->setEnabled(false);
    }
    auto stats = veske::Game::statsAs<GameStats>();
    // Read now and copied into the delayed call, so whether the controls window appears is settled
    // before the match begins.
    const bool firstCupMatch = stats && stats->cupStats()->data()->matchesPlayed == 0;
    // The handle is kept because the call holds a bare this: onMatchEnded() and destroy() cancel
    // it, or it could start a match that is already over or a level that is gone.
    _kickOff = juggler()->delayedCall([this, firstCupMatch] { kickOff(firstCupMatch); }, KICK_OFF_DELAY);
    // A cup match measures the frame rate only after the first match's controls window, through
    // the hint that follows it (onActivated).
    onDeactivated();
}

// Expects to run once per level, after extendedInitialisation(): it adds new counters to the hud
// without removing earlier ones, and it reads the promotion button's position.
void CupLevel::setupBonuses() {
    auto make = [this](const char* id) {
        auto counter = std::make_shared<BonusImage>(id);
        counter->setScale(0.7);
        hud->addChild(counter);
        return counter;
    };
    antiFreezeCounter = make(UserData::ANTIFREEZE);
    antiBubbleCounter = make(UserData::ANTIBUBBLE);
    antiSlimeCounter = make(UserData::ANTISLIME);
    antiGypsumCounter = make(UserData::ANTIGYPSUM);
    antiAllCounter = make(UserData::ANTIALL);
    // One row from right to left, its right end 12 px from the stage's right edge, below the coins.
    double right = levelWidth() - 12;
    const double top = promoBtn ? promoBtn->y() + promoBtn->height() : 60;
    for (const auto& c :
         {antiFreezeCounter, antiBubbleCounter, antiSlimeCounter, antiGypsumCounter, antiAllCounter}) {
        // The first counter listed ends up rightmost, and the counters touch without a gap. On a
        // level 800 px wide with counters of 40 px, they start at x 748, 708, 668 and so on.
        right -= c->width();
        c->setPosition(right, top);
    }
}

// Common end of the delayed start and of the two start methods below. The match is started before
// the controls window is requested.
void CupLevel::kickOff(bool withControls) {
    startMatch();
    if (optionsBtn) {
        optionsBtn->setEnabled(true);
    }
    if (withControls) {
        doGameAction(SHOW_CONTROLS_WND);
    }
}

void CupLevel::showControlsOnStart() {
    kickOff(true);
}
void CupLevel::showBonusWindowOnStart() {
    kickOff(false);
}

void CupLevel::branka1Touched() {
    if (_book) {
        // player2 is the user's side. Its frozen and bubble gum states are read before the base
        // handles the goal, so the book sees them as they were when the goal fell.
        _book->userGoal(player2->isFrozen, player2->isInBubbleGum);
    }
    Level::branka1Touched();
}

void CupLevel::branka2Touched() {
    if (_book) {
        _book->computerGoal();
    }
    Level::branka2Touched();
}

void CupLevel::onMatchEnded() {
    // A second call, such as a whistle after a surrender, must not book the result twice.
    if (matchEnded()) {
        return;
    }
    // A match can end before its kick-off, by a surrender during the delay; the pending call would
    // then start it again.
    _kickOff.cancel();
    // A restarted match ends on the same window, so the listener is added only if it is not there
    // yet; a second one would take the counts back twice.
    if (!_restart.connected()) {
        // Added before the base's own restart listener: the counts are taken back while the replaced
        // score still stands.
        _restart = afterLevelWindow->replaySignal().add([this] { beforeRestart(); });
    }
    Level::onMatchEnded();
    const int user = player_2Score();
    const int computer = player_1Score();
    if (_book && panelLines) {
        // The user's score goes first, although the user is player 2. The book returns the cash
        // amounts that the panel lines show.
        const auto lines = _book->matchEnded(user, computer, startingCash);
        panelLines->setOnlineCash(lines.onlineCash);
        panelLines->setBonusCash(lines.bonusCash);
        panelLines->setCoinLineVisible(true);
    }
    if (!_continue.connected()) {
        _continue = afterLevelWindow->continueSignal().add([this] { onContinueToNextScreen(); });
    }
    // The book decides whether this match may be replayed; if not, the button is shown disabled.
    if (_book && !_book->restartForSale()) {
        afterLevelWindow->replayBtn->setEnabled(false);
    }
}

void CupLevel::animateAfterLevelIn() {
    if (promoBtn) {
        promoBtn->setVisible(true);
    }
    Level::animateAfterLevelIn();
}

// Needs the stats as well as the button, since claim() is handed them. The claim is made after the
// fan step too, so a social page promotion goes through both.
void CupLevel::onPromoBtnPressed() {
    auto stats = veske::Game::statsAs<GameStats>();
    if (!promoBtn || !stats) {
        return;
    }
    // A promotion of the maker's social page counts as becoming its fan, before anything else.
    if (const auto& shown = promoBtn->currentPromo();
        shown && shown->link == veske::ACreditsScreen::VESK_FACEBOOK_LINK) {
        stats->generalStats()->isFanOnFacebook = true;
        // Checked right after the flag is set, so that an achievement resting on it need not wait
        // for a later check.
        if (const auto& achievements = veske::Game::achievementsManager()) {
            achievements->checkAchievements(RinkmashAchievements::CUSTOM_ON_DEMAND_CHECK);
        }
    }
    promoBtn->claim(*stats);
}

void CupLevel::onSurrendered() {
    // After the whistle the match is over: a surrender would turn a finished result into a loss.
    if (matchEnded() || !_book) {
        return;
    }
    // The book gets the score as it stood at the surrender, before the panel is set to 3:0 for the
    // computer.
    _book->surrender(player_2Score(), player_1Score());
    afterLevelWindow->p1ScoreDisplay()->setNumber(3);
    afterLevelWindow->p2ScoreDisplay()->setNumber(0);
    // From here a surrender takes the same path as a whistle, including the cash lines and the
    // replay button.
    onMatchEnded();
}

// Takes off the panel what the ended match put there, so that none of it shows during the replay;
// onMatchEnded() and animateAfterLevelIn() bring the coin line and the promotion back.
void CupLevel::beforeRestart() {
    if (_book) {
        _book->restart(player_2Score(), player_1Score());
    }
    if (panelLines) {
        panelLines->setCoinLineVisible(false);
    }
    if (promoBtn) {
        promoBtn->setVisible(false);
    }
    afterLevelWindow->hideAdReward();
}

// Reached from the continue button and from the rating window, so it can run twice for one match.
// A call in which the book did nothing reports ran as false and leaves the stored result of the
// earlier one in place.
void CupLevel::afterMatchDataUpdate() {
    if (!_book) {
        return;
    }
    auto update = _book->afterMatchDataUpdate(player_2Score(), player_1Score());
    if (update.ran) {
        _lastUpdate = update;
    }
    // The result is recorded: a restart would replay a match that can no longer count.
    afterLevelWindow->replayBtn->setEnabled(false);
}

// The result is recorded first, so that the achievement check and the choice of the next screen
// work with the updated data.
void CupLevel::onContinueToNextScreen() {
    afterMatchDataUpdate();
    // The offset of 100 keeps the goal difference positive for any usual score: a 5:2 win is sent
    // as 103, a 2:5 loss as 97.
    Tracker::trackEvent("match_end", Cup::currentTeamID(), Cup::currentPlayerID(),
                        100 + player_2Score() - player_1Score());
    if (const auto& achievements = veske::Game::achievementsManager()) {
        achievements->checkAchievements(veske::AchievementManager::GLOBAL_ON_DEMAND_GROUP_2);
    }
    continueGame();
}

void CupLevel::continueGame() {
    // The computer's score goes first here, the reverse of the calls to the book.
    onMatchEnded_Sig.dispatch(player_1Score(), player_2Score());
    const char* screen = Cup::currentMatch() ? GameScreenID::RESULTS : GameScreenID::PLAYER_PICK;
    processGameEvent(veske::ScreenNavID::CHANGE_SCREEN, true,
                     platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, screen}}));
}

// Builds the window for an event without opening it, and returns null for an event it does not
// know. A new cup window needs a case here and one in doGameAction().
veske::ExternalWindowPtr CupLevel::windowFor(const std::string& event, const platform::Value& params) const {
    if (event == ShopRequest::PURCHASE_WND) {
        return ShopRequest::newShopWindow(params);
    }
    if (event == SURRENDER_DIALOG) {
        return std::make_shared<SurrenderConfirmWindow>();
    }
    if (event == TUTORIAL1) {
        return std::make_shared<Tutorial1Window>(params);
    }
    if (event == TUTORIAL2) {
        return std::make_shared<Tutorial2Window>(params);
    }
    if (event == TUTORIAL3) {
        return std::make_shared<Tutorial3Window>(params);
    }
    return nullptr;
}

void CupLevel::openWindow(const std::string& event, const platform::Value& params) {
    replaceWindow(windowFor(event, params));
}

// The same test as in startMatchLevel(), asked again when a window closes. Without stats it is
// false, and no hint is shown.
bool CupLevel::firstCupMatch() const {
    auto stats = veske::Game::statsAs<GameStats>();
    return stats && stats->cupStats()->data()->matchesPlayed == 0;
}

void CupLevel::showArrowHint() {
    auto texture = veske::AAssets::getTexture("btn_ico_arrow");
    if (!texture || !player2) {
        return;
    }
    auto picture = std::make_shared<platform::Image>(texture);
    // The pivot sits halfway down the picture's left edge, so after the quarter turn the arrow's
    // length runs vertically from that point.
    picture->setPivot(0, std::floor(texture->height() / 2));
    picture->setRotation(std::numbers::pi / 2);
    auto arrow = std::make_shared<veske::ArtFollower>(ARROW_NAME);
    arrow->setGroup(ARROW_GROUP);
    arrow->setView(picture);
    arrow->setEasing(std::make_shared<platform::Point>(platform::Point{0.2, 0.2}));
    // One point shared by the follower and both tweens: changing its y slides the arrow while the
    // follower keeps to the player. The lambdas own a share, so the point outlives an arrow
    // removed early.
    auto offset = std::make_shared<platform::Point>(platform::Point{0, ARROW_HIDDEN_Y});
    arrow->setOffset(offset);
    add(arrow);
    arrow->setTarget(veske::PositionHandle(player2));
    _arrow = arrow;

    auto in = std::make_shared<platform::Tween>(nullptr, ARROW_MOVE, platform::Transitions::EASE_OUT);
    in->animate([offset] { return offset->y; }, [offset](double y) { offset->y = y; }, ARROW_SHOWN_Y);
    in->delay = ARROW_DELAY;
    auto out = std::make_shared<platform::Tween>(nullptr, ARROW_MOVE, platform::Transitions::EASE_IN);
    out->animate([offset] { return offset->y; }, [offset](double y) { offset->y = y; }, ARROW_HIDDEN_Y);
    out->delay = ARROW_HOLD;
    std::weak_ptr<veske::ArtFollower> weak = arrow;
    // The weak pointer keeps the tween from holding the arrow alive, and an arrow already gone is
    // skipped.
    out->onComplete = [weak] {
        if (auto a = weak.lock()) {
            a->setKill();
        }
    };
    // Only the first tween goes to the juggler; the second starts when it completes. The arrow
    // thus waits ARROW_DELAY, slides in, stays for ARROW_HOLD, slides out and is removed.
    in->nextTween = out;
    juggler()->add(in);
    // The probe measures the next 5 s of play, now that the user has seen the controls.
    onActivated();
}

void CupLevel::startTutorial() {
    // Makes the CONTINUE_GAME that ends this tutorial count it as seen and prepare the next set.
    resetAfterTutorial = true;
    openWindow(TUTORIAL3, platform::Value::object({{ATutorialWindow::DELAY_KEY, 0}}));
}

bool CupLevel::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    // Comes before the base call at the end and does not return: the base still has to handle the
    // closing, and the test needs the controls window while it is open.
    if (gameEvent == veske::GameEvent::CLOSE_WINDOW && firstCupMatch() &&
        std::dynamic_pointer_cast<ControlsWindow>(openedExtWindow())) {
        showArrowHint();
    }
    if (gameEvent == ShopRequest::PURCHASE_WND) {
        openWindow(gameEvent, params);
        return true;
    }
    if (gameEvent == RateboxWindow::RATEBOX_RATE) {
        // Records the result at once instead of waiting for the continue button.
        afterMatchDataUpdate();
        return true;
    }
    if (gameEvent == veske::GameEvent::SHOW_OPTIONS_WINDOW) {
        openOptionsWindow(false);
        return true;
    }
    if (gameEvent == SURRENDER_DIALOG) {
        openWindow(gameEvent, {});
        return true;
    }
    if (gameEvent == SURRENDER) {
        // The dialog is closed before the surrender ends the match and the after-match panel takes
        // over.
        closeExternalWindow();
        onSurrendered();
        return true;
    }
    if (gameEvent == TUTORIAL1) {
        // A tutorial opened by this event only interrupts the match: CONTINUE_GAME then closes the
        // window and leaves the set as it is.
        resetAfterTutorial = false;
        openWindow(gameEvent, platform::Value::object({{ATutorialWindow::DELAY_KEY, 0}}));
        return true;
    }
    // These pages leave resetAfterTutorial alone, so the choice made at the tutorial's start holds
    // to its last page.
    if (gameEvent == TUTORIAL2 || gameEvent == TUTORIAL3) {
        openWindow(gameEvent, platform::Value::object({{ATutorialWindow::DELAY_KEY, 0}}));
        return true;
    }
    if (gameEvent == CONTINUE_GAME) {
        closeExternalWindow();
        if (resetAfterTutorial) {
            if (auto stats = veske::Game::statsAs<GameStats>()) {
                stats->generalStats()->tutorialSeen = true;
                ++stats->generalStats()->tutorialWatched;
            }
            if (const auto& userData = veske::Game::userData()) {
                userData->flushData();
            }
            if (optionsBtn) {
                optionsBtn->setEnabled(true);
            }
            prepareNextSet();
        }
        return true;
    }
    return Level::doGameAction(gameEvent, params);
}

// A repeated call does nothing. The delayed call and the listeners go first because they hold a
// bare this, then the hud parts are taken down, and the base level comes last, while the hud they
// hang on still exists.
void CupLevel::destroy() {
    if (destroyed()) {
        return;
    }
    _kickOff.cancel();
    _restart.disconnect();
    _continue.disconnect();
    if (panelLines) {
        panelLines->dispose();
        panelLines.reset();
    }
    // The list holds the addresses of the members, so that reset() empties the members themselves
    // and not copies.
    for (auto* c :
         {&antiAllCounter, &antiSlimeCounter, &antiFreezeCounter, &antiBubbleCounter, &antiGypsumCounter}) {
        if (*c) {
            (*c)->removeFromParent();
            (*c)->dispose();
            c->reset();
        }
    }
    if (promoBtn) {
        promoBtn->removeFromParent();
        promoBtn->dispose();
        promoBtn.reset();
    }
    if (cashDisplay) {
        cashDisplay->removeFromParent();
        cashDisplay->dispose();
        cashDisplay.reset();
        // Only released here: the counter is the content given to cashDisplay, and the two are
        // made together, so one test covers both.
        cashCounter.reset();
    }
    Level::destroy();
}

} // namespace rinkmash
