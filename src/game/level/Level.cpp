/*
 * Runs one match between two characters: it builds the rink, puck, players, HUD and timers, then
 * drives the play through goals, overtime and the final panel. A set is a loop of delayed steps:
 * resetGame places everyone, startGame releases the puck a second later, and a touched goal sensor
 * scores and schedules the next reset. The score is kept in the panel's two number displays, which
 * are read and written during play as well as after it. Goals in overtime, the match timer and the
 * exit action meet in onMatchEnded, which works once per match until onRestartMatch clears its
 * flag. The build steps depend on their order, since later ones use the ice line, the puck and the
 * players made by earlier ones.
 */
#include "game/level/Level.hpp"

#include "game/assets/SoundAssets.hpp"
#include "veske/particles/SimpleParticlesObject.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/effects/EffectType.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/level/RinkBackdrop.hpp"
#include "game/level/controls/ControlLayouts.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/physx/MatchPhysics.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/statistics/GeneralStats.hpp"
#include "game/window/AchWindow.hpp"
#include "game/window/ControlsWindow.hpp"
#include "game/window/OptionsWindow.hpp"
#include "game/window/RateboxWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/AnimationView.hpp"
#include "platform/framework/Camera.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/objects/Boundary.hpp"
#include "veske/objects/art/BallPointer.hpp"
#include "veske/objects/art/Shadow.hpp"
#include "veske/objects/rink/PlayerBoundary.hpp"
#include "veske/objects/rink/Terrain.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace rinkmash {

namespace {

// The ice: the floor with the rink's friction.
class RinkFloor : public veske::Terrain {
public:
    using veske::Terrain::Terrain;

protected:
    // The base call comes first because it fills the material that is then replaced as a whole;
    // the other way round the ice friction would be lost.
    void createMaterial() override {
        veske::Terrain::createMaterial();
        _material = MatchPhysics::iceMaterial();
    }
};

// A wall that does not bounce.
class DeadWall : public veske::Boundary {
public:
    using veske::Boundary::Boundary;

protected:
    // Only the elasticity changes here, so the wall keeps the remaining material values that the
    // base class has just set.
    void createMaterial() override {
        veske::Boundary::createMaterial();
        _material.elasticity = 0.0f;
    }
};

// A plain object showing one display object.
class ArtPiece : public platform::GameObject {
public:
    ArtPiece(std::string name, platform::DisplayObjectPtr view, bool topLeft)
        : platform::GameObject(std::move(name)) {
        setTouchable(false);
        if (topLeft) {
            setRegistration(platform::Registration::TopLeft);
        }
        setView(std::move(view));
    }
    // The flag behind this starts true; buildStands clears it for the stands and the crowd, whose
    // views are not fixed pictures.
    bool staticArt() const override { return _static; }
    bool _static = true;
};

// Gives null when the texture is not loaded. The build steps test the result and leave that piece
// of art out, so a missing picture does not stop the match from being built.
platform::ImagePtr image(const std::string& name) {
    auto t = veske::AAssets::getTexture(name);
    return t ? std::make_shared<platform::Image>(t) : nullptr;
}

// The position is the middle of the box, not its corner: a box 100 wide at x -50 covers -100 to 0.
platform::Value box(double w, double h, double x, double y) {
    return platform::makeParams({{"width", w}, {"height", h}, {"x", x}, {"y", y}});
}

std::shared_ptr<platform::Sound> sound(const std::string& name) {
    auto* engine = platform::Engine::instance();
    return engine ? engine->sound().getSound(name) : nullptr;
}

// A missing engine or sound makes this do nothing, so the game flow can call it without checks.
void play(const std::string& name, int loops = 0) {
    if (auto s = sound(name)) {
        platform::PlayOptions o;
        o.loops = loops;
        s->play(o);
    }
}

} // namespace

// Without settings the shared LevelSettings::getLevelSettings() set is used. The constructor only
// stores what it is given; the scene itself is built in initializeLevel, so the HUD, players and
// timers are still null until then.
Level::Level(veske::ALevelScreen* parentScreen, LevelSettingsPtr levelSettings, std::string p1,
             std::string p2, Options options)
    : veske::ALevel(parentScreen), player1preset(std::move(p1)), player2preset(std::move(p2)),
      _levelSettings(levelSettings ? std::move(levelSettings) : LevelSettings::getLevelSettings()),
      _timerQueue(options.timerQueue), _requestedSize(options.requestedLvlSize),
      _flowClock(std::make_shared<platform::Juggler>()), _shownFrames(options.shownFrames) {
    // The system random source, so that a seeded run (the driver's --seed) repeats exactly.
    runtimeRandom = [] { return baseutils::Utils::systemRandom(); };
}

Level::~Level() = default;

// The panel's display is the only place where the score is kept. Until buildPanel has run there is
// no panel and the score reads as 0.
int Level::player_1Score() const {
    return afterLevelWindow ? afterLevelWindow->p1ScoreDisplay()->number() : 0;
}
int Level::player_2Score() const {
    return afterLevelWindow ? afterLevelWindow->p2ScoreDisplay()->number() : 0;
}

veske::FRIMPhysicsPtr Level::createPhysicsInstance() {
    auto physics = std::make_shared<veske::FRIMPhysics>("physics", 60, 1, 1);
    physics->setGravity(0, MatchPhysics::GRAVITY_Y);
    return physics;
}

// Builds the whole scene and starts the match. The size comes from the first source present: the
// requested size, the engine's stage, then the app's stage scaled to 480 high. A 1920 by 1080
// stage, for example, gives 480 * 1920 / 1080 = 853.3, rounded to 853. With none of them the
// members keep the values they had.
void Level::initializeLevel() {
    // The size: 480 points high, as wide as the screen's aspect.
    if (_requestedSize) {
        _width = static_cast<int>(_requestedSize->width);
        _height = static_cast<int>(_requestedSize->height);
    } else if (auto* ve = veske::VeskEngine::instance(); ve != nullptr && ve->stage()) {
        _width = static_cast<int>(ve->stage()->stageWidth());
        _height = static_cast<int>(ve->stage()->stageHeight());
    } else if (auto* app = platform::App::current(); app != nullptr && app->stageHeight() > 0) {
        _height = 480;
        _width = static_cast<int>(std::lround(480.0 * app->stageWidth() / app->stageHeight()));
    }
    hud = std::make_shared<platform::DisplayObjectContainer>();
    hud->setName("hud");

    // The order below matters: the puck comes before the trail and the players that hold it, the
    // players before the tears and the drivers, the control buttons before the layout that places
    // them.
    startCrowd();
    preparePowerUps();
    // The ice line.
    _floorY = _height - 90;

    buildSky();
    buildTitle();
    buildStands();
    buildRink();
    buildClock();
    buildPuck();
    buildPuckTrail();
    buildPlayers();
    buildFartCloud();
    buildTears();
    setUpDrivers();
    buildMatchTimer();
    buildBarrier();
    buildOptionsButton();
    buildControls();
    placeSavedLayout();
    buildPanel();
    buildFrameRateProbe();

    // The panel joins the HUD only after this step, so that it lies over the barrier, the buttons
    // and whatever this step may have added to the HUD.
    extendedInitialisation();
    hud->addChild(afterLevelWindow);
    if (auto root = display()) {
        root->addChild(hud);
    }
    // Last, because it starts the timers and moves the puck and the players, which must all exist
    // by now.
    startMatchLevel();
}

// The start offset is set before the first sound plays. The cheering goes on behind the whole
// match, across goals and replays, until destroy stops it.
void Level::startCrowd() {
    if (auto* engine = platform::Engine::instance()) {
        engine->sound().setStartOffset(SOUND_START_OFFSET_MS);
    }
    if (auto cheer = sound(SoundAssets::Cheer)) {
        cheer->setLoops(-1);
        cheer->play();
    }
}

// Fills the pool that onPowerUpTimer draws from. A type without a default effect is left out, and
// an entirely empty pool only means that no power-up appears. The timer is created stopped;
// startMatch starts it.
void Level::preparePowerUps() {
    allowedPowerUps.clear();
    const std::pair<int, int> list[] = {{EffectType::ICE_CUBE, EffectType::OPPONENT},
                                        {EffectType::NO_JUMP, EffectType::OPPONENT},
                                        {EffectType::SLIME, EffectType::OPPONENT},
                                        {EffectType::BALL_SHRINK, 1},
                                        {EffectType::BALL_ENLARGE, 1},
                                        {EffectType::WEAKNESS, EffectType::OPPONENT},
                                        {EffectType::STRENGTH, EffectType::SELF},
                                        {EffectType::JUMP, EffectType::SELF},
                                        {EffectType::SPEED, EffectType::SELF},
                                        {EffectType::FART, EffectType::OPPONENT}};
    for (auto [type, target] : list) {
        if (auto e = EffectType::getDefaultEffectOfType(type, target)) {
            allowedPowerUps.push_back(*e);
        }
    }
    // The spawn rate is in seconds and the timer takes milliseconds, so a rate of 5 would tick
    // every 5000 ms.
    powerUpTimer = std::make_unique<platform::Timer>(powerUpSpawnRate * 1000.0, 0, _timerQueue);
    powerUpTimer->onTimer.add([this](int) { onPowerUpTimer(); });
}

// The backing plate is sized from the largest two-digit number, not from the current one, so it
// does not change its width as the digits run down. It is 10 points larger each way and starts 5
// higher than the digits, which leaves an even margin. It is added first to lie behind them.
void Level::buildClock() {
    const int C = centre();
    timeDisplay = std::make_shared<veske::NumberDisplay>(2, 0, veske::NumberDisplay::CENTER, "b");
    timeDisplay->setPosition(C, 15);
    if ((timerBkg = image("podklad_ko_stage1"))) {
        timerBkg->setWidth(timeDisplay->maxSize().x + 10);
        timerBkg->setHeight(timeDisplay->maxSize().y + 10);
        timerBkg->setPosition(C - std::floor(timerBkg->width() / 2), 10);
        hud->addChild(timerBkg);
    }
    timeDisplay->setNumber(_levelSettings->matchTime);
    hud->addChild(timeDisplay);
}

void Level::buildPuck() {
    const int C = centre();
    const int F = _floorY;
    // The face-off spots: the middle, and after a goal on the half of the side that conceded.
    ballResetPointMiddle = {static_cast<float>(C), static_cast<float>(F - 90)};
    ballResetPoint2P1 = {static_cast<float>(C - 154), static_cast<float>(F - 70)};
    ballResetPoint2P2 = {static_cast<float>(C + 154), static_cast<float>(F - 70)};
    // This points at one of the three spots and is not a copy. startGame compares the address with
    // the middle spot to tell a first face-off from one after a goal.
    ballResetPoint = &ballResetPointMiddle;

    // The puck, its pointer and shadow.
    _ball = std::make_shared<Ball>("ball");
    _ball->setGroup(8);
    add(_ball);
    _ball->prepareForGame(*ballResetPoint);
    _ball->startGame();
    auto pointer = std::make_shared<veske::BallPointer>("ballPointer");
    pointer->topOffset = 15;
    add(pointer);
    pointer->followBall(_ball);
    if (auto shade = image("shadow")) {
        // The shadow is scaled to two and a half puck widths whatever the size of its picture: a
        // puck 20 wide and a picture 100 wide give 20 * 2.5 / 100 = 0.5.
        const double base = _ball->width() * 2.5 / shade->width();
        auto shadow =
            std::make_shared<veske::Shadow>("ballShadow", veske::PositionHandle(_ball), shade, -400);
        shadow->baseScaleX = shadow->baseScaleY = base;
        shadow->setGroup(3);
        shadow->setY(F);
        add(shadow);
    }
}

void Level::buildPuckTrail() {
    // A line of fading dots on the puck's path, under the puck's layer.
    if (auto dot = veske::AAssets::getTexture("dot")) {
        auto trail = std::make_shared<veske::SimpleParticlesObject>("particles", dot, 30, 256, 8192,
                                                                    platform::makeParams({{"group", 7}}));
        add(trail);
        auto& t = *trail->particleSys();
        // With no speed and no gravity each dot stays where it was emitted, and the moving puck
        // draws the line. At 18 dots a second living 2 s, about 36 are alive at a time.
        t.setSpeed(0);
        t.setSpeedVariance(0);
        t.setEmitAngle(0);
        t.setEmitAngleVariance(0);
        t.setGravityY(0);
        t.setLifespan(2);
        t.setStartScale(1);
        t.setEndScale(0);
        t.setEndScaleVariance(0);
        t.setStartAlpha(1);
        t.setEndAlpha(0);
        t.setEmissionRate(18);
        t.setGraphicSettingsRequirements(std::vector<std::string>{"medium", "high"});
        t.addEmitter(veske::PositionHandle(_ball));
        t.start();
    }
}

// Both characters get the same walking limits and the same puck, and they differ in their side,
// preset and drawing group. The shadows are in group 3, below both characters' groups 4 and 6. The
// puck must already exist, since each character receives it in its constructor.
void Level::buildPlayers() {
    const int C = centre();
    const int F = _floorY;
    p1ResetPoint = {static_cast<float>(C - 260), 350};
    p2ResetPoint = {static_cast<float>(C + 260), 350};
    const int minX = C - R + 15;
    const int maxX = C + R - 20;
    player1 = std::make_shared<VeskPlayer>(player1preset, minX, maxX, _ball,
                                           PlayerSetup::getPlayerSetupCached(player1preset), true);
    player1->setPlayerGroup(4);
    player1->setPosition(p1ResetPoint.x, p1ResetPoint.y);
    add(player1);
    player2 = std::make_shared<VeskPlayer>(player2preset, minX, maxX, _ball,
                                           PlayerSetup::getPlayerSetupCached(player2preset), false);
    player2->setPosition(p2ResetPoint.x, p2ResetPoint.y);
    player2->setPlayerGroup(6);
    add(player2);
    for (const auto& p : {player1, player2}) {
        if (auto shade = image("shadow")) {
            auto shadow = std::make_shared<veske::Shadow>(p == player1 ? "player1Shadow" : "player2Shadow",
                                                          veske::PositionHandle(p), shade);
            shadow->baseScaleX = shadow->baseScaleY = 0.5;
            shadow->setGroup(3);
            shadow->setY(F + 2);
            add(shadow);
        }
    }
}

// The particle system is started at once but has nothing to emit from. Later only the emitter is
// added or removed, so puffs already in the air can fade out after the emitter has gone. At 45 a
// second living 0.8 s, one emitter keeps about 36 alive.
void Level::buildFartCloud() {
    // No emitter until a character farts (setFartState).
    if (auto puff = veske::AAssets::getTexture("dot_fart")) {
        _fartCloud = std::make_shared<veske::SimpleParticlesObject>("particles", puff, 30, 256, 4096,
                                                                    platform::makeParams({{"group", 3}}));
        add(_fartCloud);
        auto& f = *_fartCloud->particleSys();
        f.setSpeed(110);
        f.setSpeedVariance(30);
        f.setEmitAngle(std::numbers::pi / 2);
        f.setEmitAngleVariance(40 * std::numbers::pi / 180);
        f.setGravityY(50);
        f.setLifespan(0.8);
        f.setStartScale(1);
        f.setEndScale(1.5);
        f.setEndScaleVariance(0.2);
        f.setStartAlpha(1);
        f.setEndAlpha(0);
        f.setEmissionRate(45);
        f.start();
    }
}

// Makes two streams of tears, the second mirrored and a little smaller. Both are used together on
// one crying character, one for each side, so the targets given here are only a start and
// showTears replaces them.
void Level::buildTears() {
    if (auto atlas = veske::AAssets::getAtlas("atlas")) {
        for (int i = 0; i < 2; ++i) {
            std::shared_ptr<platform::AnimationView> anim;
            try {
                anim = std::make_shared<platform::AnimationView>(atlas, "Player_Cry", 30.0, true);
            } catch (const std::exception&) {
                // Without the crying frames in the atlas the overlays stay null; showTears and
                // hideTears skip null overlays, so the match works without tears.
                break;
            }
            if (i == 1) {
                anim->setScaleX(-0.8);
                anim->setScaleY(0.8);
            }
            juggler()->add(anim);
            auto follower = std::make_shared<veske::ArtFollower>("tearsOverlay");
            // The level, not the target, decides when an overlay goes away, so it must not die
            // with the character it follows.
            follower->killWithTarget = false;
            follower->setOffset(std::make_shared<platform::Point>(platform::Point{0, -51}));
            follower->setGroup(7);
            follower->setView(anim);
            follower->setVisible(false);
            add(follower);
            follower->setTarget(veske::PositionHandle(i == 0 ? player2 : player1));
            // Hidden tears follow nobody: showTears sets the target again, which places them at once.
            follower->setUpdateCallEnabled(false);
            (i == 0 ? tearsOverlay : tearsOverlay2) = follower;
        }
    }
}

// Chooses for each side between a computer and a person. A computer driver and its character must
// share one input channel, 3 for the first side and 4 for the second, or the character would not
// hear its driver. A person's character listens on the channel that the settings give.
void Level::setUpDrivers() {
    const auto d1 = LevelSettings::player1Driver(_levelSettings->player1Controls);
    const auto d2 = LevelSettings::player2Driver(_levelSettings->player2Controls);
    if (d1.computer) {
        player1AI = std::make_shared<PlayerAI>(player1, player2, this, AISetup::getPreset(player1preset));
        player1AI->defaultChannel = 3;
        player1->inputChannel = 3;
        add(player1AI);
    } else {
        player1->setUpKeyboardControls(true, d1.channel);
    }
    if (d2.computer) {
        player2AI = std::make_shared<PlayerAI>(player2, player1, this, AISetup::getPreset(player2preset));
        player2AI->defaultChannel = 4;
        player2->inputChannel = 4;
        add(player2AI);
    } else {
        player2->setUpKeyboardControls(true, d2.channel);
    }
}

// Ticks once a second, matchTime times. Each tick redraws the clock and the last one also
// completes the timer, which leads to onMatchTimeEnded.
void Level::buildMatchTimer() {
    matchTimer = std::make_unique<platform::Timer>(1000.0, _levelSettings->matchTime, _timerQueue);
    matchTimer->onTimer.add([this](int) { updateTimeDisplay(); });
    matchTimer->onTimerComplete.add([this] { onMatchTimeEnded(); });
}

// A sheet over the whole view, almost fully transparent and hidden during play. It is added to the
// HUD before the options button and the controls and so lies below them, which is why onMatchEnded
// has to turn those off separately.
void Level::buildBarrier() {
    barrier = std::make_shared<platform::Quad>(_width, _height, 0x000000);
    barrier->setName("barrier");
    barrier->setAlpha(0.001);
    barrier->setVisible(false);
    hud->addChild(barrier);
}

// A release sends the same action that pause uses, so both ways end in doGameAction and
// openOptionsWindow. Without the texture there is no button, and its other uses check for null.
void Level::buildOptionsButton() {
    if (auto tex = veske::AAssets::getTexture("btn_maly_bg1")) {
        optionsBtn = veske::Button::create(tex, tex, tex, image("btn_ico_options"));
        optionsBtn->setName("optionsBtn");
        optionsBtn->setOverStateEnabled(false);
        optionsBtn->setUpReleaseGameEventDispatch(veske::GameEvent::SHOW_OPTIONS_WINDOW);
        optionsBtn->releasedCSound = sound(CLICK_SOUND);
        optionsBtn->setPosition(15, 15);
        hud->addChild(optionsBtn);
    }
}

// Needs the control buttons, because placeControls returns at once without them.
void Level::placeSavedLayout() {
    // The saved single-player layout; a first run (or a damaged value) draws one and saves it.
    std::string layout;
    auto userData = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    if (userData) {
        layout = userData->getSPControls();
    }
    if (!ControlLayouts::isLayout(layout)) {
        // The default value just means that nothing has been chosen yet, so only a different
        // unknown value is reported as damaged.
        if (userData && layout != UserData::defaultControlsSP) {
            userData->reportDamagedLayout(layout);
        }
        layout = baseutils::Utils::fastRandom() > 0.5 ? SET_CTRL_LAYOUT_3 : SET_CTRL_LAYOUT_1;
        if (userData) {
            userData->setSPControls(layout);
            userData->flushData();
        }
    }
    placeControls(layout);
}

// Created before the match starts because the score is kept in it. The resting height is
// remembered so that onRestartMatch can put the panel back there after it has moved in.
void Level::buildPanel() {
    const int C = centre();
    afterLevelWindow = std::make_shared<AfterLevelWindow>(_levelSettings, player1preset, player2preset,
                                                          static_cast<int>(_height * 0.7), juggler());
    afterLevelDefaultY = _height - 90;
    afterLevelWindow->setPosition(C, afterLevelDefaultY);
    afterLevelWindow->resetToInitialState();
}

// One of four skies, with the background colour that goes with it.
void Level::buildSky() {
    // The draw gives 0 to 5, and the limit of 5 keeps the index inside the colour table even if
    // the random value reaches 1. Draws 0 to 2 share the plain sky, so it comes up half the time;
    // 3, 4 and 5 give bg_sky2, bg_sky3 and bg_sky4 with a colour of their own.
    const int r = std::min(5, static_cast<int>(baseutils::Utils::fastRandom() * 6));
    static constexpr std::uint32_t colours[] = {0x4EBEFF, 0x4EBEFF, 0x4EBEFF, 0x4E65FF, 0x8392AB, 0xD2A97A};
    setClearColor(colours[r]);
    if (auto sky = image(r > 2 ? "bg_sky" + std::to_string(r - 1) : "bg_sky")) {
        sky->setWidth(_width);
        sky->setTouchable(false);
        auto bkg = std::make_shared<ArtPiece>("bkg", sky, true);
        bkg->setParallax(0.1, 1);
        add(bkg);
    }
}

void Level::buildTitle() {
    const int C = centre();
    if (auto title = image("title")) {
        title->setScale(0.7);
        auto obj = std::make_shared<ArtPiece>("gameTitle", title, false);
        obj->setGroup(1);
        obj->setPosition(C, 110);
        add(obj);
    }
}

// The stands, the floor art and the crowd over the stands.
void Level::buildStands() {
    const int F = _floorY;
    // Stands and spectators: two rows with the same parallax and placement, so the crowd fills
    // the stands from end to end. The match's camera never moves; its parallax is measured from the
    // view's top-left corner, so a parallax row sits exactly where it is placed.
    if (auto* v = view()) {
        v->camera().setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
    }
    const int standTiles = RinkBackdrop::spanCount(RinkBackdrop::STANDS, _width);
    auto [stands, people] = RinkBackdrop::standsRow(standTiles, true);
    auto tribuna = std::make_shared<ArtPiece>("tribuna", stands, true);
    tribuna->_static = false;
    tribuna->setParallax(0.25, 1);
    // The row is placed by its top-left corner, so taking its height from the ice line makes it
    // stand on the ice. The crowd below is placed in the same way.
    tribuna->setY(F - stands->height());
    add(tribuna);
    // The floor art, then the crowd over the stands.
    auto floor = std::make_shared<platform::Sprite>();
    floor->addChild(
        RinkBackdrop::tileRow(RinkBackdrop::GROUND, RinkBackdrop::coverCount(RinkBackdrop::GROUND, _width)));
    floor->addChild(
        RinkBackdrop::tileRow(RinkBackdrop::ICE, RinkBackdrop::coverCount(RinkBackdrop::ICE, _width), -10));
    auto terrainArt = std::make_shared<ArtPiece>("terrainCS", floor, true);
    terrainArt->setGroup(1);
    terrainArt->setY(F - 5);
    add(terrainArt);
    auto crowd = std::make_shared<ArtPiece>("spectators", people, true);
    crowd->_static = false;
    crowd->setParallax(0.25, 1);
    crowd->setY(F - people->height());
    add(crowd);
    spectatorAnim = std::make_shared<SpectatorAnimation>(people);
    // Added as an object of the level as well as kept in a member, since the goals, the reset and
    // the power-up timer switch its animation.
    add(spectatorAnim);
}

void Level::buildRink() {
    const int C = centre();
    const int F = _floorY;
    _levelSettings->tGen_lvlWidth = _width;
    // The floor body.
    add(std::make_shared<RinkFloor>("terrainFyzObj", box(_width, 90, _width / 2, F + 45)));
    // Goals and walls meet the players and the puck. The class-wide filter is restored afterwards
    // so that nothing else built in the run inherits it.
    const auto savedGroup = veske::Boundary::COLLISION_GROUP;
    const auto savedMask = veske::Boundary::COLLISION_MASK;
    // The filter is class-wide state. Goals and walls have to be both created and added between
    // here and the restoring lines, and an object of another kind must not be moved in between
    // them.
    veske::Boundary::COLLISION_GROUP = 1;
    veske::Boundary::COLLISION_MASK = 6;
    buildGoals();
    // Power-ups appear 40 points inside the goals' outer edges.
    powerUpRect = {static_cast<double>(C - R + 40), 250, static_cast<double>((R - 40) * 2), 100};
    buildWalls();
    veske::Boundary::COLLISION_GROUP = savedGroup;
    veske::Boundary::COLLISION_MASK = savedMask;
}

// The two goals, and in each goal's mouth a wall that stops the characters and lets the puck in.
void Level::buildGoals() {
    const int C = centre();
    const int F = _floorY;
    branka1 = std::make_shared<veske::Branka>("branka1", "goal", 12, true);
    branka2 = std::make_shared<veske::Branka>("branka2", "goal", 12, false);
    const int gw = branka1->brankaWidth;
    const int gh = branka1->sensorHeight;
    for (const auto& g : {branka1, branka2}) {
        g->setGroup(9);
    }
    branka1->setPosition(C - R, F - gh + 5);
    branka2->setPosition(C + R - gw, F - gh + 5);
    add(branka1);
    add(branka2);
    add(std::make_shared<veske::PlayerBoundary>("pb1", box(20, 800, C - R + gw - 10, F - gh - 385)));
    add(std::make_shared<veske::PlayerBoundary>("pb2", box(20, 800, C + R - gw + 10, F - gh - 385)));
}

// The ceiling one level height above the view, the side walls behind the goals' backs and the ice
// beyond the level's left and right edges.
void Level::buildWalls() {
    const int C = centre();
    const int F = _floorY;
    add(std::make_shared<veske::Boundary>("ceiling", box(_width, 20, C, -_height)));
    add(std::make_shared<DeadWall>("leftWall", box(20, 2 * _height, C - R - 10, -120)));
    add(std::make_shared<DeadWall>("rightWall", box(20, 2 * _height, C + R + 10, -120)));
    add(std::make_shared<veske::Boundary>("leftFloor", box(100, 40, -50, F + 20)));
    add(std::make_shared<veske::Boundary>("rightFloor", box(100, 40, _width + 50, F + 20)));
}

void Level::buildControls() {
    // One arrow picture serves three buttons: as it is for right, turned by 180 degrees for left
    // and by 90 for jump. The pivot is moved to the middle first, because otherwise the picture
    // would swing around its corner.
    auto arrowIcon = [](double degrees) {
        auto icon = image("btn_ico_arrow");
        if (icon) {
            icon->setPivot(std::floor(icon->width() / 2), std::floor(icon->height() / 2));
            icon->setRotation(degrees * std::numbers::pi / 180);
        }
        return icon;
    };
    auto kickIcon = image("btn_ico_kick");
    if (kickIcon) {
        kickIcon->setPivot(std::floor(kickIcon->width() / 2), std::floor(kickIcon->height() / 2));
    }
    leftBtn = std::make_unique<ControlButton>("leftBtn", hud, arrowIcon(-180), "left", 2, 15);
    rightBtn = std::make_unique<ControlButton>("rightBtn", hud, arrowIcon(0), "right", 2, 15);
    jumpBtn = std::make_unique<ControlButton>("jumpBtn", hud, arrowIcon(-90), "jump", 2, 15);
    kickBtn = std::make_unique<ControlButton>("kickBtn", hud, kickIcon, "kick", 2, 15);
}

// Leaves the probe null when the stored average shows that no measurement is needed; each later
// use checks for that. Frames come from the signal given in the options if there is one, otherwise
// from the app.
void Level::buildFrameRateProbe() {
    if (!FrameRateProbe::wanted(FrameRateProbe::storedAverage())) {
        return;
    }
    fpsProbe = std::make_unique<FrameRateProbe>(_timerQueue,
                                                [this](double average) { onFPSTimerComplete(average); });
    auto count = [this] {
        if (fpsProbe) {
            fpsProbe->frameShown();
        }
    };
    if (_shownFrames != nullptr) {
        _fpsFrames = _shownFrames->add(count);
    } else if (auto* app = platform::App::current()) {
        // The driver draws only the frames it captures, so headless every update counts as shown.
        _fpsFrames =
            app->headless() ? app->onFrame.add([count](double) { count(); }) : app->onRender.add(count);
    }
}

// Runs inside the probe's own completion, so the probe is left in place and only the frame signal
// is cut. For example, 240 frames in 5 s give 48, which is below 50: the app goes down to 30
// updates and the simulation speed changes with it. Both must change together or the pace of play
// would shift.
void Level::onFPSTimerComplete(double average) {
    _fpsFrames.disconnect();
    if (FrameRateProbe::isSlow(average)) {
        if (auto* app = platform::App::current()) {
            app->setFrameRate(FrameRateProbe::LOW_FRAME_RATE);
        }
        setSimulationSpeed(MatchPhysics::SPEED_AT_30_FPS);
    }
    FrameRateProbe::setStoredAverage(average);
}

// While the game is in the background the display may show no frames, and counting that time would
// make a fast device look slow. The measurement is therefore stopped here and begun again from
// zero in onActivated.
void Level::onDeactivated() {
    if (fpsProbe) {
        fpsProbe->stop();
    }
}

void Level::onActivated() {
    if (fpsProbe) {
        fpsProbe->restart();
    }
}

void Level::pause() {
    if (fpsProbe) {
        fpsProbe->stop();
    }
    // A finished match has the panel up, and a window that is already open must not be replaced,
    // so the options open only in the middle of play.
    if (!_matchEnded && !openedExtWindow()) {
        doGameAction(veske::GameEvent::SHOW_OPTIONS_WINDOW);
    }
}

// Places the four buttons by the zones computed for a layout id. An unknown id returns before
// anything is changed, so the earlier layout stays in force and _currentLayout names only layouts
// that were really placed. Button sizes come from the texture, or are 80 by 62 without one.
void Level::placeControls(const std::string& layoutID) {
    if (!leftBtn) {
        return;
    }
    const int Wt = leftBtn->buttonUpTexture ? static_cast<int>(leftBtn->buttonUpTexture->width()) : 80;
    const int Ht = leftBtn->buttonUpTexture ? static_cast<int>(leftBtn->buttonUpTexture->height()) : 62;
    auto layout = ControlLayouts::compute(layoutID, _width, _height, Wt, Ht);
    if (!layout) {
        return;
    }
    _currentLayout = layoutID;
    auto place = [](ControlButton& b, const ControlLayouts::Zone& z) {
        b.setHitTestRect(z.x, z.y, z.width, z.height, z.dx, z.dy);
    };
    place(*leftBtn, layout->left);
    place(*rightBtn, layout->right);
    place(*jumpBtn, layout->jump);
    place(*kickBtn, layout->kick);
    if (jumpBtn->bkg()) {
        jumpBtn->bkg()->setAlpha(layout->jumpAlpha);
    }
}

// Disables and hides the buttons together. Missing buttons are skipped, so the call is also valid
// before buildControls.
void Level::setControlsActive(bool on) {
    for (auto* b : {leftBtn.get(), rightBtn.get(), jumpBtn.get(), kickBtn.get()}) {
        if (b != nullptr) {
            b->setEnabled(on);
            b->setVisible(on);
        }
    }
}

// The delayed steps of the match advance only here, by the level's own time: without updates the
// next face-off waits too. The check after the base call is needed because that call may have
// destroyed the level, and no step may run on it then.
void Level::update(double timeDelta) {
    veske::ALevel::update(timeDelta);
    if (!destroyed() && _flowClock) {
        _flowClock->advanceTime(timeDelta);
    }
}

// The stored call holds a bare pointer to this level. That is why destroy cancels the active call
// and also purges the clock.
platform::DelayedCallHandle Level::delayed(void (Level::*step)(), double seconds) {
    return _flowClock->delayedCall([this, step] { (this->*step)(); }, seconds);
}

void Level::cancelDelayed() {
    activeDelayedCall.cancel();
}

void Level::startMatchLevel() {
    auto* app = platform::App::current();
    // An earlier match may already have lowered the app to 30 updates, so the speed is chosen from
    // the current rate rather than assumed. Without an app the speed for 60 is used.
    const bool slow = app != nullptr && app->frameRate() <= 30;
    setSimulationSpeed(slow ? MatchPhysics::SPEED_AT_30_FPS : MatchPhysics::SPEED_AT_60_FPS);
    if (fpsProbe) {
        fpsProbe->start();
    }
    startMatch();
}

// Used for the first match and for each replay. It notes the coins held at the start, starts both
// timers and sets up the first face-off.
void Level::startMatch() {
    if (auto stats = veske::Game::statsAs<GameStats>()) {
        startingCash = stats->currency_Coin();
    }
    powerUpTimer->start();
    matchTimer->start();
    prepareNextSet();
    // This overrides the places that prepareNextSet has just given, so it must come after it.
    // Players begin a match halfway between their spots and the middle: with the centre at 427,
    // the first moves from 167 to 297 and the second from 687 to 557. After a goal they stand on
    // the outer spots.
    const double mid = ballResetPointMiddle.x;
    player1->setPosition(std::floor((p1ResetPoint.x + mid) / 2), 350);
    player2->setPosition(std::floor((p2ResetPoint.x + mid) / 2), 350);
}

// Everyone is placed at once and play begins a second later. After a goal another second passes
// before this step, so the break lasts about two seconds. The handle is kept so that the end of
// the match can cancel the start.
void Level::prepareNextSet() {
    resetGame();
    activeDelayedCall = delayed(&Level::startGame, 1);
}

// Brings the scene back to a face-off: players at rest on their spots without control or mood,
// tears hidden, goals armed, crowd idle and puck on the current spot. The controls stay off until
// startGame, so nobody can move early.
void Level::resetGame() {
    for (auto [p, at] : {std::pair{player1, p1ResetPoint}, std::pair{player2, p2ResetPoint}}) {
        p->setPosition(at.x, at.y);
        p->setVelocity({0, 0});
        p->setControlsEnabled(false);
        p->setCelebrate(false);
        p->setCry(false);
    }
    hideTears();
    armSensors();
    spectatorAnim->animateIdle();
    _ball->prepareForGame(*ballResetPoint);
}

void Level::startGame() {
    player1->setControlsEnabled(true);
    player2->setControlsEnabled(true);
    _ball->startGame();
    _ball->enablePhysics();
    // Only a face-off in the middle gives the puck this extra push; after a goal it starts without
    // one from the conceding side. The body is checked first because the impulse needs one.
    if (ballResetPoint == &ballResetPointMiddle && _ball->body() != nullptr) {
        _ball->body()->applyLinearImpulseToCenter(MatchPhysics::impulseToSpace({0, 10}));
    }
    play(SoundAssets::Referee, 0);
    // The drivers' difficulty is updated once per set, just as play begins.
    for (const auto& ai : {player1AI, player2AI}) {
        if (ai) {
            ai->updateDifficulty();
        }
    }
}

void Level::armSensors() {
    // Connected once and gated by the flag: a goal in every set must not cost two new listeners.
    if (!_sensor1.connected()) {
        _sensor1 = branka1->sensor()->onSensorTouched_Sig().add([this] {
            if (_sensorsArmed) {
                branka1Touched();
            }
        });
    }
    if (!_sensor2.connected()) {
        _sensor2 = branka2->sensor()->onSensorTouched_Sig().add([this] {
            if (_sensorsArmed) {
                branka2Touched();
            }
        });
    }
    // From the second set on this is all that happens here. endRound lowers the flag, so a puck
    // that touches the sensor again during the break does not score twice.
    _sensorsArmed = true;
}

void Level::disarmSensors() {
    _sensorsArmed = false;
}

void Level::showTears(const std::shared_ptr<VeskPlayer>& who, double firstX, double secondX) {
    for (auto [follower, dx] : {std::pair{tearsOverlay, firstX}, std::pair{tearsOverlay2, secondX}}) {
        if (follower) {
            // The offset is changed before the target is set, because setting the target places
            // the overlay at once and would otherwise use the old offset.
            follower->offset()->x = dx;
            follower->setTarget(veske::PositionHandle(who));
            follower->setVisible(true);
        }
    }
}

void Level::hideTears() {
    for (const auto& f : {tearsOverlay, tearsOverlay2}) {
        if (f) {
            f->setVisible(false);
            f->setUpdateCallEnabled(false);
        }
    }
}

// The first side's goal was hit, so the second side scores. In normal time this shows the moods,
// moves the next face-off to the conceding half, slows the puck to half its speed and schedules
// the next set.
void Level::branka1Touched() {
    const auto& p2 = afterLevelWindow->p2ScoreDisplay();
    // In overtime the first goal decides. The number is set directly instead of being animated,
    // because onMatchEnded compares the two scores straight away.
    if (_playingOverTime) {
        p2->setNumber(p2->number() + 1);
        onMatchEnded();
        return;
    }
    p2->numberAnimateTo(p2->number() + 1);
    player2->setCelebrate(true);
    player1->setCelebrate(false);
    player1->setCry(true);
    showTears(player1, -30, 25);
    ballResetPoint = &ballResetPoint2P1;
    _ball->setVelocity(_ball->velocity() * 0.5f);
    spectatorAnim->animateCheer();
    // Scheduled through the one shared handle: if the match time runs out during this second,
    // onMatchEnded can cancel the step, and no new set begins behind the panel.
    activeDelayedCall = delayed(&Level::prepareNextSet, 1);
    endRound();
}

// The mirror of branka1Touched: the first side scores and the second concedes, cries and has the
// next face-off on its half. The tear offsets differ, so the two methods cannot simply exchange
// the players.
void Level::branka2Touched() {
    const auto& p1 = afterLevelWindow->p1ScoreDisplay();
    if (_playingOverTime) {
        p1->setNumber(p1->number() + 1);
        onMatchEnded();
        return;
    }
    p1->numberAnimateTo(p1->number() + 1);
    player1->setCelebrate(true);
    player2->setCelebrate(false);
    player2->setCry(true);
    showTears(player2, -37, 15);
    ballResetPoint = &ballResetPoint2P2;
    _ball->setVelocity(_ball->velocity() * 0.5f);
    spectatorAnim->animateCheer();
    activeDelayedCall = delayed(&Level::prepareNextSet, 1);
    endRound();
}

// Shared by a goal in normal time and the end of the match. Lowering the sensor flag is what keeps
// the score fixed until the next reset.
void Level::endRound() {
    play(SoundAssets::Goal, 0);
    play(SoundAssets::Referee, 0);
    player1->turnOffAllPowerUps();
    player2->turnOffAllPowerUps();
    disarmSensors();
    // Only computer players lose control here. A person can still run about during the break,
    // until resetGame takes the controls away.
    if (_levelSettings->player1Controls == LevelSettings::CONTROLS_AI) {
        player1->setControlsEnabled(false);
    }
    if (_levelSettings->player2Controls == LevelSettings::CONTROLS_AI) {
        player2->setControlsEnabled(false);
    }
    if (const auto& achievements = veske::Game::achievementsManager()) {
        achievements->checkAchievements(veske::AchievementManager::GLOBAL_ON_DEMAND_GROUP_3);
    }
}

void Level::updateTimeDisplay() {
    // With a match time of 60 the first tick shows 59 and the last shows 0; the lower limit keeps
    // a negative number off the clock.
    timeDisplay->setNumber(std::max(_levelSettings->matchTime - matchTimer->currentCount(), 0));
}

// When a winner is needed and the scores are level, play simply goes on with no break or new
// face-off, and the next goal ends the match. Otherwise the match ends here, as a draw if the
// scores are equal.
void Level::onMatchTimeEnded() {
    if (_levelSettings->drawNotAllowed && player_1Score() == player_2Score()) {
        _playingOverTime = true;
        return;
    }
    onMatchEnded();
}

// The objects are only marked, and the level lets go of them at once. With both slots empty and
// the count at 0, a replay can spawn from a fresh state.
void Level::killPowerUps() {
    for (auto* slot : {&powerUp1, &powerUp2}) {
        if (*slot) {
            (*slot)->setKill(true);
            slot->reset();
        }
    }
    powerUpsIngame = 0;
}

void Level::onMatchEnded() {
    // Once per match: the options and the cup's surrender cannot end a finished match again.
    if (_matchEnded) {
        return;
    }
    _matchEnded = true;
    ++_matchesEnded;
    spectatorAnim->animateCheer();
    killPowerUps();
    // A step still waiting from a goal would move the players back and arm the goals again after
    // the end, so it is cancelled before anything else is shown.
    cancelDelayed();
    endRound();
    const int s1 = player_1Score();
    const int s2 = player_2Score();
    if (s1 > s2) {
        player1->setCelebrate(true);
        player2->setCelebrate(false);
        player2->setCry(true);
        showTears(player2, -37, 15);
    } else if (s2 > s1) {
        player2->setCelebrate(true);
        player1->setCelebrate(false);
        player1->setCry(true);
        showTears(player1, -30, 25);
    } else {
        player1->setCelebrate(true);
        player2->setCelebrate(true);
    }
    powerUpTimer->stop();
    matchTimer->stop();
    barrier->setVisible(true);
    play(SoundAssets::Referee, 1);
    setControlsActive(false);
    if (optionsBtn) {
        optionsBtn->setEnabled(false);
    }
    auto stats = veske::Game::statsAs<GameStats>();
    // Only matches outside the cup are tracked and counted here. The event carries the second
    // player's country, preset and score.
    if (!_levelSettings->isCupMatch) {
        Tracker::trackEvent("match_end_mp", CountryPresets::getPlayersCountryID(player2preset), player2preset,
                            s2);
        if (stats) {
            ++stats->generalStats()->mpMatchesPlayed;
        }
    }
    if (const auto& userData = veske::Game::userData()) {
        userData->flushData();
    }
    if (const auto& achievements = veske::Game::achievementsManager()) {
        achievements->checkAchievements(veske::AchievementManager::GLOBAL_ON_DEMAND_GROUP_2);
    }
    if (auto* engine = platform::Engine::instance()) {
        // Drops actions that are still active at the whistle, so that a held button does not act
        // on into the panel or the replay.
        engine->input().resetActiveActions();
    }
    // Cleared before connecting, since the same panel serves each replay: otherwise one press
    // after the second match would restart it twice.
    _connections.clear();
    _connections += afterLevelWindow->replaySignal().add([this] { onRestartMatch(); });
    afterLevelWindow->onAnimInCompleteCallback = [this] { onAnimComplete(); };
    animateAfterLevelIn();
}

void Level::animateAfterLevelIn() {
    afterLevelWindow->animateIn(0.8);
}

void Level::onAnimComplete() {
    // Cleared so that it fires once per match; onMatchEnded sets it again before the panel next
    // moves in.
    afterLevelWindow->onAnimInCompleteCallback = nullptr;
    RateboxWindow::openAfterMatch(*this, player_1Score(), player_2Score());
}

// Undoes what onMatchEnded did and then starts anew through startMatch, without rebuilding the
// scene. The scores, overtime flag and face-off spot must be reset before that call, as it leads
// straight to the first reset of the puck. Moods, tears and sensors are not touched here because
// resetGame handles them.
void Level::onRestartMatch() {
    setControlsActive(true);
    if (optionsBtn) {
        optionsBtn->setEnabled(true);
    }
    _playingOverTime = false;
    afterLevelWindow->p1ScoreDisplay()->setNumber(0);
    afterLevelWindow->p2ScoreDisplay()->setNumber(0);
    afterLevelWindow->resetToInitialState();
    afterLevelWindow->setY(afterLevelDefaultY);
    ballResetPoint = &ballResetPointMiddle;
    timeDisplay->setNumber(_levelSettings->matchTime);
    // The clock shows the match time less this timer's count, so without the reset it would
    // continue from the old match.
    matchTimer->reset();
    matchTimer->start();
    powerUpTimer->reset();
    powerUpTimer->start();
    _matchEnded = false;
    barrier->setVisible(false);
    startMatch();
}

// Gives the first side a point and closes the match at once, through the same ending as a played
// one.
void Level::addP1Point() {
    afterLevelWindow->p1ScoreDisplay()->setNumber(player_1Score() + 1);
    onMatchEnded();
}

void Level::addP2Point() {
    afterLevelWindow->p2ScoreDisplay()->setNumber(player_2Score() + 1);
    onMatchEnded();
}

// A skipped match goes to the second side with one more point, and then follows the normal end
// with panel and saving.
void Level::onMatchSkipped(const std::string&, const platform::Value&) {
    addP2Point();
}

// Keeps both match timers in step with the engine's playing state. It can be called while the
// timers do not exist, before they are built or after destroy has dropped them, and does nothing
// then.
void Level::onPlayingChange(bool state) {
    if (!matchTimer || !powerUpTimer) {
        return;
    }
    const bool windowOpen = openedExtWindow() != nullptr;
    // Play must not resume under an open window, so the engine is set back to not playing and the
    // timers are left as they are.
    if (state && windowOpen) {
        if (auto* e = engine()) {
            e->setPlaying(false);
        }
        return;
    }
    if (state) {
        // After the end the timers stay stopped even when the engine resumes; only a replay starts
        // them again.
        if (!_matchEnded) {
            powerUpTimer->start();
            matchTimer->start();
        }
    } else {
        powerUpTimer->stop();
        matchTimer->stop();
    }
}

// Tests a square, not a circle: a spot 90 across and 95 down still counts as close, while one
// exactly 100 away on either axis does not.
bool Level::isClose(const veske::Collectible& powerUp, int x, int y) const {
    return std::abs(powerUp.x() - x) < 100 && std::abs(powerUp.y() - y) < 100;
}

void Level::onPowerUpTimer() {
    // The wave belongs to the tick and not to the power-up, so it runs even when none can appear.
    // It starts only from idle, so that it does not break off a cheer.
    if (spectatorAnim->animationIsIdle()) {
        spectatorAnim->animateMexicanWave();
    }
    if (allowedPowerUps.empty() || powerUpsIngame >= maxPowerUps) {
        return;
    }
    for (auto* slot : {&powerUp1, &powerUp2}) {
        // A power-up may have been destroyed in some way other than being collected. Its slot is
        // emptied first, so that its old place no longer blocks new spots.
        if (*slot && ((*slot)->kill() || (*slot)->destroyed())) {
            slot->reset();
        }
    }
    // A bounded number of draws: wide obstacles and the other power-up may leave no room at all.
    std::optional<std::pair<int, int>> spot;
    for (int i = 0; i < MAX_SPAWN_DRAWS && !spot; ++i) {
        const int x = static_cast<int>(baseutils::Utils::fastRandom() * powerUpRect.width + powerUpRect.x);
        const int y = static_cast<int>(baseutils::Utils::fastRandom() * powerUpRect.height + powerUpRect.y);
        bool clear = !(powerUp1 && isClose(*powerUp1, x, y)) && !(powerUp2 && isClose(*powerUp2, x, y));
        // The spot must keep a square of 40 by 40 around it clear of each obstacle, besides the
        // distance to the other power-up.
        const platform::Rectangle square{x - 20.0, y - 20.0, 40, 40};
        for (const auto& o : obstacles) {
            clear = clear && !o->intersects(square);
        }
        if (clear) {
            spot = {x, y};
        }
    }
    // With no free spot this tick brings nothing, and the next tick tries again.
    if (!spot) {
        return;
    }
    // With ten effects a random value of 0.37 gives 3.7 and so index 3. The limit keeps a value of
    // exactly 1 on the last entry instead of past the end.
    const auto index =
        std::min(allowedPowerUps.size() - 1,
                 static_cast<std::size_t>(runtimeRandom() * static_cast<double>(allowedPowerUps.size())));
    const veske::Effect& e = allowedPowerUps[index];
    auto pickUp = std::make_shared<veske::Collectible>("collectible", platform::makeParams({{"radius", 30}}));
    // A static body hangs where it was placed instead of falling to the ice.
    pickUp->setInitBodyType(platform::BodyType::Static);
    pickUp->explicitSensorGroup = 16;
    pickUp->explicitSensorMask = 4;
    pickUp->setView(EffectType::getPowerUpGraphic(static_cast<int>(e.effectType), false));
    pickUp->setGroup(6);
    pickUp->setPosition(spot->first, spot->second);
    pickUp->effectHolder()->addPoolEffect(e.effectType, e.modifier, e.duration, 0, {}, e.objectType);
    pickUp->onCollected_Sig().add(
        [this](veske::Collectible& c, platform::GameObject* collector) { onPowerUpCollected(c, collector); });
    add(pickUp);
    (powerUp1 ? powerUp2 : powerUp1) = pickUp;
    ++powerUpsIngame;
}

void Level::onPowerUpCollected(veske::Collectible& collectible, platform::GameObject*) {
    // The count may already have been zeroed by killPowerUps, so it is kept from going below 0.
    powerUpsIngame = std::max(0, powerUpsIngame - 1);
    // The framework destroys it at its next update: the slot lets go of it now.
    for (auto* slot : {&powerUp1, &powerUp2}) {
        if (slot->get() == &collectible) {
            slot->reset();
        }
    }
}

// Handles the match's own actions and passes the rest to the base level. True means that the
// action was dealt with here. A layout id is itself an action: it moves the buttons at once, and
// nothing is saved at this point.
bool Level::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == SHOW_CONTROLS_WND) {
        openControlsWindow(params);
        return true;
    }
    if (ControlLayouts::isLayout(gameEvent)) {
        placeControls(gameEvent);
        return true;
    }
    if (gameEvent == veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW) {
        openAchievementsWindow();
        return true;
    }
    if (gameEvent == veske::GameEvent::SHOW_OPTIONS_WINDOW) {
        openOptionsWindow(true);
        return true;
    }
    if (gameEvent == EXIT_MP_LEVEL) {
        // The window is closed first so that the options do not stay over the panel that the end
        // of the match brings in.
        closeExternalWindow();
        onMatchEnded();
        return true;
    }
    return veske::ALevel::doGameAction(gameEvent, params);
}

// Cuts whatever could still call into the level before its objects go: frame signal, delayed
// steps, sensors and panel connections. Only then does the base class destroy the scene, and the
// shared pointers to players, goals and puck are released last. A second call returns at once.
void Level::destroy() {
    if (destroyed()) {
        return;
    }
    if (auto cheer = sound(SoundAssets::Cheer)) {
        cheer->stop();
    }
    _fpsFrames.disconnect();
    fpsProbe.reset();
    cancelDelayed();
    disarmSensors();
    _sensor1.disconnect();
    _sensor2.disconnect();
    _connections.clear();
    if (optionsBtn) {
        optionsBtn->removeFromParent(true);
        optionsBtn.reset();
    }
    if (afterLevelWindow) {
        // The panel is taken out of the HUD and disposed on its own, so that disposing the HUD
        // further down does not reach it again.
        afterLevelWindow->removeFromParent();
        afterLevelWindow->dispose();
    }
    if (timeDisplay) {
        timeDisplay->removeFromParent(true);
    }
    // Stopped and dropped before the base class is destroyed; if that changes the playing state,
    // onPlayingChange finds no timers and returns.
    for (auto* t : {&powerUpTimer, &matchTimer}) {
        if (*t) {
            (*t)->stop();
            t->reset();
        }
    }
    onMatchEnded_Sig.removeAll();
    allowedPowerUps.clear();
    for (auto* b : {&leftBtn, &rightBtn, &jumpBtn, &kickBtn}) {
        if (*b) {
            (*b)->destroy();
            b->reset();
        }
    }
    powerUp1.reset();
    powerUp2.reset();
    _flowClock->purge();
    veske::ALevel::destroy();
    if (hud) {
        hud->removeFromParent(true);
        hud.reset();
    }
    player1AI.reset();
    player2AI.reset();
    player1.reset();
    player2.reset();
    branka1.reset();
    branka2.reset();
    _ball.reset();
    tearsOverlay.reset();
    tearsOverlay2.reset();
    spectatorAnim.reset();
}

// Turns the cloud on or off for one character by its position handle. Does nothing when the puff
// texture was missing and no cloud was built.
void Level::setFartState(const veske::PositionHandle& emitter, bool state) {
    if (!_fartCloud || !_fartCloud->particleSys()) {
        return;
    }
    auto& system = *_fartCloud->particleSys();
    // A fart that starts again replaces its emitter rather than doubling it.
    system.removeEmitter(emitter);
    if (state) {
        system.addEmitter(emitter);
    }
}

// The windows over the match.

void Level::replaceWindow(const veske::ExternalWindowPtr& window) {
    closeExternalWindow();
    if (window) {
        openExternalWindow(window);
    }
}

// The flag reaches the window as a parameter. The options action passes true, while the back key
// passes false in a cup match.
void Level::openOptionsWindow(bool mp) {
    replaceWindow(std::make_shared<OptionsWindow>(platform::Value::object({{OptionsWindow::MP_KEY, mp}})));
}

// A missing value and an empty one both fall back to the single-player controls.
void Level::openControlsWindow(const platform::Value& params) {
    const std::string controls =
        params.get(ControlsWindow::CONTROLS_KEY).asString(ControlsWindow::SINGLE_PLAYER_CONTROLS);
    replaceWindow(
        std::make_shared<ControlsWindow>(controls.empty() ? ControlsWindow::SINGLE_PLAYER_CONTROLS : controls,
                                         ControlsWindow::DEFAULT_BARRIER_ALPHA));
}

// Without an achievements manager the window still opens, with an empty list.
void Level::openAchievementsWindow() {
    veske::DefaultAchmntWindow::AchievementList all;
    if (const auto& manager = veske::Game::achievementsManager()) {
        all = manager->achievements();
    }
    replaceWindow(std::make_shared<AchWindow>(all));
}

// The back and menu keys work as a switch: one press opens the options, the next closes whatever
// window is open. They return false even when nothing happens after the end of the match; other
// keys return true and are left alone.
bool Level::onMobileKeyPressed(const platform::KeyInput& event) {
    if (event.keyCode != platform::KeyCode::BACK && event.keyCode != platform::KeyCode::MENU) {
        return true;
    }
    if (openedExtWindow()) {
        closeExternalWindow();
    } else if (!_matchEnded) {
        // After the whistle the panel is up, and the options' exit has no match left to end.
        openOptionsWindow(!isCupMatch());
    }
    return false;
}

} // namespace rinkmash
