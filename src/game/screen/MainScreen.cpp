/*
 * Builds the main menu's controls in the constructor and answers game events in doGameAction,
 * which tries the menu's windows first, then the maker's links and then the base screen. The
 * games-service button changes its duty as results arrive: it signs in, retries a failed sync, and
 * at last opens the achievements. Each result handler sets the next action and enables the button
 * again when it may be pressed. Back and home close an open window or, with none open, ask whether
 * to quit.
 */
#include "game/screen/MainScreen.hpp"

#include "baseutils/locale/LocaleManager.hpp"
#include "game/level/BasicLevel.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/SignInBonus.hpp"
#include "game/screen/CreditsScreen.hpp"
#include "game/screen/MakerLinks.hpp"
#include "game/screen/StageSize.hpp"
#include "game/window/ButtonFactory.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "game/window/LanguageWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ACreditsScreen.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <cmath>
#include <exception>
#include <numbers>

namespace rinkmash {

namespace {

// A game button without the click sound.
veske::ButtonPtr silent(veske::ButtonPtr button) {
    button->releasedCSound = nullptr;
    return button;
}

// A null with a texture's type. The factory accepts a background as a name or as a texture, and a
// bare nullptr would not say which is meant.
platform::TexturePtr noBackground() {
    return nullptr;
}

} // namespace

MainScreen::MainScreen() {
    screenID = SCREEN_ID;
    MakerLinks::apply();
    buildControls();
    setUpGamesService();
    // Connected after buildControls, so a language change finds the language button if there is
    // one.
    if (auto* engine = veske::VeskEngine::instance()) {
        _localeConnection = engine->onLocaleChanged_Sig().add(
            [this](const std::string& langID) { onLanguageChanged(langID); });
    }
    // The map holds makers, not windows: each opening gets a fresh window, and nothing is built
    // until it is asked for.
    _windows[CLOSE_APP_WINDOW] = [] { return std::make_shared<CloseAppConfirmWindow>(); };
    _windows[LANGUAGE_WINDOW] = [] { return std::make_shared<LanguageWindow>(); };
    deactivateScreen();
    hideScreen();
}

MainScreen::~MainScreen() = default;

void MainScreen::buildControls() {
    const auto [w, h] = StageSize::current();
    if (auto title = veske::AAssets::getTexture("title")) {
        auto image = std::make_shared<platform::Image>(title);
        image->setTouchable(false);
        image->setName("title");
        image->setPosition(std::floor((w - image->width()) / 2), MARGIN);
        addChild(image);
    }

    playBtn = ButtonFactory::changeScreenBtn(std::string(ButtonFactory::SMALL_CLASSIC_BG),
                                             std::string("btn_ico_play"), CUP_PICK_SCREEN);
    playBtn->setName("playBtn");
    // Scaled before it is placed, because the centring below reads the button's width and height.
    playBtn->setScale(1.3);
    playBtn->setPosition(std::floor((w - playBtn->width()) / 2), std::floor((h - playBtn->height()) / 2));
    addChild(playBtn);

    multiPlayBtn = ButtonFactory::changeScreenBtn(std::string(ButtonFactory::SMALL_CLASSIC_BG),
                                                  std::string("btn_ico_multiplayer"), TWO_PLAYER_SCREEN);
    multiPlayBtn->setName("multiPlayBtn");
    multiPlayBtn->setPosition(std::floor((w - multiPlayBtn->width()) / 2),
                              playBtn->y() + playBtn->height() + MARGIN);
    addChild(multiPlayBtn);

    closeBtn = silent(ButtonFactory::classicSmallButton(std::string("btn_ico_cancel")));
    closeBtn->setName("closeBtn");
    // The exit button quits at once; only the back key asks first.
    closeBtn->setReleaseCallback([](const std::string&, const platform::Value&) { exitApp(); });
    closeBtn->setPosition(MARGIN, MARGIN);
    addChild(closeBtn);

    creditsBtn = ButtonFactory::changeScreenBtn(noBackground(), std::string("btn_ico_credits"),
                                                veske::ScreenNavID::SCREEN_CREDITS);
    creditsBtn->setName("creditsBtn");
    // Centred under the exit button. With an exit button 60 wide and this one 40, x is 10 + 20 / 2
    // = 20; a wider button would stick out equally on both sides.
    creditsBtn->setPosition(MARGIN + std::floor((closeBtn->width() - creditsBtn->width()) / 2),
                            closeBtn->y() + closeBtn->height() + MARGIN);
    addChild(creditsBtn);

    soundsBtn = veske::Button::create<veske::SoundButton3S>();
    soundsBtn->setUpIcons(ButtonFactory::resolveIcon(std::string(ButtonFactory::SOUND_ICONS[0])),
                          ButtonFactory::resolveIcon(std::string(ButtonFactory::SOUND_ICONS[1])),
                          ButtonFactory::resolveIcon(std::string(ButtonFactory::SOUND_ICONS[2])));
    ButtonFactory::applyGameLook(*soundsBtn);
    soundsBtn->setName("soundsBtn");
    soundsBtn->setPosition(w - soundsBtn->width() - MARGIN, MARGIN);
    addChild(soundsBtn);

    const auto& locales = veske::Game::localeManager();
    if (locales && locales->loadedLocales().size() > 1) {
        auto flag = flagTexture(locales->getString(FLAG_KEY));
        // The flag is the button's background, not its icon, so a language change swaps the state
        // textures. The button's id is the window's id, which doGameAction recognises.
        languageBtn = ButtonFactory::classicBtn(flag, platform::DisplayObjectPtr(), LANGUAGE_WINDOW);
        languageBtn->setName("languageBtn");
        languageBtn->setScale(0.7);
        placeLanguageButton();
        addChild(languageBtn);
    }

    logoBtn = silent(ButtonFactory::classicBtn(noBackground(), std::string("vesk_logo600x600"),
                                               veske::ACreditsScreen::VESK_WEB));
    logoBtn->setName("logoBtn");
    logoBtn->setScale(0.7);
    logoBtn->setPosition(MARGIN, h - logoBtn->height() - MARGIN);
    addChild(logoBtn);

    for (const auto& control : std::initializer_list<platform::DisplayObjectPtr>{
             playBtn, multiPlayBtn, creditsBtn, closeBtn, soundsBtn, logoBtn}) {
        registerActiveObject(control);
    }
    // Registered apart from the list above because it may be null.
    if (languageBtn) {
        registerActiveObject(languageBtn);
    }
}

// Puts the button left of the sound button and level with its middle. With the sound button at y
// 10 and 60 high, a flag 40 high stands at 10 + 20 / 2 = 20. Needs both buttons to exist.
void MainScreen::placeLanguageButton() {
    languageBtn->setPosition(soundsBtn->x() - languageBtn->width() - MARGIN,
                             soundsBtn->y() + std::floor((soundsBtn->height() - languageBtn->height()) / 2));
}

// Both an empty name and a name without a texture fall back to the default flag.
platform::TexturePtr MainScreen::flagTexture(const std::string& name) {
    auto texture = name.empty() ? nullptr : veske::AAssets::getTexture(name);
    return texture ? texture : veske::AAssets::getTexture(DEFAULT_FLAG);
}

void MainScreen::onLanguageChanged(const std::string& langID) {
    if (!languageBtn) {
        return;
    }
    std::string name;
    if (const auto& locales = veske::Game::localeManager()) {
        // Looks the flag up under the language id that came with the signal, so the result does
        // not depend on which locale is current at that moment.
        name = locales->getLocaleString(langID, baseutils::LocaleManager::defaultBundleName, FLAG_KEY);
    }
    auto flag = flagTexture(name);
    languageBtn->setStateTextures(flag, flag, flag);
    // The new flag may differ in size from the old one, so the position is worked out again.
    placeLanguageButton();
}

void MainScreen::setUpGamesService() {
    googleGamesUtils = &GoogleGamesUtils::getInstance();
    _signInConnection =
        googleGamesUtils->onSignInResult_Sig.add([this](bool success) { onSignedInGoogleGames(success); });
    ggSignInBtn = googleGamesUtils->getSignInButton();
    // Everything below hangs on this button. The sign-in connection made above stays, and its
    // handler returns early while the button is null.
    if (!ggSignInBtn) {
        return;
    }
    const auto [w, h] = StageSize::current();
    auto background = ButtonFactory::resolveBackground(std::string(ButtonFactory::SMALL_CLASSIC_BG));
    ggSignInBtn->setStateTextures(background, background, background);
    ggSignInBtn->setOverStateEnabled(false);
    ggSignInBtn->setName("ggSignInBtn");
    setSignInIcon(SIGN_IN_ICON);
    setSignInAction([this] { googleGamesUtils->signIn(); }, true);
    ggSignInBtn->setPosition(w - ggSignInBtn->width() - MARGIN, h - ggSignInBtn->height() - MARGIN);
    addChild(ggSignInBtn);

    ggLeaderboardsBtn = silent(ButtonFactory::classicSmallButton(std::string(LEADERBOARDS_ICON)));
    ggLeaderboardsBtn->setName("ggLeaderboardsBtn");
    ggLeaderboardsBtn->setReleaseCallback(
        [this](const std::string&, const platform::Value&) { googleGamesUtils->displayLeaderBoards(); });
    ggLeaderboardsBtn->setPosition(ggSignInBtn->x() - ggLeaderboardsBtn->width() - MARGIN, ggSignInBtn->y());
    // Hidden and disabled until onSyncedGoogleGames reports a success.
    ggLeaderboardsBtn->setVisible(false);
    ggLeaderboardsBtn->setEnabled(false);
    addChild(ggLeaderboardsBtn);

    if (!SignInBonus::paid()) {
        logInBonusSprite = std::make_shared<veske::BonusCashInLevel>(BONUS_ICON, SignInBonus::COINS);
        logInBonusSprite->setName("logInBonusSprite");
        logInBonusSprite->setTouchable(false);
        // The constant is in degrees and the rotation in radians: -30 becomes about -0.52. It must
        // be set before getBounds, which measures the turned label.
        logInBonusSprite->setRotation(BONUS_ROTATION_DEGREES * std::numbers::pi / 180);
        addChild(logInBonusSprite);
        // Over the button's top right corner, whatever the label's own origin.
        const auto bounds = logInBonusSprite->getBounds(this);
        // Subtracting the measured right and bottom edges moves those edges to the wanted point.
        // With the button at x 700 and 90 wide, and the label's right edge at 30, x is 700 + 90 +
        // 5 - 30 = 765, so the label ends at 795, 5 past the button. Its bottom edge lands at half
        // the button's height.
        logInBonusSprite->setPosition(
            ggSignInBtn->x() + ggSignInBtn->width() + MARGIN / 2 - (bounds.x + bounds.width),
            ggSignInBtn->y() + std::floor(ggSignInBtn->height() / 2) - (bounds.y + bounds.height));
    }
}

void MainScreen::setSignInIcon(const std::string& texture) {
    auto icon = ButtonFactory::resolveIcon(texture);
    ggSignInBtn->setIcon(icon);
}

// Replaces whatever a press did before. With disableFirst the button is disabled before the action
// starts, so a second press cannot start a second request; a result handler then has to enable it
// again.
void MainScreen::setSignInAction(std::function<void()> action, bool disableFirst) {
    ggSignInBtn->setReleaseCallback(
        [this, action = std::move(action), disableFirst](const std::string&, const platform::Value&) {
            if (disableFirst) {
                ggSignInBtn->setEnabled(false);
            }
            action();
        });
}

void MainScreen::onSignedInGoogleGames(bool success) {
    if (!ggSignInBtn) {
        return;
    }
    if (!success) {
        // Back to a button that can be pressed to try the sign-in once more.
        setSignInAction([this] { googleGamesUtils->signIn(); }, true);
        ggSignInBtn->setEnabled(true);
        return;
    }
    // Later sign-in results are not the menu's business.
    _signInConnection.disconnect();
    // Connected before the sync is started below, so that a result arriving at once is still
    // heard.
    _syncConnection = googleGamesUtils->onSyncToGoogleResult_Sig.add(
        [this](bool synced, const GoogleGamesUtils::ServiceList&) { onSyncedGoogleGames(synced); });
    googleGamesUtils->linkAchievementManager(veske::Game::achievementsManager());
    setSignInIcon(SYNC_ICON);
    // Disabled before the sync starts: a sync that fails at once enables it again for the retry.
    ggSignInBtn->setEnabled(false);
    googleGamesUtils->syncAchievementsToGoogle();
    // Asked for here and again after a good sync; payOnce and the paid check keep that to one
    // payment.
    payBonus();
}

void MainScreen::onSyncedGoogleGames(bool success) {
    if (!success) {
        // From here a press repeats only the sync, since the sign-in has already succeeded. The
        // sync icon stays.
        setSignInAction([this] { googleGamesUtils->syncAchievementsToGoogle(); }, true);
        ggSignInBtn->setEnabled(true);
        return;
    }
    _syncConnection.disconnect();
    setSignInIcon(SIGN_IN_ICON);
    // Opening the achievements brings no result that would enable the button again, so it must not
    // disable itself here.
    setSignInAction([this] { googleGamesUtils->displayAchievements(); }, false);
    ggLeaderboardsBtn->setVisible(true);
    ggLeaderboardsBtn->setEnabled(true);
    ggSignInBtn->setEnabled(true);
    payBonus();
}

void MainScreen::payBonus() {
    SignInBonus::payOnce();
    // The badge goes only when the bonus counts as paid, so it stays if the payment did not go
    // through. The null check covers later calls and a menu built after the payment.
    if (logInBonusSprite && SignInBonus::paid()) {
        logInBonusSprite->removeFromParent();
        logInBonusSprite.reset();
    }
}

veske::ALevelPtr MainScreen::createLevel(const platform::Value& params) {
    veske::ALevelScreen::createLevel(params);
    // The menu's level is the same whatever the parameters say; they only reach the base call.
    return std::make_shared<BasicLevel>(this, LevelSettings::getLevelSettings(4));
}

// Returns false for an id that has no maker in _windows, and true once the window was handed over
// for opening.
bool MainScreen::openWindowByID(const std::string& id) {
    auto found = _windows.find(id);
    if (found == _windows.end()) {
        return false;
    }
    auto window = found->second();
    if (id == CLOSE_APP_WINDOW) {
        if (auto question = std::dynamic_pointer_cast<CloseAppConfirmWindow>(window)) {
            // Connected before the window opens, so no answer can be missed. The connection is
            // kept in a member because the answer comes after this method has returned.
            _closeAnswerConnection = question->onAnswerChosen_Sig().add(
                [this](int answer, const platform::Value&) { onCloseAppWindowAnswer(answer); });
        }
    }
    openExternalWindow(window);
    return true;
}

bool MainScreen::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == LANGUAGE_WINDOW || gameEvent == CLOSE_APP_WINDOW) {
        openWindowByID(gameEvent);
        return true;
    }
    // Handled ahead of the other links because a visit to the maker's page also counts in the
    // statistics. The event is reported as handled whether or not a page opened.
    if (gameEvent == veske::ACreditsScreen::VESK_WEB) {
        // A link without an address opens nothing and earns nothing.
        if (veske::ACreditsScreen::linkConfigured(gameEvent)) {
            CreditsScreen::recordLinkVisit(gameEvent);
        }
        veske::ACreditsScreen::openVeskLink(gameEvent);
        return true;
    }
    if (veske::ACreditsScreen::openVeskLink(gameEvent)) {
        return true;
    }
    return veske::ALevelScreen::doGameAction(gameEvent, params);
}

void MainScreen::onCloseAppWindowAnswer(int answer) {
    // Any answer other than yes counts as a refusal: the menu stops listening and closes the
    // window.
    if (answer == veske::ConfirmationWindow::ANSWER_YES) {
        exitApp();
        return;
    }
    _closeAnswerConnection.disconnect();
    forceCloseExternalWindow();
}

// Returns false only when it opens the quit question. Closing a window returns true, as do the
// keys it does not handle.
bool MainScreen::onMobileKeyPressed(const platform::KeyInput& event) {
    if (event.keyCode != platform::KeyCode::BACK && event.keyCode != platform::KeyCode::HOME) {
        return true;
    }
    if (!openedExtWindow()) {
        doGameAction(CLOSE_APP_WINDOW);
        return false;
    }
    closeExternalWindow();
    return true;
}

void MainScreen::deactivateScreen() {
    // A failure to hide the banner must not keep the base class from deactivating the screen, so
    // standard exceptions end here.
    try {
        AdMobUtils::hideBanner();
    } catch (const std::exception&) {
        // No banner to hide.
    }
    veske::ALevelScreen::deactivateScreen();
}

void MainScreen::exitApp() {
    // A hook that is set replaces the whole exit: neither the quit nor the notice below happens.
    // With no hook and no current app the call does nothing.
    if (exitHook) {
        exitHook();
        return;
    }
    if (auto* app = platform::App::current()) {
        app->quit();
        app->onExiting.dispatch();
    }
}

} // namespace rinkmash
