// A rink as the match builds it (floor, goals, an obstacle pair, two pick-ups, the puck with its
// trail and a fart cloud), run headless for a second and a half and photographed: a few pixels are
// checked, and the picture goes to $RINKMASH_SHOT_DIR/rink.png when that is set (to look at).

#include "game/effects/EffectType.hpp"
#include "veske/WorldTestSupport.hpp"
#include "veske/levels/ALevel.hpp"
#include "veske/objects/GamePhysicsObject.hpp"
#include "veske/objects/IBall.hpp"
#include "veske/objects/art/Shadow.hpp"
#include "veske/objects/interactive/Collectible.hpp"
#include "veske/objects/obstacles/Obstacle.hpp"
#include "veske/objects/rink/Branka.hpp"
#include "veske/objects/rink/PlayerBoundary.hpp"
#include "veske/objects/rink/Terrain.hpp"
#include "veske/particles/SimpleParticlesObject.hpp"
#include "veske/physics/CollisionConstants.hpp"

#include "platform/app/App.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/SdlRenderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/framework/Engine.hpp"
#include "support/SeededRandom.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <numbers>

namespace {

using veske::CollisionConstants;

// Kept as doubles because the level's geometry is worked out from them; the pixel sizes are cast
// to int where they are needed.
constexpr double W = 720;
constexpr double H = 480;
constexpr double FLOOR_Y = 430; // the ice line

// A small puck for this picture only. The base class supplies position and radius from the
// parameters, and the three overrides below set its bounce, its body and what it collides with.
class Puck : public veske::GamePhysicsObject, public veske::IBall {
public:
    explicit Puck(platform::TexturePtr picture)
        : GamePhysicsObject("puck",
                            platform::makeParams({{"x", 120}, {"y", 330}, {"radius", 12}, {"group", 8}})) {
        auto image = std::make_shared<platform::Image>(picture);
        // Slightly larger than the body, whose radius of 12 makes it 24 across.
        image->setSize(26, 26);
        setView(image);
    }

protected:
    void createMaterial() override {
        _material = platform::Material{};
        _material.elasticity = 0.6f;
        _material.density = 0.8f;
    }
    void createBody() override {
        // The base version runs first, so that the flag is added to a finished body definition.
        // Bullet asks for continuous collision, which keeps a fast puck from passing through thin
        // shapes between two steps.
        GamePhysicsObject::createBody();
        _bodyDef.bullet = true;
    }
    void createFilter() override {
        applyFilter(CollisionConstants::BALL_GROUP, CollisionConstants::BALL_MASK, false);
    }
};

// Builds the scene in initializeLevel. The puck and the pick-ups are kept in public members so
// that the test can look at them after the run.
class RinkLevel : public veske::ALevel {
public:
    std::shared_ptr<Puck> puck;
    // A fixed emitter for the cloud, 40 above the ice. It is shared because the particle system is
    // given the same point.
    std::shared_ptr<platform::Point> fartPoint =
        std::make_shared<platform::Point>(platform::Point{560, FLOOR_Y - 40});
    std::vector<std::shared_ptr<veske::Collectible>> pickUps;

protected:
    veske::FRIMPhysicsPtr createPhysicsInstance() override {
        return std::make_shared<veske::FRIMPhysics>("physics", 60, 1, 1);
    }

    void initializeLevel() override {
        using veske::AAssets;
        setSimulationSpeed(0.8);
        // A missing texture is reported by name and building goes on, so one run lists all the
        // missing ones it reaches.
        auto tex = [](const char* name) {
            auto t = AAssets::getTexture(name);
            EXPECT_TRUE(t) << name;
            return t;
        };

        auto ice = std::make_shared<platform::Image>(tex("texture512x128_ice"));
        ice->setSize(W, H - FLOOR_Y);
        // Position means the centre: y is 430 + 25 = 455 with a height of 50, so the floor reaches
        // from the ice line at 430 to the lower edge at 480.
        add(std::make_shared<veske::Terrain>("floor",
                                             platform::makeParams({{"x", W / 2},
                                                                   {"y", FLOOR_Y + (H - FLOOR_Y) / 2},
                                                                   {"width", W},
                                                                   {"height", H - FLOOR_Y},
                                                                   {"group", 1}})))
            ->setView(ice);

        // Static values, set before the walls and goals are made and left in place until the mask
        // is opened again below. Mask 6 has the bits 2 and 4 set.
        veske::Boundary::COLLISION_GROUP = 1;
        veske::Boundary::COLLISION_MASK = 6;
        // Centres at -10 and 730 with a width of 20 put the inner faces exactly at 0 and 720. The
        // height of 960 around y 0 reaches from -480 to 480, so a puck flying above the view still
        // meets a wall.
        for (double x : {-10.0, W + 10}) {
            add(std::make_shared<veske::Boundary>(
                "wall",
                platform::makeParams({{"x", x}, {"y", H / 2 - 240}, {"width", 20}, {"height", 2 * H}})));
        }
        auto goalTexture = tex("goal");
        auto left = add(std::make_shared<veske::Branka>("goalLeft", goalTexture, 12, true,
                                                        platform::makeParams({{"group", 9}})));
        // Goals are placed by their upper left corner, so the texture's height is taken off the
        // ice line to stand them on it. The right goal is moved in by its own width in the same
        // way.
        left->setY(FLOOR_Y - goalTexture->height());
        left->setX(0);
        auto right = add(std::make_shared<veske::Branka>("goalRight", goalTexture, 12, false,
                                                         platform::makeParams({{"group", 9}})));
        right->setY(FLOOR_Y - goalTexture->height());
        right->setX(W - goalTexture->width());
        // All bits set again, so the boundary below, and those made by later tests, aren't limited
        // to the mask of the walls.
        veske::Boundary::COLLISION_MASK = 0xFFFFFFFFu;
        // Being 4 wide and centred 2 beyond the goal's width, it starts right at the goal's edge.
        // A height of 110 centred at 375 spans from 320 down to the ice at 430.
        add(std::make_shared<veske::PlayerBoundary>(
            "pb",
            platform::makeParams(
                {{"x", goalTexture->width() + 2}, {"y", FLOOR_Y - 55}, {"width", 4}, {"height", 110}})));

        add(std::make_shared<veske::RoundedObstacle>(
            "obstacle", "obstacle_rectangle_wide1",
            platform::makeParams({{"x", 230}, {"y", 170}, {"group", 4}})));
        add(std::make_shared<veske::RoundedObstacle>(
            "obstacle", "obstacle_rectangle_wide1",
            platform::makeParams({{"x", W - 230}, {"y", 170}, {"group", 4}})));
        add(std::make_shared<veske::RoundObstacle>(
            "obstacle", "obstacle_circle1", platform::makeParams({{"x", W / 2}, {"y", 110}, {"group", 4}})));

        // Must be set before the pick-ups are added. The test resets both at its end, because they
        // are shared by all collectibles.
        veske::Collectible::defaultSensorGroup = CollisionConstants::COLLECTIBLE_GROUP;
        veske::Collectible::defaultSensorMask = CollisionConstants::COLLECTIBLE_MASK;
        int i = 0;
        // The first pick-up lands at (300, 260) and the second at (440, 230). The pixel check in
        // the test relies on the first position.
        for (int effect : {rinkmash::EffectType::SPEED, rinkmash::EffectType::FART}) {
            auto c = std::make_shared<veske::Collectible>(
                "collectible",
                platform::makeParams(
                    {{"x", 300 + 140 * i}, {"y", 260 - 30 * i}, {"radius", 30}, {"group", 6}}));
            // Static, so that gravity doesn't pull the pick-ups down.
            c->setInitBodyType(platform::BodyType::Static);
            c->effectHolder()->setEffect(
                rinkmash::EffectType::getDefaultEffectOfType(effect, rinkmash::EffectType::SELF));
            c->setView(rinkmash::EffectType::getPowerUpGraphic(effect, false));
            pickUps.push_back(add(c));
            ++i;
        }

        puck = add(std::make_shared<Puck>(tex("puck")));
        // Y grows downwards, so -330 throws the puck up while 260 carries it to the right.
        puck->setVelocity({260, -330});
        auto shadow = add(std::make_shared<veske::Shadow>(
            "ballShadow", puck, std::make_shared<platform::Image>(tex("shadow")), -400));
        // The shadow is set on the ice line, not at the height of the puck.
        shadow->setY(FLOOR_Y);
        shadow->setGroup(3);
        // 26 is the width of the puck's picture, and the factor comes to 65 / 90, about 0.72.
        shadow->baseScaleX = shadow->baseScaleY = 26 * 2.5 / 90;

        auto trail = add(std::make_shared<veske::SimpleParticlesObject>(
            "particles", tex("dot"), 30, 256, 8192, platform::makeParams({{"group", 7}})));
        auto& t = *trail->particleSys();
        t.setEmissionRate(18);
        t.setLifespan(2);
        t.setEndScale(0);
        // The puck itself is the emitter, so it has to exist by now, and new particles start
        // wherever it has moved to. An end scale of 0 lets them shrink away over their life.
        t.addEmitter(puck);
        t.start();

        auto fart = add(std::make_shared<veske::SimpleParticlesObject>(
            "particles", tex("dot_fart"), 30, 256, 4096, platform::makeParams({{"group", 3}})));
        auto& f = *fart->particleSys();
        f.setEmissionRate(45);
        f.setSpeed(110);
        f.setSpeedVariance(30);
        f.setEmitAngle(std::numbers::pi / 2);
        // Angles are in radians: 40 degrees are about 0.70, spread around the main direction of pi
        // / 2.
        f.setEmitAngleVariance(40 * std::numbers::pi / 180);
        f.setGravityY(50);
        f.setLifespan(0.8);
        // Unlike the trail, these particles end larger, around 1.5 with a variance of 0.2, so the
        // cloud spreads as it fades out.
        f.setEndScale(1.5);
        f.setEndScaleVariance(0.2);
        f.addEmitter(fartPoint);
        f.start();
    }
};

// Builds the level in an engine, lets it run, then checks single pixels and the level's own scaled
// picture. The assets must be loaded before the level is set, since the level looks up its
// textures while it is being built.
TEST(RinkShot, ALevelWithItsFurnitureDrawsHeadless) {
    testsupport::SeededRandom random(1234); // the particles' spread
    platform::AppOptions options;
    options.headless = true;
    options.width = static_cast<int>(W);
    options.height = static_cast<int>(H);
    platform::App app(options);
    app.setRenderFrames(false);
    worldtest::PackageAssets assets;
    ASSERT_TRUE(assets.loaded()) << "run `ninja assets` first";

    platform::Engine framework;
    framework.setViewSize(W, H);
    auto stage = platform::Stage::create(W, H, 0x8FD0F5);
    stage->addChild(framework.stateLayer());
    platform::SdlRenderer renderer(app.sdlRenderer());
    stage->fitViewPort(app.stageWidth(), app.stageHeight());
    // Each step advances the stage and then the engine; the render callback below only draws the
    // result.
    platform::ScopedConnection frame = app.onFrame.add([&](double dt) {
        stage->advanceTime(dt);
        framework.update(dt);
    });
    platform::ScopedConnection draw = app.onRender.add([&] { stage->renderFrame(renderer); });

    auto level = std::make_shared<RinkLevel>();
    framework.setState(level);
    // The first frame lets the engine initialise the level, so that the puck and the other objects
    // exist before the level is started.
    app.step(1);
    level->startLevel();
    app.step(75);

    // The puck flew and collected nothing by itself (only the match's puck handler collects).
    EXPECT_GT(level->puck->x(), 200);
    EXPECT_EQ(level->pickUps.size(), 2u);
    if (const char* dir = std::getenv("RINKMASH_SHOT_DIR")) {
        ASSERT_TRUE(app.screenshot((std::filesystem::path(dir) / "rink.png").string()));
    }

    int w = 0, h = 0;
    auto pixels = app.capture(w, h);
    // The capture must be as wide as the stage, or the fixed coordinates below would point at
    // other places in the picture.
    ASSERT_EQ(w, static_cast<int>(W));
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    // These points follow from the layout: the centre of the first pick-up, a spot 50 above the
    // ice inside the left goal, and the centre of the floor at (360, 455).
    EXPECT_NE(at(300, 260), 0x8FD0F5u) << "a pick-up is drawn";
    EXPECT_NE(at(50, 380), 0x8FD0F5u) << "the left goal is drawn";
    EXPECT_NE(at(360, 455), 0x8FD0F5u) << "the ice is drawn";

    // Half of 720 by 480 gives the 360 by 240 checked below.
    platform::Bitmap half = level->getLevelScreenShot(0.5, 1.0, false, 0x8FD0F5);
    EXPECT_EQ(half.width(), 360);
    EXPECT_EQ(half.height(), 240);

    veske::Collectible::defaultSensorGroup = 0;
    veske::Collectible::defaultSensorMask = 0;
    // Takes the level out of the engine while the app and the assets are still alive, and one more
    // step lets the change take effect.
    framework.setState(nullptr);
    app.step(1);
}

} // namespace
