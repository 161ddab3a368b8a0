/*
 * Runs the main menu and the credits screen on a real stage with a real model and operates them by
 * touches and device keys. What a screen does towards the outside is caught: navigation events go
 * to a list, opened addresses and the exit go to hooks. The tests then compare those records with
 * the model's achievements, statistics and coins. A second fixture adds a scripted games service
 * and plays out sign-in, achievement sync and the one-time bonus, including failed steps.
 */
#include "game/screen/CreditsScreen.hpp"
#include "game/screen/MainScreen.hpp"

#include "baseutils/locale/LocaleManagerForMobile.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/level/BasicLevel.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/SignInBonus.hpp"
#include "game/model/GameModel.hpp"
#include "game/model/RinkmashAchievements.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/statistics/GeneralStats.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/CloseAppConfirmWindow.hpp"
#include "game/window/LanguageWindow.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/app/UrlOpener.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "platform/services/games/GamesScriptedService.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <algorithm>
#include <string>
#include <vector>

using namespace rinkmash;

namespace {

// One game event a screen sent upwards; the signal's middle flag is not kept.
struct Sent {
    std::string id;
    platform::Value params;
};

class MenuScreens : public matchtest::MatchTest {
protected:
    // The base fixture comes first because its engine supplies the layer put on the stage. The two
    // hooks replace opening an address and leaving the app, so a tap on the logo or on exit only
    // leaves a record.
    void SetUp() override {
        MatchTest::SetUp();
        startModel();
        stage = platform::Stage::create(854, 480);
        stage->addChild(engine->stateLayer());
        manager = std::make_shared<veske::ScreenManager>(stage);
        veske::Game::setScreenManager(manager);
        platform::UrlOpener::setHook([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        MainScreen::exitHook = [this] { ++exits; };
    }
    // Both hooks capture this fixture, so they go first. The queue is drained while the screens,
    // stage and model still exist, because a deferred call may use them. Screens are then
    // deactivated and removed before the base fixture is torn down, and the model goes last.
    void TearDown() override {
        MainScreen::exitHook = nullptr;
        platform::UrlOpener::setHook({});
        GoogleGamesUtils::resetInstance();
        GoogleGamesUtils::setService(nullptr);
        platform::MainQueue::drain();
        for (auto* screen : shown) {
            screen->deactivateScreen();
            screen->removeFromParent();
        }
        MatchTest::TearDown();
        veske::Game::reset();
        manager.reset();
        model.reset();
    }
    // Separate from SetUp because the credits test starts a second model to see what the first one
    // saved.
    void startModel() { model = testsupport::startInstalledModel(timers); }
    // On the stage and active, with what it sends on up recorded.
    template <class S> std::shared_ptr<S> show() {
        // The recorder is connected only after activation and showing, so events sent during those
        // two calls don't appear in sent. Two steps then pass before the test gets the screen.
        auto screen = std::make_shared<S>();
        stage->addChild(screen);
        screen->activateScreen();
        screen->showScreen();
        screen->onGameEvent_Sig.add([this](const std::string& id, bool, const platform::Value& params) {
            sent.push_back({id, params});
        });
        shown.push_back(screen.get());
        step(2);
        return screen;
    }
    // Touches the stage at the centre of the object's bounds and not the object itself, so the
    // stage still has to find the target. For bounds starting at x = 100 with a width of 40 the
    // touch lands at 120. The object must not be null.
    void tap(const platform::DisplayObjectPtr& object) {
        const auto r = object->getBounds(stage.get());
        stage->touch(0, platform::TouchInput::Phase::Down, r.x + r.width / 2, r.y + r.height / 2);
        stage->touch(0, platform::TouchInput::Phase::Up, r.x + r.width / 2, r.y + r.height / 2);
    }
    static platform::KeyInput key(std::uint32_t code) {
        platform::KeyInput k;
        k.keyCode = code;
        return k;
    }
    // Looks only at achievements already unlocked, so an id that doesn't exist reads as false too.
    bool unlocked(const std::string& id) const {
        const auto& all = model->achievements->unlockedAchievements();
        return std::any_of(all.begin(), all.end(), [&](const auto& a) { return a->ID() == id; });
    }
    // Fetched from the current model on each call, so after a restart it gives the new model's
    // record and not the old one.
    std::shared_ptr<GeneralStats> general() const { return model->stats->generalStats(); }

    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<veske::ScreenManager> manager;
    // Not owning: the stage holds the screens as children, which keeps these pointers valid even
    // where a test drops its own reference.
    std::vector<veske::Screen*> shown;
    std::vector<Sent> sent;
    std::vector<std::string> opened;
    int exits = 0;
};

// Covers the menu without outside services: each navigation button sends exactly one screen
// change, and the optional controls are absent rather than hidden.
TEST_F(MenuScreens, WithoutAGamesServiceTheMenuOffersItsOwnControlsOnly) {
    auto menu = show<MainScreen>();
    struct Case {
        const char* what;
        veske::ButtonPtr button;
        std::string screen;
    } cases[] = {{"play", menu->playBtn, MainScreen::CUP_PICK_SCREEN},
                 {"two players", menu->multiPlayBtn, MainScreen::TWO_PLAYER_SCREEN},
                 {"credits", menu->creditsBtn, CreditsScreen::SCREEN_ID}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row so that the count of 1 refers to this tap alone.
        sent.clear();
        ASSERT_TRUE(c.button);
        tap(c.button);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, veske::ScreenNavID::CHANGE_SCREEN);
        EXPECT_EQ(sent[0].params.get(veske::ScreenNavID::SCREEN_KEY).asString(), c.screen);
    }
    // The exit button quits at once, silently, without a question.
    sent.clear();
    tap(menu->closeBtn);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(menu->openedExtWindow());
    ASSERT_TRUE(menu->soundsBtn);
    EXPECT_FALSE(menu->soundsBtn->upState()) << "the sound button has no background";
    // No games service here: no sign-in, no leaderboards, no badge; a single language: no flag.
    EXPECT_FALSE(menu->ggSignInBtn);
    EXPECT_FALSE(menu->ggLeaderboardsBtn);
    EXPECT_FALSE(menu->logInBonusSprite);
    EXPECT_FALSE(menu->languageBtn);
    // Play, two players, credits, close, sound and the logo keep their states across visits.
    menu->deactivateScreen();
    // Leaving saves the state of six controls and disables them, and coming back restores them.
    // Adding a control that is saved as well changes this number.
    EXPECT_EQ(menu->savedEnableStates().size(), 6u);
    EXPECT_FALSE(menu->playBtn->enabled());
    menu->activateScreen();
    EXPECT_TRUE(menu->playBtn->enabled());
}

// The flag depends on how many languages are loaded when the menu is built, so the locales are
// replaced before each new menu.
TEST_F(MenuScreens, TheFlagShowsWithSeveralLanguagesAndFollowsAChange) {
    // Bundles load over several steps, hence the wait of at most 600. A failed ASSERT in here
    // leaves only the lambda and not the test. The first language of the list heads the chain, so
    // the menu starts with the American flag.
    auto load = [this](const std::vector<std::string>& languages) {
        auto locales = std::make_shared<baseutils::LocaleManagerForMobile>();
        std::vector<baseutils::LocaleManager::BundleRequest> bundles;
        for (const auto& id : languages) {
            bundles.push_back({id, baseutils::LocaleManager::defaultBundleName, true});
        }
        locales->addRequiredBundles(bundles, [](bool) {});
        for (int i = 0; i < 600 && !locales->requiredBundlesReady(); ++i) {
            step(1);
        }
        ASSERT_TRUE(locales->requiredBundlesReady());
        locales->setLocaleChain(languages);
        veske::Game::setLocales(locales);
    };
    load({"en-US"});
    EXPECT_FALSE(show<MainScreen>()->languageBtn) << "a single language";

    load({"en-US", "fr-FR"});
    auto menu = show<MainScreen>();
    ASSERT_TRUE(menu->languageBtn);
    EXPECT_EQ(menu->languageBtn->upState(), veske::AAssets::getTexture("flag_usa"));
    // German is not among the loaded languages and has to fall back to the default flag.
    struct Case {
        const char* language;
        const char* flag;
    } cases[] = {{"fr-FR", "flag_france"}, {"de-DE", MainScreen::DEFAULT_FLAG}, {"en-US", "flag_usa"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        menu->onLanguageChanged(c.language);
        const auto flag = veske::AAssets::getTexture(c.flag);
        ASSERT_TRUE(flag);
        // Up, down and over share one texture, so the flag must be replaced in all three or the
        // old one would show while the button is pressed.
        EXPECT_EQ(menu->languageBtn->upState(), flag);
        EXPECT_EQ(menu->languageBtn->downState(), flag);
        EXPECT_EQ(menu->languageBtn->overState(), flag);
    }
    sent.clear();
    tap(menu->languageBtn);
    EXPECT_TRUE(std::dynamic_pointer_cast<LanguageWindow>(menu->openedExtWindow()));
    EXPECT_TRUE(sent.empty()) << "the menu handles its own window";
    menu->deactivateScreen();
    // The six controls of the plain menu plus the language button.
    EXPECT_EQ(menu->savedEnableStates().size(), 7u);
}

// Walks through the ways out of the exit question in turn: the cancel button, the home key and
// Yes. The question is fetched anew each time because the previous window has closed.
TEST_F(MenuScreens, TheBackKeyAsksAndEveryWayOfCancellingClosesTheQuestionOnce) {
    auto menu = show<MainScreen>();
    // Presses back and gives the window 60 steps to open. The result is null if another window or
    // none is open, so callers check it before use.
    auto ask = [&] {
        EXPECT_FALSE(menu->onMobileKeyPressed(key(platform::KeyCode::BACK))) << "consumed";
        step(60);
        auto question = std::dynamic_pointer_cast<CloseAppConfirmWindow>(menu->openedExtWindow());
        EXPECT_TRUE(question);
        return question;
    };
    auto question = ask();
    ASSERT_TRUE(question);
    // The upper bound is what matters here: a second close request for the same question would be
    // an error.
    int closes = 0;
    question->onCloseRequest_Sig().add([&] { ++closes; });
    tap(question->cancelButton());
    step(60);
    EXPECT_FALSE(menu->openedExtWindow());
    EXPECT_LE(closes, 1);

    // The home key with the question open closes it as its Cancel, not consumed.
    question = ask();
    ASSERT_TRUE(question);
    EXPECT_TRUE(menu->onMobileKeyPressed(key(platform::KeyCode::HOME)));
    EXPECT_FALSE(menu->openedExtWindow());
    // The test's own pointer keeps the question alive after the menu has let go of it, so its
    // answer can still be read.
    EXPECT_TRUE(question->answerChosen());
    EXPECT_EQ(exits, 0) << "answered Cancel";
    // The home key must neither leave the question waiting in the queue nor open it again later,
    // which the 60 further steps confirm.
    EXPECT_EQ(menu->numQueuedWindows(), 0u);
    step(60);
    EXPECT_FALSE(menu->openedExtWindow());

    // The menu key does nothing; Yes quits.
    EXPECT_TRUE(menu->onMobileKeyPressed(key(platform::KeyCode::MENU)));
    EXPECT_FALSE(menu->openedExtWindow());
    EXPECT_EQ(exits, 0);
    question = ask();
    ASSERT_TRUE(question);
    tap(question->yesButton());
    EXPECT_EQ(exits, 1);
    // Quitting is the app's now; the question closes on its own.
    step(60);
}

// The second tap must leave the number of unlocks unchanged and still open the address, so the
// list ends with two equal entries.
TEST_F(MenuScreens, TheLogoEarnsItsAchievementOnceAndOpensTheMakersPageEveryTime) {
    auto menu = show<MainScreen>();
    tap(menu->logoBtn);
    EXPECT_TRUE(general()->clickedVeskgamesLogo);
    EXPECT_TRUE(unlocked(RinkmashAchievements::ACH_VESKGAMES));
    const auto unlocks = model->achievements->unlockedAchievements().size();
    tap(menu->logoBtn);
    EXPECT_EQ(model->achievements->unlockedAchievements().size(), unlocks);
    EXPECT_EQ(opened, std::vector<std::string>(2, veske::ACreditsScreen::VESK_WEB_LINK));
}

TEST_F(MenuScreens, ALinkWithoutAnAddressOpensNothingAndEarnsNothing) {
    auto menu = show<MainScreen>();
    // Cleared after the menu was built and before the tap, which shows that the address is read at
    // the moment of the press.
    veske::ACreditsScreen::VESK_WEB_LINK.clear();
    tap(menu->logoBtn);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(general()->clickedVeskgamesLogo);
    EXPECT_FALSE(unlocked(RinkmashAchievements::ACH_VESKGAMES));
}

// The level shows one window at a time. A second request while the first is open waits in the
// queue, and closing the first brings up the waiting one, which must be a different object of the
// same type.
TEST_F(MenuScreens, TheMenuRinkQueuesTheAchievementsWindowBehindAnOpenOne) {
    auto menu = show<MainScreen>();
    auto level = std::dynamic_pointer_cast<BasicLevel>(menu->currentLevel());
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->settings()->showSpectators);
    ASSERT_TRUE(level->doGameAction(veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW));
    auto first = level->openedExtWindow();
    ASSERT_TRUE(std::dynamic_pointer_cast<AchWindow>(first));
    ASSERT_TRUE(level->doGameAction(veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW));
    EXPECT_EQ(level->openedExtWindow(), first);
    EXPECT_EQ(level->numQueuedWindows(), 1u);
    level->closeExternalWindow();
    EXPECT_NE(level->openedExtWindow(), first);
    EXPECT_TRUE(std::dynamic_pointer_cast<AchWindow>(level->openedExtWindow()));
}

// Presses every link twice: the address opens both times, the achievement comes with the first
// press only.
TEST_F(MenuScreens, EachCreditsLinkOpensItsAddressAndTheTwoAchievementsUnlockOnce) {
    auto credits = show<CreditsScreen>();
    struct Case {
        veske::ButtonPtr button;
        std::string address;
        const char* achievement;
    };
    std::vector<Case> cases{
        {credits->logoButton(), veske::ACreditsScreen::VESK_WEB_LINK, RinkmashAchievements::ACH_VESKGAMES}};
    // The order has to match linkButtons(), because the loop below pairs them by index. Index 4 is
    // the Facebook link, the only one of these five with an achievement.
    const std::vector<std::string> addresses{
        veske::ACreditsScreen::VESK_PLAY_LINK, veske::ACreditsScreen::VESK_GOOGLE_PLUS_LINK,
        veske::ACreditsScreen::VESK_YOUTUBE_LINK, veske::ACreditsScreen::VESK_TWITTER_LINK,
        veske::ACreditsScreen::VESK_FACEBOOK_LINK};
    ASSERT_EQ(credits->linkButtons().size(), 6u);
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        cases.push_back({credits->linkButtons()[i], addresses[i],
                         i == 4 ? RinkmashAchievements::ACH_FACEBOOK_FAN : nullptr});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        for (int press = 0; press < 2; ++press) {
            opened.clear();
            const auto before = model->achievements->unlockedAchievements().size();
            tap(c.button);
            EXPECT_EQ(opened, std::vector<std::string>{c.address});
            // The added condition counts as 0 or 1. The Facebook link gives before + 1 on its
            // first press and before + 0 on the second; a link without an achievement adds 0 both
            // times.
            EXPECT_EQ(model->achievements->unlockedAchievements().size(),
                      before + (c.achievement && press == 0));
        }
        if (c.achievement) {
            EXPECT_TRUE(unlocked(c.achievement));
        }
    }
    EXPECT_TRUE(general()->clickedVeskgamesLogo);
    EXPECT_TRUE(general()->isFanOnFacebook);
    // The sixth icon opens nothing.
    opened.clear();
    sent.clear();
    tap(credits->linkButtons()[5]);
    EXPECT_TRUE(opened.empty());
    // Both flags were saved with their unlocks: a new start has them.
    model.reset();
    // The old model is gone and the shared game state is cleared before the new start, so the two
    // flags below can only come from storage.
    veske::Game::reset();
    startModel();
    EXPECT_TRUE(general()->clickedVeskgamesLogo);
    EXPECT_TRUE(general()->isFanOnFacebook);
}

// The version text works as a switch for the stage's statistics overlay, and the four device keys
// each send one change to the main menu.
TEST_F(MenuScreens, TheCreditsVersionTogglesTheOverlayAndEveryDeviceKeyLeadsToTheMenu) {
    auto credits = show<CreditsScreen>();
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with "v ".
    EXPECT_EQ(credits->versionText()->text().rfind("v ", 0), 0u);
    ASSERT_FALSE(stage->statsShown());
    tap(credits->versionText());
    EXPECT_TRUE(stage->statsShown());
    tap(credits->versionText());
    EXPECT_FALSE(stage->statsShown());
    for (std::uint32_t code : {platform::KeyCode::MENU, platform::KeyCode::BACK, platform::KeyCode::HOME,
                               platform::KeyCode::SEARCH}) {
        sent.clear();
        // False means the screen used the key up. An ordinary key such as 'a' below gives true and
        // sends nothing.
        EXPECT_FALSE(credits->onMobileKeyPressed(key(code))) << code;
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, veske::ScreenNavID::CHANGE_SCREEN);
        EXPECT_EQ(sent[0].params.get(veske::ScreenNavID::SCREEN_KEY).asString(),
                  veske::ScreenNavID::SCREEN_MAIN_MENU);
    }
    sent.clear();
    EXPECT_TRUE(credits->onMobileKeyPressed(key('a')));
    EXPECT_TRUE(sent.empty());
    tap(credits->backButton());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].params.get(veske::ScreenNavID::SCREEN_KEY).asString(),
              veske::ScreenNavID::SCREEN_MAIN_MENU);
}

// The games-service controls over a scripted service, whose answers arrive on a later turn.
class MenuWithGames : public MenuScreens {
protected:
    // The shared instance is reset before the service is set, so no state from earlier use is
    // carried into the test. The base fixture's TearDown takes the service out again.
    void SetUp() override {
        MenuScreens::SetUp();
        GoogleGamesUtils::resetInstance();
        GoogleGamesUtils::setService(service);
    }
    // The answer is only delivered when the main queue runs, so draining it here lets a test check
    // the result on the next line.
    void answer(platform::GamesEvent::Kind kind) {
        service->answer(platform::GamesEvent::of(kind));
        platform::MainQueue::drain();
    }
    int coins() const { return model->stats->currency_Coin(); }
    std::shared_ptr<platform::GamesScriptedService> service =
        std::make_shared<platform::GamesScriptedService>();
};

// Builds a new menu for each row, as the games controls and the badge are decided when it is
// created. The bonus badge needs both a supported service and an unpaid bonus.
TEST_F(MenuWithGames, TheGamesControlsFollowTheServiceAndTheBonusFlag) {
    struct Case {
        const char* what;
        bool supported;
        bool paidBefore;
        bool signIn;
        bool badge;
    } cases[] = {{"no service", false, false, false, false},
                 {"a service, bonus unpaid", true, false, true, true},
                 {"a service, bonus paid", true, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The instance may still hold what it learned under the previous row, so it is dropped
        // before support is switched.
        GoogleGamesUtils::resetInstance();
        service->supported = c.supported;
        auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
        ASSERT_TRUE(user);
        // Written straight into the user's data, which makes the bonus look paid without going
        // through a sign-in.
        user->loggedInPlatformCenter().set(SignInBonus::STATUS, c.paidBefore);
        auto menu = show<MainScreen>();
        EXPECT_EQ(static_cast<bool>(menu->ggSignInBtn), c.signIn);
        EXPECT_EQ(static_cast<bool>(menu->ggLeaderboardsBtn), c.signIn);
        EXPECT_EQ(static_cast<bool>(menu->logInBonusSprite), c.badge);
        if (c.signIn) {
            EXPECT_TRUE(menu->ggSignInBtn->enabled());
            // The leaderboards button exists as soon as there is a service, but stays hidden and
            // disabled until a sync has succeeded.
            EXPECT_FALSE(menu->ggLeaderboardsBtn->visible());
            EXPECT_FALSE(menu->ggLeaderboardsBtn->enabled());
        }
        // Only the menu's own controls keep their states across visits.
        menu->deactivateScreen();
        // Still six, as without a service: the games buttons aren't saved, and leaving the menu
        // doesn't disable the sign-in button.
        EXPECT_EQ(menu->savedEnableStates().size(), 6u);
        if (c.signIn) {
            EXPECT_TRUE(menu->ggSignInBtn->enabled()) << "the sign-in flow alone sets it";
        }
    }
}

// Follows one button through its stages: the first press signs in, success pays the coins and
// starts the sync at once, and only after the sync do presses open the achievements. The button is
// disabled while an answer is awaited.
TEST_F(MenuWithGames, SignInThenSyncPaysTheBonusOnceAndOpensTheViews) {
    auto menu = show<MainScreen>();
    const int before = coins();
    tap(menu->ggSignInBtn);
    EXPECT_EQ(service->signIns, 1);
    EXPECT_FALSE(menu->ggSignInBtn->enabled()) << "signing in";
    answer(platform::GamesEvent::Kind::SignInSucceeded);
    EXPECT_FALSE(menu->ggSignInBtn->enabled()) << "syncing";
    EXPECT_EQ(service->loads, 1);
    EXPECT_EQ(coins(), before + SignInBonus::COINS);
    EXPECT_TRUE(SignInBonus::paid());
    // The badge goes with the payment and doesn't wait for the sync, whereas the leaderboards
    // button does.
    EXPECT_FALSE(menu->logInBonusSprite);
    EXPECT_FALSE(menu->ggLeaderboardsBtn->visible());
    // The sync works on the model's own achievement manager, which must be linked by the time
    // sign-in has succeeded.
    EXPECT_EQ(GoogleGamesUtils::getInstance().linkedAchievementManager(), model->achievements);

    answer(platform::GamesEvent::Kind::AchievementsLoaded);
    EXPECT_TRUE(menu->ggSignInBtn->enabled());
    EXPECT_TRUE(menu->ggLeaderboardsBtn->visible());
    EXPECT_TRUE(menu->ggLeaderboardsBtn->enabled());
    EXPECT_EQ(coins(), before + SignInBonus::COINS) << "the sync pays nothing more";
    // Ready: the achievements view on every press, the leaderboards view of every board.
    tap(menu->ggSignInBtn);
    tap(menu->ggSignInBtn);
    EXPECT_EQ(service->achievementViews, 2);
    EXPECT_TRUE(menu->ggSignInBtn->enabled());
    tap(menu->ggLeaderboardsBtn);
    EXPECT_EQ(service->leaderboardViews, std::vector<std::optional<std::string>>{std::nullopt});
    // Later sign-in results do not reach the menu.
    answer(platform::GamesEvent::Kind::SignInFailed);
    EXPECT_TRUE(menu->ggSignInBtn->enabled());
    EXPECT_EQ(service->signIns, 1);
}

// Each failure enables the button again, and the next press repeats just the step that failed. The
// counts show it: two sign-ins after one refusal, then two loads with the sign-ins still at 2. The
// coins stay at one payment throughout.
TEST_F(MenuWithGames, AFailedStepIsRetriedByTheNextPressAndTheBonusIsNotPaidTwice) {
    auto menu = show<MainScreen>();
    const int before = coins();
    tap(menu->ggSignInBtn);
    answer(platform::GamesEvent::Kind::SignInFailed);
    EXPECT_TRUE(menu->ggSignInBtn->enabled());
    EXPECT_TRUE(menu->logInBonusSprite) << "nothing paid yet";
    EXPECT_EQ(coins(), before);
    tap(menu->ggSignInBtn);
    EXPECT_EQ(service->signIns, 2);
    answer(platform::GamesEvent::Kind::SignInSucceeded);
    EXPECT_EQ(coins(), before + SignInBonus::COINS);
    // The sync fails: the next press retries only the sync.
    answer(platform::GamesEvent::Kind::AchievementsLoadFailed);
    EXPECT_TRUE(menu->ggSignInBtn->enabled());
    EXPECT_FALSE(menu->ggLeaderboardsBtn->visible());
    tap(menu->ggSignInBtn);
    EXPECT_FALSE(menu->ggSignInBtn->enabled());
    EXPECT_EQ(service->loads, 2);
    EXPECT_EQ(service->signIns, 2);
    answer(platform::GamesEvent::Kind::AchievementsLoaded);
    EXPECT_TRUE(menu->ggLeaderboardsBtn->visible());
    EXPECT_EQ(coins(), before + SignInBonus::COINS);
    // Each press in this test went into signing in or syncing, so none may have opened the
    // achievements view, not even the one before the final success.
    EXPECT_EQ(service->achievementViews, 0);
}

} // namespace
