/*
 * Builds a rink scene without a match: sky, floor, stands with an optional crowd, and a camera
 * bounded to the scene. initializeLevel reads the stage size first, since the builders take their
 * widths and heights from it, and then adds the pieces from back to front, apart from the stands,
 * which follow the floor. Sky and stands move by a share of the camera's travel, so they are built
 * narrower than the floor when the scene is wider than the screen. doGameAction adds one action,
 * the achievements window, and leaves the rest to the base level.
 */
#include "game/level/BasicLevel.hpp"

#include "game/level/RinkBackdrop.hpp"
#include "game/window/AchWindow.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/View.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/GameEvent.hpp"
#include "veske/levels/StaticSprite.hpp"
#include "veske/objects/rink/Terrain.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <cmath>

namespace rinkmash {

namespace {

// A plain object showing one display object from its top-left corner, out of touch's way.
class BackdropPiece : public platform::GameObject {
public:
    BackdropPiece(std::string name, platform::DisplayObjectPtr view) : platform::GameObject(std::move(name)) {
        setTouchable(false);
        setRegistration(platform::Registration::TopLeft);
        setView(std::move(view));
    }
};

std::shared_ptr<veske::StaticSprite> staticPiece(std::string name, platform::DisplayObjectPtr view) {
    auto piece = std::make_shared<veske::StaticSprite>(std::move(name));
    piece->setTouchable(false);
    piece->setRegistration(platform::Registration::TopLeft);
    piece->setView(std::move(view));
    return piece;
}

} // namespace

// Null settings are replaced by the ones LevelSettings hands out, so the builders can use
// levelSettings without a test.
BasicLevel::BasicLevel(veske::ALevelScreen* parentScreen, LevelSettingsPtr settings)
    : veske::ALevel(parentScreen),
      levelSettings(settings ? std::move(settings) : LevelSettings::getLevelSettings()) {
    // The sky covers only the upper half; the clear colour fills the rest above the stands.
    setClearColor(CLEAR_COLOR);
}

void BasicLevel::initializeLevel() {
    // The whole-number size serves the layout, while _coveredWidth keeps the fraction so that the
    // sky leaves no sliver at the right edge. Without a stage the sizes already held are used.
    if (auto* ve = veske::VeskEngine::instance(); ve != nullptr && ve->stage()) {
        _stageWidth = static_cast<int>(ve->stage()->stageWidth());
        _stageHeight = static_cast<int>(ve->stage()->stageHeight());
        _coveredWidth = ve->stage()->stageWidth();
    } else {
        _coveredWidth = _stageWidth;
    }
    const int floorTop = _stageHeight - RinkBackdrop::GROUND_HEIGHT;
    // The scene is the screen times the multiplier, cut to whole: 800 at 1.5 gives 1200.
    const int sceneWidth = static_cast<int>(_stageWidth * levelSizeMultiplier);
    buildSky();
    // Written into the shared settings object, so other holders of it see this width too.
    levelSettings->tGen_lvlWidth = sceneWidth;
    buildFloor(sceneWidth, floorTop);
    buildStands(floorTop);
    setUpCamera();
    setSimulationSpeed(SIMULATION_SPEED);
}

void BasicLevel::buildSky() {
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setTouchable(false);
    // Without the texture an empty sprite is still wrapped and added, so bkg exists either way.
    if (auto texture = veske::AAssets::getTexture(RinkBackdrop::SKY)) {
        // The screen plus the sky's share of the camera's travel across the scene.
        auto sky = std::make_shared<platform::Image>(texture);
        // Over the scene the camera travels (multiplier - 1) screens, and the sky shifts by its
        // parallax share of that. For a multiplier of 2, a share of 0.1 and a screen of 1000 the
        // width is (1 + 1 * 0.1) * 1000 = 1100.
        sky->setSize(std::ceil((1 + (levelSizeMultiplier - 1) * SKY_PARALLAX) * _coveredWidth),
                     _stageHeight / 2);
        sky->setBlendMode(platform::BlendMode::None);
        sky->setTouchable(false);
        sprite->addChild(sky);
    }
    bkg = std::make_shared<BackdropPiece>("bkg", sprite);
    bkg->setParallax(SKY_PARALLAX, 1);
    add(bkg);
}

// The terrain body takes the middle of its box as x and y, while the pictures are placed by their
// top-left corner. For a scene 1200 wide, a floor at 500 and ground 100 high, the body is at 600,
// 550 and the ground picture at y 500.
void BasicLevel::buildFloor(int sceneWidth, int floorTop) {
    // The body nothing in a backdrop touches, kept so that the scenes stand on the same floor as
    // the match.
    add(std::make_shared<veske::Terrain>(
        "terrainFyzObj", platform::makeParams({{"width", sceneWidth},
                                               {"height", RinkBackdrop::GROUND_HEIGHT},
                                               {"x", sceneWidth / 2},
                                               {"y", floorTop + RinkBackdrop::GROUND_HEIGHT / 2}})));
    auto ground = RinkBackdrop::tileRow(RinkBackdrop::GROUND,
                                        RinkBackdrop::coverCount(RinkBackdrop::GROUND, sceneWidth));
    ground->setBlendMode(platform::BlendMode::None);
    auto groundPiece = staticPiece("terrainCS", ground);
    groundPiece->setY(floorTop);
    add(groundPiece);
    auto ice = staticPiece(
        "grassCS", RinkBackdrop::tileRow(RinkBackdrop::ICE,
                                         RinkBackdrop::coverCount(RinkBackdrop::ICE, sceneWidth), -10));
    ice->setGroup(2);
    // The ice begins 5 above the floor line, so it overlaps the upper edge of the ground.
    ice->setY(floorTop - 5);
    add(ice);
}

// _crowd stays null when the settings show no spectators, and then no animation is made either.
void BasicLevel::buildStands(int floorTop) {
    // One tile more than the screen plus the stands' share of the camera's travel needs.
    const int tiles = RinkBackdrop::spanCount(
        RinkBackdrop::STANDS, (1 + (levelSizeMultiplier - 1) * STANDS_PARALLAX) * _stageWidth);
    auto row = RinkBackdrop::standsRow(tiles, levelSettings->showSpectators);
    _standsTiles = row.stands;
    _crowd = row.crowd;
    const double standsHeight = _standsTiles->height();
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setTouchable(false);
    sprite->addChild(_standsTiles);
    if (_crowd) {
        // Crowd and stands share a bottom edge, which lands on the floor line: stands 200 high and
        // a crowd 60 high put the crowd at 140.
        _crowd->setY(standsHeight - _crowd->height());
        sprite->addChild(_crowd);
    }
    // Only a long row of stands is flattened. The crowd is a sibling and not a child of it, so it
    // can still be animated.
    if (tiles > FLATTEN_STANDS_ABOVE) {
        _standsTiles->flatten();
    }
    tribuna = std::make_shared<BackdropPiece>("tribuna", sprite);
    tribuna->setY(floorTop - standsHeight);
    tribuna->setParallax(STANDS_PARALLAX, 1);
    add(tribuna);
    if (_crowd) {
        // Built and left at rest: no backdrop starts a cheer or a wave.
        _spectatorAnim = std::make_shared<SpectatorAnimation>(_crowd);
        add(_spectatorAnim);
    }
}

// Does nothing for a level without a view. The camera keeps its target, and its bounds match the
// width of the floor, so it does not run past the last tiles.
void BasicLevel::setUpCamera() {
    auto* v = view();
    if (!v) {
        return;
    }
    auto& camera = v->camera();
    camera.setUp(camera.target(), {0.5, 0.5},
                 {0, 0, levelSizeMultiplier * _stageWidth, static_cast<double>(_stageHeight)}, {1, 1});
    camera.setParallaxMode(platform::Camera::ParallaxMode::TopLeft);
    camera.reset();
}

// Returns true for the action handled here. Without an achievements manager the window still
// opens, with an empty list.
bool BasicLevel::doGameAction(const std::string& gameEvent, const platform::Value& params) {
    if (gameEvent == veske::GameEvent::SHOW_ACHIEVEMENTS_WINDOW) {
        veske::DefaultAchmntWindow::AchievementList all;
        if (const auto& manager = veske::Game::achievementsManager()) {
            all = manager->achievements();
        }
        // Queued behind a window already open over the scene.
        openExternalWindow(std::make_shared<AchWindow>(all));
        return true;
    }
    return veske::ALevel::doGameAction(gameEvent, params);
}

} // namespace rinkmash
