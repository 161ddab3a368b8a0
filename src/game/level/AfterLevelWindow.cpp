/*
 * Builds the match scoreboard, slides it up into the after-match panel, and takes payment for a
 * restart. Everything hangs under graphics, which moves as a whole, while hiddenGraphics inside it
 * holds the parts that fade in: plate, names and buttons. The owner is expected to call
 * resetToInitialState before play and animateIn at the end, since the constructor leaves the
 * hidden parts showing. A press on Restart goes through buyReplayClicked, a dialog and
 * payForReplay before the replay signal fires; Continue fires its own signal in a cup match and
 * otherwise asks for the previous screen. After dispose the signals have no listeners and a late
 * dialog answer is dropped.
 */
#include "game/level/AfterLevelWindow.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "game/assets/SoundAssets.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/tween/Transitions.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/display/PurchaseDialog.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/Screen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>
#include <numbers>

namespace rinkmash {

namespace {
// Gives null for a missing texture, so the code that places or adds these pictures has to test
// them first.
platform::ImagePtr image(const std::string& name) {
    auto t = veske::AAssets::getTexture(name);
    return t ? std::make_shared<platform::Image>(t) : nullptr;
}

// The fallback covers both a missing locale manager and a key that yields an empty string, so a
// caption is never blank unless the fallback is.
std::string text(const std::string& key, const std::string& fallback) {
    if (const auto& locales = veske::Game::localeManager()) {
        std::string s = locales->getString(key);
        if (!s.empty()) {
            return s;
        }
    }
    return fallback;
}

// The id is what the button is created with, and the caption is the text shown. The click sound is
// looked up once, here, so a button made while no engine exists gets no sound from this helper.
std::shared_ptr<veske::Button> panelButton(const std::string& id, const std::string& caption, double size) {
    auto tex = veske::AAssets::getTexture("btn_stredni_bg1");
    auto b = veske::Button::create(tex, tex, nullptr, nullptr, caption, id);
    b->setOverStateEnabled(false);
    b->setFontName("Poetsen");
    b->setFontSize(size);
    b->setUpReleaseEventDispatch("");
    if (auto* engine = platform::Engine::instance()) {
        b->releasedCSound = engine->sound().getSound(SoundAssets::Button_Click);
    }
    return b;
}
} // namespace

// Depends on the two balances alone, so it can be asked again at any moment. With 3 diamonds and
// 10000 coins the answer is 5 diamonds, not affordable; with 0 diamonds and 3000 coins it is 3000
// coins, affordable.
AfterLevelWindow::Price AfterLevelWindow::restartPrice(int diamonds, int coins) {
    // Diamonds, once the player has any: 1 to 4 of them cannot pay, whatever the coins.
    if (diamonds > 0) {
        return {5, true, diamonds >= 5};
    }
    return {3000, false, coins >= 3000};
}

// The juggler is kept as a weak pointer, so the panel does not prolong the life of the level's
// clock.
AfterLevelWindow::AfterLevelWindow(LevelSettingsPtr settings, const std::string& player1preset,
                                   const std::string& player2preset, int height,
                                   std::shared_ptr<platform::Juggler> juggler)
    : graphics(std::make_shared<platform::Sprite>()), hiddenGraphics(std::make_shared<platform::Sprite>()),
      reqHeight(height), _levelSettings(std::move(settings)), _juggler(juggler) {
    setName("afterLevelWindow");
    if (auto nine = veske::AAssets::getScale9Image("transparent")) {
        bkg = nine;
        hiddenGraphics->addChild(bkg);
    }
    nextBtn = panelButton("CONTINUE", text("CONTINUE", "Continue"), 18);
    nextBtn->setName("nextBtn");
    // The callbacks hold a bare this, so the buttons must not be pressed once the window is gone;
    // the window keeps them as its own members.
    nextBtn->setReleaseCallback(
        [this](const std::string&, const platform::Value&) { dispatchContinueSignal(); });
    replayBtn = panelButton("RESTART", text("RESTART_MATCH", "Restart\nmatch"), 17);
    replayBtn->setName("replayBtn");
    replayBtn->setReleaseCallback([this](const std::string&, const platform::Value&) { buyReplayClicked(); });
    hiddenGraphics->addChild(nextBtn);
    hiddenGraphics->addChild(replayBtn);

    player1TeamFlag = image(CountryPresets::getPlayerFlagTextureName(player1preset));
    player2TeamFlag = image(CountryPresets::getPlayerFlagTextureName(player2preset));
    // An unknown flag is replaced by the default one. If that texture is missing too the pointer
    // stays null, and the layout falls back on a flag of 72 by 48.
    if (!player1TeamFlag) {
        player1TeamFlag = image("flag_default");
    }
    if (!player2TeamFlag) {
        player2TeamFlag = image("flag_default");
    }
    _p1ScoreDisplay = std::make_shared<veske::NumberDisplay>(2, 0, veske::NumberDisplay::TOP_RIGHT);
    _p2ScoreDisplay = std::make_shared<veske::NumberDisplay>(2, 0, veske::NumberDisplay::TOP_LEFT);
    colon = image("colon");
    arrow = image("btn_ico_arrow");
    // The flags, the digits and the colon go straight into graphics because they show during play,
    // when hiddenGraphics is invisible.
    for (const auto& d :
         {platform::DisplayObjectPtr(player1TeamFlag), platform::DisplayObjectPtr(player2TeamFlag),
          platform::DisplayObjectPtr(_p1ScoreDisplay), platform::DisplayObjectPtr(_p2ScoreDisplay),
          platform::DisplayObjectPtr(colon)}) {
        if (d) {
            graphics->addChild(d);
        }
    }
    const double flagW = player1TeamFlag ? player1TeamFlag->width() : 72;
    platform::TextFormat format;
    format.font = "Poetsen";
    format.size = 16;
    format.bold = true;
    format.align = platform::HAlign::Center;
    // The field is 40 wider than the flag and setPositions puts it 20 to the left of it, so the
    // centred name sits in the middle under its flag.
    player1TeamName = std::make_shared<platform::TextField>(
        flagW + 40, 24, CountryPresets::getPlayerTeamName(player1preset), format);
    player2TeamName = std::make_shared<platform::TextField>(
        flagW + 40, 24, CountryPresets::getPlayerTeamName(player2preset), format);
    // A long name shrinks onto its one line instead of breaking in the middle of a word.
    for (const auto& name : {player1TeamName, player2TeamName}) {
        name->setWordWrap(false);
        name->setAutoScale(true);
    }
    hiddenGraphics->addChild(player1TeamName);
    hiddenGraphics->addChild(player2TeamName);
    if (arrow) {
        // The pivot is the middle of the bottom edge, so positions given to the arrow place that
        // point and the quarter turn goes round it.
        arrow->setPivot(arrow->width() / 2, arrow->height());
        arrow->setRotation(std::numbers::pi / 2);
        arrow->setVisible(false);
        graphics->addChild(arrow);
    }
    // The panel's plate lies under the flags and the score, so the final score reads clearly on it.
    graphics->addChildAt(hiddenGraphics, 0);
    addChild(graphics);
    // Has to come last: the layout reads the digits, names and buttons without testing them for
    // null.
    setPositions();
}

// Falls back to the app's juggler when none was given or the level's has already gone, and gives
// null without an app. The pointer is bare and owns nothing, so fetch it again for each use
// instead of storing it.
platform::Juggler* AfterLevelWindow::juggler() const {
    if (auto j = _juggler.lock()) {
        return j.get();
    }
    auto* app = platform::App::current();
    return app ? &app->juggler() : nullptr;
}

// Lays everything out around x = 0, the middle of the panel, from the current sizes of the pieces.
// Run it again after a change of digits or colon, as animateIn and resetToInitialState do.
void AfterLevelWindow::setPositions() {
    const double flagY = 20;
    const double flagH = player1TeamFlag ? player1TeamFlag->height() : 48;
    if (player1TeamFlag) {
        player1TeamFlag->setPosition(-53 - player1TeamFlag->width(), flagY);
    }
    if (player2TeamFlag) {
        player2TeamFlag->setPosition(53, flagY);
    }
    const double digitH = _p1ScoreDisplay->maxSize().y;
    _p1ScoreDisplay->setPosition(-10, flagY + (flagH - digitH) / 2);
    _p2ScoreDisplay->setPosition(10, flagY + (flagH - digitH) / 2);
    if (colon) {
        colon->setPosition(-std::floor(colon->width() / 2), flagY + (flagH - colon->height()) / 2);
    }
    const double namesY = flagY + flagH + 10;
    if (player1TeamFlag) {
        player1TeamName->setPosition(player1TeamFlag->x() - 20, namesY);
    }
    if (player2TeamFlag) {
        player2TeamName->setPosition(player2TeamFlag->x() - 20, namesY);
    }
    const double rightEdge = player2TeamFlag ? player2TeamFlag->x() + player2TeamFlag->width() : 125;
    // The plate reaches 60 past the flag on both sides. A flag 72 wide ends at 53 + 72 = 125,
    // which gives (125 + 50) * 2 + 20 = 370 and a left edge at -185. With a flag 48 high and names
    // 24 high, its height is 20 + 48 + 10 + 24 + 20 = 122.
    const double bkgW = (rightEdge + 50) * 2 + 20;
    const double bkgH = namesY + player1TeamName->height() + 20;
    if (bkg) {
        bkg->setPosition(-bkgW / 2, 0);
        bkg->setSize(bkgW, bkgH);
    }
    // The bottom edges of both buttons lie on reqHeight, whatever their heights, with 90 kept free
    // on either side of the middle.
    replayBtn->setPosition(-90 - replayBtn->width(), reqHeight - replayBtn->height());
    nextBtn->setPosition(90, reqHeight - nextBtn->height());
}

// Tweens are removed before any value is put back, because a slide still running would go on
// writing y and alpha over the reset ones. The plain digits and colon return before setPositions
// so that it measures the right pictures.
void AfterLevelWindow::resetToInitialState() {
    if (auto* j = juggler()) {
        j->removeTweens(graphics);
        j->removeTweens(hiddenGraphics);
        if (arrow) {
            j->removeTweens(arrow);
        }
    }
    _p1ScoreDisplay->setNumberSuffix("");
    _p2ScoreDisplay->setNumberSuffix("");
    if (auto t = veske::AAssets::getTexture("colon"); t && colon) {
        colon->setTexture(t);
    }
    setPositions();
    graphics->setY(0);
    hiddenGraphics->setVisible(false);
    hiddenGraphics->setAlpha(0);
    if (arrow) {
        arrow->setVisible(false);
    }
    nextBtn->setEnabled(false);
    replayBtn->setEnabled(false);
    _animatingIn = false;
    _slidIn = false;
}

// Turns the scoreboard into the panel. Digits and colon change to their "b" look together, and
// only then is the layout redone and the height measured for the slide.
void AfterLevelWindow::animateIn(double duration) {
    nextBtn->setEnabled(true);
    replayBtn->setEnabled(true);
    _p1ScoreDisplay->stopAnimations();
    _p2ScoreDisplay->stopAnimations();
    _p1ScoreDisplay->setNumberSuffix("b");
    _p2ScoreDisplay->setNumberSuffix("b");
    if (auto t = veske::AAssets::getTexture("colonb"); t && colon) {
        colon->setTexture(t);
    }
    setPositions();
    hiddenGraphics->setVisible(true);
    _animatingIn = true;
    auto* j = juggler();
    // The slide is upwards, so the target is negative. With a total height of 300, a button 50
    // high and the flag at 20 it is -(300 - 50 - 10) = -240.
    const double targetY =
        -(graphics->height() - nextBtn->height() - (player1TeamFlag ? player1TeamFlag->y() : 20) / 2);
    // With no clock to run tweens the panel jumps to its end state. The callback then runs before
    // animateIn returns, so a caller must set it beforehand.
    if (j == nullptr) {
        hiddenGraphics->setAlpha(0.999);
        graphics->setY(targetY);
        _animatingIn = false;
        _slidIn = true;
        if (onAnimInCompleteCallback) {
            onAnimInCompleteCallback();
        }
        return;
    }
    auto fade = j->tween(hiddenGraphics, duration, platform::Transitions::LINEAR);
    fade->animate("alpha", 0.999);
    // The flags change before the callback runs, so it already sees slidIn() as true. The lambda
    // holds a bare this; resetToInitialState and dispose remove the tween.
    fade->onComplete = [this] {
        _animatingIn = false;
        _slidIn = true;
        if (onAnimInCompleteCallback) {
            onAnimInCompleteCallback();
        }
    };
    j->tween(graphics, duration, platform::Transitions::EASE_IN_OUT)->animate("y", targetY);
    if (arrow) {
        const double arrowX = nextBtn->x() + nextBtn->width() / 2;
        // The arrow starts far above the panel and drops until its tip is 2 above Continue. Its
        // delay of 2 makes it land after the fade has ended, so the callback does not wait for it.
        arrow->setPosition(arrowX, -600);
        arrow->setVisible(true);
        auto drop = j->tween(arrow, duration, platform::Transitions::EASE_OUT);
        drop->animate("y", nextBtn->y() - 2);
        drop->delay = 2;
    }
}

// Missing settings count as a match outside the cup, so the button still leads somewhere.
void AfterLevelWindow::dispatchContinueSignal() {
    if (_levelSettings && _levelSettings->isCupMatch) {
        _continueSignal.dispatch();
    } else {
        continueMPGame();
    }
}

void AfterLevelWindow::continueMPGame() {
    platform::Value data = platform::Value::object();
    data.set(veske::GameEvent::TYPE_KEY, veske::ScreenNavID::CHANGE_SCREEN);
    data.set(veske::ScreenNavID::SCREEN_KEY, veske::ScreenNavID::SCREEN_PREVIOUS);
    dispatchEventWith(veske::GameEvent::GAME_EVENT, true, data);
}

// Only asks; nothing is charged here. The dialog also opens when the player cannot pay, with a
// plus in place of the tick, and payForReplay then refuses a yes.
void AfterLevelWindow::buyReplayClicked() {
    auto stats = veske::Game::statsAs<GameStats>();
    const Price price =
        stats ? restartPrice(stats->currency_Diamond(), stats->currency_Coin()) : Price{3000, false, false};
    const auto& manager = veske::Game::screenManager();
    auto screen = manager ? manager->activeScreen() : nullptr;
    // Without a screen to carry the dialog the restart is bought at once, if it is affordable.
    if (!screen) {
        if (price.affordable) {
            payForReplay();
        }
        return;
    }
    const auto b = replayBtn->getBounds(nullptr);
    // The dialog is anchored over the middle of the button, half its height above the top edge:
    // bounds with y 400 and height 60 give 370.
    auto dialog = veske::ConfirmationDialog::create<veske::PurchaseDialog>(
        platform::Point{b.x + b.width / 2, b.y - b.height / 2}, price.amount,
        image(price.diamonds ? "ico_diamant" : "ico_coin"),
        image(price.affordable ? "btn_ico_okay" : "btn_ico_plus"), image("btn_ico_cancel"), true);
    // The dialog belongs to the screen and may outlive the panel, hence the weak pointer. The
    // disposed test is needed as well, because someone may still hold a panel that was already
    // torn down. The window must be owned by a shared_ptr for this to work.
    std::weak_ptr<AfterLevelWindow> self = std::static_pointer_cast<AfterLevelWindow>(sharedFromThis());
    dialog->onAnswerChosen_Sig.add([self](bool yes, const platform::Value&) {
        auto panel = self.lock();
        if (!yes || !panel || panel->_disposed) {
            return;
        }
        panel->payForReplay();
    });
    screen->addChild(dialog);
}

// The price is worked out afresh, because the balance may have changed while the dialog was open:
// a player who has gained a first diamond is now asked for 5 diamonds instead of coins. Too little
// means no signal and no charge.
void AfterLevelWindow::payForReplay() {
    auto stats = veske::Game::statsAs<GameStats>();
    if (stats) {
        const Price price = restartPrice(stats->currency_Diamond(), stats->currency_Coin());
        if (!price.affordable) {
            return;
        }
        if (price.diamonds) {
            stats->setCurrency_Diamond(stats->currency_Diamond() - price.amount);
        } else {
            stats->setCurrency_Coin(stats->currency_Coin() - price.amount);
        }
        // The currency is taken first, so listeners already see the new balance. What follows uses
        // only a local price and a static method, so it does not depend on the state listeners
        // leave the panel in.
        _replaySignal.dispatch();
        trackReplay(price.amount);
        return;
    }
    _replaySignal.dispatch();
}

void AfterLevelWindow::trackReplay(int price) {
    Tracker::trackEvent(MATCH_RESTART_EVENT, Cup::currentTeamID(), Cup::currentPlayerID(), price);
}

// The badge joins graphics, so it slides with the panel but does not fade with the hidden parts.
// It is placed once, from where Continue stands now; setPositions does not move it.
void AfterLevelWindow::showAdReward(const std::string& iconTextureName, int amount) {
    hideAdReward();
    _adRewardDisplay = std::make_shared<veske::BonusCashInLevel>(iconTextureName, amount);
    _adRewardDisplay->setName("adRewardDisplay");
    // The row ends with its icon; the digits' unused places lie to the left and stay empty.
    const auto& icon = _adRewardDisplay->icon();
    const double rowEnd = icon ? icon->x() + icon->width() : _adRewardDisplay->width();
    // Puts the right end of the icon 5 before Continue. With Continue at 90 and a row ending at
    // 80, the badge goes to 90 - 5 - 80 = 5, and its icon ends at 85.
    _adRewardDisplay->setPosition(nextBtn->x() - AD_REWARD_GAP - rowEnd,
                                  nextBtn->y() + (nextBtn->height() - _adRewardDisplay->height()) / 2);
    graphics->addChild(_adRewardDisplay);
}

// Does nothing without a badge, so showAdReward and dispose can call it unconditionally.
void AfterLevelWindow::hideAdReward() {
    if (_adRewardDisplay) {
        _adRewardDisplay->removeFromParent();
        _adRewardDisplay->dispose();
        _adRewardDisplay.reset();
    }
}

void AfterLevelWindow::setButtonsEnabled(bool enabled) {
    nextBtn->setEnabled(enabled);
    replayBtn->setEnabled(enabled);
    // The arrow and the badge take no touches of their own; they only follow the buttons.
    for (const auto& d : {platform::DisplayObjectPtr(arrow), platform::DisplayObjectPtr(_adRewardDisplay)}) {
        if (d) {
            d->setTouchable(enabled);
        }
    }
}

void AfterLevelWindow::setButtonsVisible(bool visible) {
    // The arrow is null when its texture is missing, and the badge exists only between
    // showAdReward and hideAdReward, hence the test on each.
    for (const auto& d : {platform::DisplayObjectPtr(nextBtn), platform::DisplayObjectPtr(replayBtn),
                          platform::DisplayObjectPtr(arrow), platform::DisplayObjectPtr(_adRewardDisplay)}) {
        if (d) {
            d->setVisible(visible);
        }
    }
}

void AfterLevelWindow::showButtons() {
    setButtonsVisible(true);
}

void AfterLevelWindow::hideButtons() {
    setButtonsVisible(false);
}

// The old connection is cut first, so one tip at most reports touches. A null tip just ends the
// reporting.
void AfterLevelWindow::setTip(const platform::DisplayObjectPtr& tip, const std::string& text) {
    _tipTouch.disconnect();
    _tipText = text;
    if (!tip) {
        return;
    }
    // A bare pointer is enough, since the listener sits on the tip itself; a shared one could make
    // the tip keep itself alive.
    auto* target = tip.get();
    _tipTouch = tip->addEventListener(platform::Event::TOUCH, [this, target](platform::Event& e) {
        auto* touch = dynamic_cast<platform::TouchEvent*>(&e);
        // Only the start of a touch counts, so one tap with its moves and its end is reported
        // once.
        if (touch != nullptr && touch->getTouch(target, platform::TouchPhase::Began) != nullptr) {
            onTipTouched();
        }
    });
}

void AfterLevelWindow::onTipTouched() {
    Tracker::trackEvent(HINT_CLICKED_EVENT, _tipText);
}

// A second call does nothing. The flag is set first and the base class comes last, because the
// steps between still use the children. The tip is disconnected by hand as it may live outside the
// panel, and its listener holds a bare this.
void AfterLevelWindow::dispose() {
    if (_disposed) {
        return;
    }
    _disposed = true;
    if (auto* j = juggler()) {
        j->removeTweens(graphics);
        j->removeTweens(hiddenGraphics);
        if (arrow) {
            j->removeTweens(arrow);
        }
    }
    _replaySignal.removeAll();
    _continueSignal.removeAll();
    onAnimInCompleteCallback = nullptr;
    hideAdReward();
    _tipTouch.disconnect();
    platform::Sprite::dispose();
}

} // namespace rinkmash
