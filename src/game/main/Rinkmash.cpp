#include "game/main/Rinkmash.hpp"

#include "baseutils/display/LoadDisplay.hpp"
#include "baseutils/display/RenderUtils.hpp"
#include "baseutils/locale/LocaleManager.hpp"
#include "game/assets/AssetList.hpp"
#include "game/assets/SoundAssets.hpp"
#include "game/display/CustomAchDisplay.hpp"
#include "game/display/CustomAchPopUp.hpp"
#include "game/display/CustomAchRollOver.hpp"
#include "game/font/FontManager.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/FrameRateProbe.hpp"
#include "game/level/GameScreenID.hpp"
#include "game/main/AdsSetup.hpp"
#include "game/main/Assets.hpp"
#include "game/main/GamePictures.hpp"
#include "game/main/GamesServiceSetup.hpp"
#include "game/main/RatePromptSetup.hpp"
#include "game/mobile/AdMobUtils.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/RateBoxUtils.hpp"
#include "game/mobile/SignInBonus.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/mobile/monetization/MonetizingUtils.hpp"
#include "game/mobile/shop/Tallyhop.hpp"
#include "game/model/GameModel.hpp"
#include "game/powerups/PowerUpReceivers.hpp"
#include "game/screen/CreditsScreen.hpp"
#include "game/screen/LevelScreen.hpp"
#include "game/screen/MainScreen.hpp"
#include "game/screen/MultiplayerScreen.hpp"
#include "game/screen/PlayerPickScreen.hpp"
#include "game/screen/ResultsScreen.hpp"
#include "game/screen/SplitScreenMultiplayerScreen.hpp"
#include "game/shop/ShopUtils.hpp"
#include "game/shop/ShopWindow.hpp"
#include "game/shop/buttons/PitchwrightPromoButton.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/InputController.hpp"
#include "platform/services/Config.hpp"
#include "platform/services/rate/RateDesktopPrompt.hpp"
#include "platform/sound/SoundManager.hpp"
#include "veske/display/achievement/DefaultAchmntDisplay.hpp"
#include "veske/display/achievement/DefaultAchmntPopUp.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/font/AFontManager.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/window/achievement/DefaultAchmntWindow.hpp"

#include <cmath>
#include <cstdlib>
#include <iostream>

namespace rinkmash {

namespace {

// The game's font manager as AFontManager::create makes it: create calls the font registration
// through the type it makes, where the game's override is protected.
class StartupFontManager : public FontManager {
public:
    using FontManager::FontManager;
    using FontManager::registerFonts;
};

// The analytics property is set before the engine is built.
double withTrackerProperty(const RinkmashConfig& config) {
    Tracker::propertyID = config.analyticsPropertyID;
    Tracker::setSendAll(config.analyticsSendAll);
    return Rinkmash::BASE_WIDTH;
}

// A console argument as a value: a number, a Boolean, or else the text itself.
platform::Value consoleValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    char* end = nullptr;
    double n = std::strtod(text.c_str(), &end);
    if (!text.empty() && end != nullptr && *end == '\0') {
        return n;
    }
    return text;
}

} // namespace

double Rinkmash::scaleFactorFor(double screenWidth, double screenHeight) {
    return pickScaleFactor(screenWidth, screenHeight, BASE_WIDTH, BASE_HEIGHT,
                           std::vector<double>(std::begin(ASSET_SIZES), std::end(ASSET_SIZES)));
}

Rinkmash::Rinkmash(RinkmashConfig config)
    : VeskEngine(withTrackerProperty(config), BASE_HEIGHT), _config(std::move(config)) {
    GAME_VERSION = VERSION;
    viewportMode = ViewportMode::FullScreen;
    // The rink with both goals and the match's buttons and score in one row need 800 points: on a
    // squarer screen (4:3) the stage grows taller rather than narrower.
    minimumStageWidth = MINIMUM_STAGE_WIDTH;
    assetSizes.assign(std::begin(ASSET_SIZES), std::end(ASSET_SIZES));
    // A preset chosen in an earlier run does not survive a restart.
    setGraphicSettings("high");
    registerConsoleCommands();
    multitouchEnabled = true;
    displaySetUpForMobile = true;
    AndroidLeaderboardIDs::STAR_SCORE = _config.starScoreLeaderboardID;
    AndroidLeaderboardIDs::BEST_TOURNAMENT_SCORE = _config.bestTournamentLeaderboardID;
    // A new run measures its display afresh: the average is never kept beyond the run.
    setAvgFps(FrameRateProbe::NOT_MEASURED);
}

Rinkmash::~Rinkmash() {
    veske::AAssets::setReporter({});
    _signInConnection.disconnect();
    if (auto* sounds = soundManager()) {
        sounds->stopAll();
    }
    // The screens go first, since they use everything else; the services the run keeps (Game's
    // slots, the games service, the ads, the shop) go with the run, latest first.
    _playerPickScreen.reset();
    releaseScreens();
    _model.reset();
    _rateOffConnection.disconnect();
    _fontManager.reset();
}

double Rinkmash::getAvgFps() {
    return FrameRateProbe::storedAverage();
}
void Rinkmash::setAvgFps(double value) {
    FrameRateProbe::setStoredAverage(value);
}

void Rinkmash::registerConsoleCommands() {
    auto& c = console();
    c.addCommand("printMatches", [](const std::vector<std::string>& args) {
        Cup::printMatches(args.empty() ? 0 : std::atoi(args[0].c_str()));
    });
    c.addCommand("coins", [](const std::vector<std::string>& args) {
        if (auto stats = veske::Game::statsAs<GameStats>(); stats && !args.empty()) {
            stats->setCurrency_Coin(std::atoi(args[0].c_str()));
        }
    });
    c.addCommand("diamonds", [](const std::vector<std::string>& args) {
        if (auto stats = veske::Game::statsAs<GameStats>(); stats && !args.empty()) {
            stats->setCurrency_Diamond(std::atoi(args[0].c_str()));
        }
    });
    // Only the named fields of the records can be set, each with a value of its own type.
    c.addCommand("cupstat", [this](const std::vector<std::string>& args) {
        auto stats = veske::Game::statsAs<GameStats>();
        if (stats && args.size() >= 2 && stats->cupStats()->setStatValue(args[0], consoleValue(args[1]))) {
            console().trace(args[0] + " " + args[1]);
        }
    });
    c.addCommand("cupstatdata", [this](const std::vector<std::string>& args) {
        auto stats = veske::Game::statsAs<GameStats>();
        if (stats && args.size() >= 2 &&
            stats->cupStats()->data()->setStatValue(args[0], consoleValue(args[1]))) {
            console().trace(args[0] + " " + args[1]);
        }
    });
}

void Rinkmash::setLang(const std::vector<std::string>& args) {
    if (args.size() == 1) {
        if (const auto& locales = veske::Game::localeManager()) {
            locales->setLocale(args[0]);
        }
    }
}

void Rinkmash::loadAssets() {
    auto native = nativeStage();
    if (native) {
        _title = std::make_shared<platform::Image>(platform::Texture::fromBitmap(GamePictures::title()));
        // The GPU display's width in screen pixels.
        double maxWidth =
            stage() && !stage()->viewPort().isEmpty() ? stage()->viewPort().width : native->stageWidth();
        if (maxWidth < _title->width()) {
            _title->setScale(maxWidth / _title->width());
        }
        _title->setSmoothing(true);
        _title->setX(std::floor(native->stageWidth() / 2) - std::floor(_title->width() / 2));
        _title->setY(std::floor((native->stageHeight() - _title->height()) / 2) - 50);
        native->addChild(_title);
        if (const auto& bar = loadDisplay()) {
            bar->setTextColor(0x000000);
            bar->setGraphicColor(0x000000);
            bar->setShowText(false);
            bar->setY(_title->y() + _title->height() + 20);
        }
    }
    if (stage()) {
        // Black on a light ground while the package loads.
        stage()->setColor(0xCFEFFF);
    }
    // A damaged package is logged and goes out as an error report; the game goes on without what
    // it could not load.
    veske::AAssets::setReporter([this](const std::string& message) {
        std::cerr << "[package] " << message << std::endl;
        uncaughtErrorReport(0, message, "PackageError", "");
    });
    auto assets = std::make_shared<Assets>();
    setAssets(assets);
    assets->setVerbose(false);
    assets->init(
        scaleFactor(), true, [this](double ratio) { loadProgress(ratio); },
        [this](const std::string& text) { logDebugInfo(text); });
}

std::vector<std::string> Rinkmash::expectedLocaleKeys() const {
    const auto keys = AssetList::localeKeys();
    return {keys.begin(), keys.end()};
}

void Rinkmash::registerSkins() {
    veske::AAssets::createScale9Image(baseutils::RenderUtils::getCircleTexture(5, 0xCCCCCC), "basic",
                                      platform::Rectangle{4, 4, 2, 2});
    veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_3"), "transparent",
                                      platform::Rectangle{19, 19, 2, 2});
    veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_5"), "select",
                                      platform::Rectangle{19, 19, 2, 2});
    veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_4"), "cash",
                                      platform::Rectangle{25, 25, 1, 1});
    veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_2"), "tutorial",
                                      platform::Rectangle{25, 25, 1, 1});
}

void Rinkmash::initializeGame() {
    // The power-up rules of the puck and the characters, for every kind of match.
    PowerUpReceivers::install();
    if (_title) {
        _title->removeFromParent(true);
        _title.reset();
    }
    // Run-time text is laid out at the screen's scale x 1.2 and shown scaled by its inverse.
    veske::AFontManager::_TEXT_SCALE = scaleFactor() * 1.2;
    veske::AFontManager::_TEXT_NUMBER_SCALE = scaleFactor() * 1.2;
    _fontManager = veske::AFontManager::create<StartupFontManager>();
    loadDisplayUpdateOnInit(0.1);
    registerSounds();
    registerSkins();
    loadDisplayUpdateOnInit(0.2);

    GameModel::Options options;
    options.gameID = "AMF";
    options.userID = "default";
    options.companionStoreIDs = {veske::VeskEngine::instance()->utilsData().ID(), Tallyhop::STORE_ID};
    options.addUnlockListeners = [this](veske::AchievementManager& manager) {
        manager.onAchievementUnlocked_Sig.add(
            [this](const std::shared_ptr<veske::IAchievement>& a) { showAchievement(a); });
    };
    _model = GameModel::start(options);
    veske::Game::setUserData(_model->userData);
    veske::Game::setStats(_model->stats);
    _model->userData->commitAlongWith(veske::VeskEngine::instance()->utilsData().ID());
    ShopUtils::install();
    PitchwrightPromoButton::install();
    loadDisplayUpdateOnInit(0.3);
    veske::Game::setAchievementsManager(_model->achievements);
    // The game's skins of the achievement views become the engine's defaults.
    veske::DefaultAchmntWindow::defaultAchDisplayClass = [] {
        return veske::DefaultAchmntDisplay::create<CustomAchDisplay>();
    };
    veske::DefaultAchmntDisplay::defaultAchRollOverClass = [] {
        return veske::DefaultAchmntRollOver::create<CustomAchRollOver>();
    };
    // Country names in the language shown at the time they are asked for.
    CountryPresets::setLocaleLookup([](const std::string& key) {
        const auto& locales = veske::Game::localeManager();
        return locales ? locales->getString(key) : std::string();
    });

    Tracker::trackEvent("gameInit", "android", GAME_VERSION);
    if (auto* a = app(); a != nullptr) {
        Tracker::trackEvent("resolution", "android",
                            std::to_string(a->stageWidth()) + "x" + std::to_string(a->stageHeight()));
    }
    loadDisplayUpdateOnInit(0.4);
    loadDisplayUpdateOnInit(0.5);

    setUpRatePrompt();
    setUpAds(platform::AdsConfig::fromJson(loadAdsSection()), *this);
    setUpGamesService(*_model->achievements);
    _signInConnection =
        GoogleGamesUtils::getInstance().onSignInResult_Sig.add([this](bool in) { onGGSignedIn(in); });
    loadDisplayUpdateOnInit(0.6);

    _playerPickScreen = std::make_shared<PlayerPickScreen>();
    auto mainScreen = std::make_shared<MainScreen>();
    auto credits = std::make_shared<CreditsScreen>();
    loadDisplayUpdateOnInit(0.7);
    auto level = std::make_shared<LevelScreen>();
    auto results = std::make_shared<ResultsScreen>();
    loadDisplayUpdateOnInit(0.8);
    auto multiplayer = std::make_shared<MultiplayerScreen>();
    auto splitScreen = std::make_shared<SplitScreenMultiplayerScreen>();
    loadDisplayUpdateOnInit(0.9);
    // The bar goes at 0.975: the engine's own step to 1 comes after it is gone.
    loadDisplayDispose();

    const auto& manager = screenManager();
    manager->registerPersistentScreen(veske::ScreenNavID::SCREEN_MAIN_MENU, mainScreen);
    manager->registerPersistentScreen(veske::ScreenNavID::SCREEN_CREDITS, credits);
    manager->registerPersistentScreen(veske::ScreenNavID::SCREEN_LEVEL, level);
    manager->registerPersistentScreen(GameScreenID::PLAYER_PICK, _playerPickScreen);
    manager->registerPersistentScreen(GameScreenID::RESULTS, results);
    manager->registerPersistentScreen(GameScreenID::TWO_PLAYER_SET_UP, multiplayer);
    manager->registerPersistentScreen(SplitScreenMultiplayerScreen::SPLIT_SCREEN_MP_SCREEN, splitScreen);

    startMusicAfterFirstFrame();
    VeskEngine::initializeGame();
    manager->changeScreenTo(veske::ScreenNavID::SCREEN_MAIN_MENU);
}

void Rinkmash::startMusicAfterFirstFrame() {
    // The music's first play (its stream opened and its first part decoded under the mixer's
    // lock) need not hold up the menu's first frame: it follows that frame's present. Where
    // frames are not drawn nothing is presented, and the music starts at once.
    auto* a = app();
    if (a == nullptr || !a->renderFrames()) {
        startMusic();
        return;
    }
    std::weak_ptr<int> alive = _alive;
    a->callAfterNextPresent([this, alive](platform::App::Moment) {
        if (!alive.expired()) {
            startMusic();
        }
    });
}

void Rinkmash::startMusic() {
    if (auto* sounds = soundManager()) {
        if (auto music = sounds->getSound(SoundAssets::Music); music && music->groupId() == "BGM") {
            music->setLoops(-1);
            music->play();
        }
    }
}

void Rinkmash::handleEnterFrame(double timeDelta) {
    if (auto* a = app(); a != nullptr && _model && _model->userData) {
        if (int minutes = _usageClock.tick(a->timeMs()); minutes > 0) {
            _model->userData->setApplicationTimeStamp(_model->userData->applicationTimeStamp() + minutes);
        }
    }
    VeskEngine::handleEnterFrame(timeDelta);
}

void Rinkmash::onGGSignedIn(bool loggedIn) {
    if (loggedIn && _playerPickScreen && _playerPickScreen->trophyRoom) {
        _playerPickScreen->trophyRoom->achBtn->setVisible(true);
    }
    if (loggedIn) {
        SignInBonus::payOnce();
    }
}

void Rinkmash::setUpRatePrompt() {
    auto options = platform::RateDesktopPrompt::Options::fromSection(
        platform::services::Config::current().section(platform::RateDesktopPrompt::SECTION));
    const std::string appId = options.appId;
    _rateOffConnection =
        RatePromptSetup::setUp(std::make_shared<platform::RateDesktopPrompt>(std::move(options)), appId,
                               [this] { onRateBoxPermanentlyOff(); });
}

void Rinkmash::onRateBoxPermanentlyOff() {
    if (_model && _model->userData) {
        _model->userData->setRateBoxState(true);
    }
}

void Rinkmash::handlePlayingChange(bool) {
    // Unlike the engine, the animation clock keeps running: windows over a stopped level animate on it.
    if (auto* input = inputController()) {
        input->resetActiveActions();
    }
}

void Rinkmash::onMobileDeactivate() {
    VeskEngine::onMobileDeactivate();
    handleStageDeactivated();
}

void Rinkmash::handleStageDeactivated() {
    VeskEngine::handleStageDeactivated();
    if (auto* sounds = soundManager()) {
        sounds->pauseAll();
    }
}

void Rinkmash::handleStageActivated() {
    VeskEngine::handleStageActivated();
    if (auto* sounds = soundManager()) {
        sounds->resumeAll();
    }
}

void Rinkmash::showAchievement(const std::shared_ptr<veske::IAchievement>& ach) {
    if (!ach) {
        return;
    }
    if (auto* sounds = soundManager(); sounds && sounds->getSound(SoundAssets::Achievement_Acquired)) {
        sounds->play(SoundAssets::Achievement_Acquired);
    }
    if (stage()) {
        veske::DefaultAchmntPopUp::show(
            std::make_shared<CustomAchPopUp>(ach->title(), veske::AAssets::getTexture("achiev_bg1")),
            *stage());
    }
    auto stats = veske::Game::statsAs<GameStats>();
    const auto& achievements = veske::Game::achievementsManager();
    if (stats && achievements) {
        GoogleGamesUtils::getInstance().submitScore(
            AndroidLeaderboardIDs::STAR_SCORE,
            stats->cupStats()->stars() + static_cast<int>(achievements->unlockedAchievements().size()));
    }
}

bool Rinkmash::uncaughtErrorReport(int errorID, const std::string& rawMessage, const std::string& name,
                                   const std::string& rawStackTrace) {
    // An error's text can quote an address or a reply; what could be a secret stays out of analytics.
    const std::string message = Tracker::scrub(rawMessage);
    const std::string stackTrace = Tracker::scrub(rawStackTrace);
    std::string action = "android_" + GAME_VERSION;
    // Sampled like the other events; each of the two draws on its own.
    Tracker::trackEvent("error", action, "EID:" + std::to_string(errorID) + "msg:" + message);
    std::string first = stackTrace.substr(0, std::min<std::size_t>(80, stackTrace.size()));
    std::string rest = stackTrace.size() > 80 ? stackTrace.substr(80, 99) : std::string();
    Tracker::trackEvent("errorStackTrace", action + " " + first, rest);
    return VeskEngine::uncaughtErrorReport(errorID, rawMessage, name, rawStackTrace);
}

} // namespace rinkmash
