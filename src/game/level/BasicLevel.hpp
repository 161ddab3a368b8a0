#pragma once

#include "game/level/LevelSettings.hpp"
#include "game/objects/SpectatorAnimation.hpp"
#include "platform/framework/GameObject.hpp"
#include "veske/levels/ALevel.hpp"

#include <memory>

namespace rinkmash {

// The still rink behind the menu-side screens: a sky, the ice on a ground strip and a row of
// stands with a crowd, under a camera that scenes wider than the screen move with a point of
// their own. Nothing here moves by itself or takes a touch.
//
// Render groups: the sky, the ground strip and the stands in 0, the ice in 2; the groups above
// are the figures' of the derived scenes.
class BasicLevel : public veske::ALevel {
public:
    static constexpr std::uint32_t CLEAR_COLOR = 0x8BC5EE;
    static constexpr double SKY_PARALLAX = 0.1;
    static constexpr double STANDS_PARALLAX = 0.25;
    static constexpr double SIMULATION_SPEED = 0.8;
    // Above this many stands tiles the row is flattened into one batch.
    static constexpr int FLATTEN_STANDS_ABOVE = 20;

    // Without settings the scene takes a fresh default set (preset 1).
    explicit BasicLevel(veske::ALevelScreen* parentScreen, LevelSettingsPtr settings = nullptr);

    bool doGameAction(const std::string& gameEvent, const platform::Value& params = {}) override;

    const std::shared_ptr<SpectatorAnimation>& spectatorAnim() const { return _spectatorAnim; }
    const LevelSettingsPtr& settings() const { return levelSettings; }
    double sizeMultiplier() const { return levelSizeMultiplier; }
    const platform::GameObjectPtr& skySprite() const { return bkg; }
    const platform::GameObjectPtr& standsSprite() const { return tribuna; }
    // The row of stands tiles inside the stands sprite (the crowd lies in front of it).
    const platform::SpritePtr& standsTiles() const { return _standsTiles; }
    const platform::SpritePtr& crowd() const { return _crowd; }
    int stageWidth() const { return _stageWidth; }
    int stageHeight() const { return _stageHeight; }

protected:
    // A scene that follows a target sets the camera up with it first and calls this last: the
    // target stays, the bounds, centre, easing and parallax mode are set here.
    void initializeLevel() override;

    LevelSettingsPtr levelSettings;
    // The scene's width in screen widths; derived scenes set it in their constructor.
    double levelSizeMultiplier = 1;
    platform::GameObjectPtr bkg;
    platform::GameObjectPtr tribuna;

private:
    void buildSky();
    void buildFloor(int sceneWidth, int floorTop);
    void buildStands(int floorTop);
    void setUpCamera();

    std::shared_ptr<SpectatorAnimation> _spectatorAnim;
    platform::SpritePtr _standsTiles;
    platform::SpritePtr _crowd;
    int _stageWidth = 854;
    int _stageHeight = 480;
    // The stage's width before rounding down: the sky reaches its last, partly covered column.
    double _coveredWidth = 854;
};

} // namespace rinkmash
