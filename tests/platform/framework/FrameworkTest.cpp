/*
 * Drives the engine loop, states, game objects, camera, console, frame animation and physics
 * outlines by hand, with each test choosing its own time steps. Probe and LoggingState write a
 * line to the shared gLog at each lifecycle call they override, and tests compare that log with
 * the exact expected order. The fixture empties the log and owns the Engine; a state given to
 * setState is swapped in by a later update, so several tests run one update before they start. The
 * camera, console, animation and debug view tests build their subject directly and need no engine.
 */
#include "platform/display/Quad.hpp"
#include "platform/framework/Engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {
// One log for all objects, because the order of calls across different objects is what the tests
// compare.
std::vector<std::string> gLog;

struct Probe : GameObject {
    explicit Probe(std::string n, const Value& params = Value()) : GameObject(std::move(n), params) {
        setUpdateCallEnabled(true);
    }
    std::function<void()> onUpdate;
    int destroyCount = 0;
    // The log line comes before the hook, so anything the hook destroys is logged after this
    // update.
    void update(double) override {
        gLog.push_back("update " + name());
        if (onUpdate) {
            onUpdate();
        }
    }
    void destroy() override {
        // Counts repeated calls too, which lets a test prove that an object is destroyed exactly
        // once.
        ++destroyCount;
        gLog.push_back("destroy " + name());
        GameObject::destroy();
    }
};

struct LoggingState : State {
    std::string id;
    explicit LoggingState(std::string i) : id(std::move(i)) {}
    void initialize() override {
        // Records whether the engine already reports this state as current while initialize runs;
        // initializing before the swap would log "not-current".
        gLog.push_back("init " + id + (Engine::instance()->state().get() == this ? " current" : " not-current"));
        State::initialize();
    }
    void destroy() override {
        // Checked before the base call, so that a repeated destroy of an already destroyed state
        // adds no second line.
        if (!destroyed()) {
            gLog.push_back("destroy " + id);
        }
        State::destroy();
    }
};

DisplayObjectPtr box(double w, double h) { return std::make_shared<Quad>(w, h, 0xff0000); }
} // namespace

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Engine engine;
};

TEST_F(FrameworkTest, NewStateIsCurrentDuringInitializeAndOldIsDestroyedAfter) {
    auto a = std::make_shared<LoggingState>("a");
    auto b = std::make_shared<LoggingState>("b");
    engine.setState(a);
    EXPECT_EQ(engine.state(), nullptr) << "the swap waits for the next frame";
    engine.update(1 / 60.0);
    engine.setState(b);
    engine.update(1 / 60.0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"init a current", "init b current", "destroy a"}));
    EXPECT_EQ(engine.state(), b);
    // The old state's display has left the layer; a leftover would make this 2.
    EXPECT_EQ(engine.stateLayer()->numChildren(), 1);
}

TEST_F(FrameworkTest, NothingUpdatesWhileNotPlaying) {
    auto s = std::make_shared<State>();
    auto p = s->add(std::make_shared<Probe>("p"));
    engine.setState(s);
    std::vector<bool> changes;
    auto c = engine.onPlayingChange.add([&](bool v) { changes.push_back(v); });
    engine.setPlaying(false);
    // Setting the same value again is no change, so the listener hears false once and changes ends
    // with two entries.
    engine.setPlaying(false);
    engine.update(1 / 60.0);
    EXPECT_TRUE(gLog.empty());
    engine.setPlaying(true);
    engine.update(1 / 60.0);
    // Paused frames are not made up for: p is updated once after resuming.
    EXPECT_EQ(gLog, std::vector<std::string>{"update p"});
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(FrameworkTest, KilledObjectsGoAtTheNextUpdateAndAddsWaitAFrame) {
    auto s = std::make_shared<State>();
    engine.setState(s);
    auto a = s->add(std::make_shared<Probe>("a"));
    auto b = s->add(std::make_shared<Probe>("b"));
    auto c = std::make_shared<Probe>("c");
    a->onUpdate = [&] {
        b->setKill(); // killed before its turn: not updated any more
        s->add(c);
        a->onUpdate = nullptr;
    };
    engine.update(1 / 60.0);
    // b was marked during a's update, so it is destroyed without an update line of its own. c
    // joined in that same update and is not in the log yet.
    EXPECT_EQ(gLog, (std::vector<std::string>{"update a", "destroy b"}));
    EXPECT_EQ(s->getObjectByName("b"), nullptr);
    // Removal also clears the object's link back to its state, not just the lookup by name.
    EXPECT_EQ(b->state(), nullptr);
    gLog.clear();
    engine.update(1 / 60.0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"update a", "update c"}));
    // b has already left the state, so this must not destroy it a second time, while a is
    // destroyed here for the first time.
    s->destroy();
    EXPECT_EQ(b->destroyCount, 1);
    EXPECT_EQ(a->destroyCount, 1);
}

// The state holds the only references: an object that destroys its state from its own update
// lives until that update returns, the objects after it are not updated, and all are released
// once the update is over.
TEST_F(FrameworkTest, AStateDestroyedFromAnUpdateKeepsItsObjectsUntilTheUpdateEnds) {
    auto s = std::make_shared<State>();
    engine.setState(s);
    engine.update(1 / 60.0);
    // Weak pointers watch the objects without keeping them alive, which would hide a release that
    // never happens.
    std::weak_ptr<Probe> first;
    std::weak_ptr<Probe> second;
    {
        auto a = std::make_shared<Probe>("a");
        auto b = std::make_shared<Probe>("b");
        first = a;
        second = b;
        s->add(a);
        s->add(b);
        // Captures the weak pointer, not a itself: a shared pointer stored in the object's own
        // hook would form a cycle and the object would never expire.
        a->onUpdate = [&s, &first] {
            s->destroy();
            ASSERT_FALSE(first.expired());
            first.lock()->setName("a after destroy"); // still a live object
        };
    }
    s->update(1 / 60.0);
    EXPECT_EQ(gLog, (std::vector<std::string>{"update a", "destroy a", "destroy b"}));
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
}

TEST_F(FrameworkTest, ArtIsLayeredByGroupThenInsertionAndFollowsGroupChanges) {
    auto s = std::make_shared<State>();
    engine.setState(s);
    engine.update(0);
    // Added first but in the highest group, so insertion order alone would wrongly give hi, lo1,
    // lo2.
    auto hi = s->add(std::make_shared<GameObject>("hi", Value::object({{"group", 3}})));
    auto lo1 = s->add(std::make_shared<GameObject>("lo1", Value::object({{"group", 1}})));
    auto lo2 = s->add(std::make_shared<GameObject>("lo2", Value::object({{"group", 1}})));
    auto order = [&] {
        std::vector<std::string> names;
        // The state's display holds one container per group and the art sits one level below. The
        // unchecked cast relies on each of these children being a container.
        for (const auto& layer : s->display()->children()) {
            for (const auto& art : static_cast<DisplayObjectContainer&>(*layer).children()) {
                names.push_back(art->name());
            }
        }
        return names;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"lo1", "lo2", "hi"}));
    // Going from group 1 to 5 moves lo1 past hi in group 3, without adding it again.
    lo1->setGroup(5);
    EXPECT_EQ(order(), (std::vector<std::string>{"lo2", "hi", "lo1"}));
}

TEST_F(FrameworkTest, ArtFollowsTheObjectUnlessItsUpdateIsOff) {
    auto s = std::make_shared<State>();
    engine.setState(s);
    engine.update(0);
    auto centred = s->add(std::make_shared<GameObject>("c", Value::object({{"x", 100}, {"y", 50}})));
    centred->setView(box(40, 20));
    auto fixed = s->add(std::make_shared<GameObject>(
        "f", Value::object({{"x", 10}, {"y", 10}, {"registration", "topLeft"}})));
    fixed->setView(box(40, 20));
    // From here on the art stays where it is: the move to 300, 300 below must leave its top left
    // corner at 10, 10.
    fixed->art()->setUpdateArtEnabled(false);

    centred->setPosition(200, 60);
    centred->setRotation(90);
    centred->setInverted(true);
    fixed->setPosition(300, 300);
    engine.update(1 / 60.0);

    // Bounds are measured in the space of the state's display. A 40 by 20 box turned by 90 degrees
    // spans 20 by 40 around the same centre, so the centre shows the position and the width shows
    // the rotation.
    Rectangle b = centred->view()->getBounds(s->display().get());
    EXPECT_NEAR(b.x + b.width / 2, 200, 1e-6);
    EXPECT_NEAR(b.y + b.height / 2, 60, 1e-6);
    EXPECT_NEAR(b.width, 20, 1e-6) << "rotated by 90 degrees";
    // Inverting mirrors the art through a negative horizontal scale, which leaves the size of the
    // bounds alone.
    EXPECT_LT(centred->art()->scaleX(), 0);
    Rectangle f = fixed->view()->getBounds(s->display().get());
    EXPECT_NEAR(f.x, 10, 1e-6);
    EXPECT_NEAR(f.y, 10, 1e-6);
}

TEST(Camera, FollowsWithEasingStaysInBoundsAndParallaxes) {
    auto target = std::make_shared<GameObject>("t", Value::object({{"x", 1000}, {"y", 240}}));
    Camera cam;
    cam.setViewSize(480, 480);
    // The target belongs at the middle of the 480 px view, so the wanted x is 1000 - 240 = 760.
    // Easing 0.5 covers half of that from 0, giving 380; a first step of 360 would mean that
    // easing aims at the clamped 720 instead. On y the easing is 1 and 240 - 240 = 0.
    cam.setUp(target, {0.5, 0.5}, Rectangle{0, 0, 1200, 480}, {0.5, 1});
    cam.update();
    EXPECT_NEAR(cam.position().x, 380, 1e-9) << "half way to 760";
    EXPECT_NEAR(cam.position().y, 0, 1e-9);
    // Further steps of half the distance give 570, 665, 712.5 and then 736.25, which is past the
    // limit of 1200 - 480 = 720, so the camera stops there well before the loop ends.
    for (int i = 0; i < 40; ++i) {
        cam.update();
    }
    EXPECT_NEAR(cam.position().x, 720, 1e-6) << "clamped to the right edge";
    cam.setParallaxMode(Camera::ParallaxMode::TopLeft);
    EXPECT_NEAR(cam.parallaxOrigin().x, 720, 1e-6);
    // The world point at the camera's own corner has to land at the view's origin.
    Point p = cam.transformMatrix().transformPoint(720, 0);
    EXPECT_NEAR(p.x, 0, 1e-9);
}

TEST(Camera, DeadZoneHoldsTheCameraUntilTheTargetLeavesIt) {
    auto target = std::make_shared<GameObject>("t", Value::object({{"x", 240}, {"y", 240}}));
    Camera cam;
    cam.setViewSize(480, 480);
    // Easing 1 makes each update arrive at once, so the positions below show the dead zone alone.
    // The default bounds do not hold the camera back.
    cam.setUp(target, {0.5, 0.5}, {}, {1, 1});
    cam.setDeadZone(Rectangle{-50, -50, 100, 100});
    cam.update();
    EXPECT_NEAR(cam.position().x, 0, 1e-9);
    target->setX(280); // 40 px right of centre: inside
    cam.update();
    EXPECT_NEAR(cam.position().x, 0, 1e-9);
    target->setX(310); // 70 px: 20 beyond the zone
    cam.update();
    // The camera moves by the excess only, 310 - 240 - 50 = 20, which leaves the target on the
    // zone's edge; centring it again would give 70.
    EXPECT_NEAR(cam.position().x, 20, 1e-9);
}

TEST(Console, RunsCommandsOnlyWhenEnabled) {
    Console console;
    std::vector<std::string> got;
    console.addCommand("coins", [&](const std::vector<std::string>& a) { got = a; });
    // The result tells whether a command ran, so a registered name still gives false while the
    // console is disabled.
    EXPECT_FALSE(console.run("coins 500"));
    console.setEnabled(true);
    EXPECT_TRUE(console.run("coins 500"));
    EXPECT_EQ(got, std::vector<std::string>{"500"});
    EXPECT_FALSE(console.run("nothing"));
    EXPECT_TRUE(console.call("coins"));
}

#include "platform/display/Texture.hpp"
#include "platform/error/Error.hpp"
#include "platform/framework/AnimationView.hpp"

TEST(AnimationView, PlaysFramesByNameAndReportsTheEnd) {
    auto atlas = std::make_shared<TextureAtlas>();
    // A texture-less atlas is enough to test the frame logic: regions only.
    auto page = Texture::empty(64, 16);
    atlas->addPage(page);
    for (int i = 0; i < 4; ++i) {
        // The clip is found by the name in front of the four-digit frame number, so these four
        // regions become one clip.
        atlas->addRegion("Player_Kick000" + std::to_string(i), Rectangle{double(i) * 16, 0, 16, 16});
    }
    atlas->addRegion("Smoke_Jump0000", Rectangle{0, 0, 16, 16});
    AnimationView view(atlas, "Player_Kick", 30, false);
    std::vector<std::string> done;
    auto c = view.onAnimationComplete.add([&](const std::string& n) { done.push_back(n); });
    EXPECT_EQ(view.clip()->numFrames(), 4);
    // At 30 frames a second the four frames last 4/30 s. After 3/30 the last frame is still
    // showing; 2/30 more passes the end, and only then is completion reported.
    view.advanceTime(3.0 / 30);
    EXPECT_TRUE(done.empty());
    view.advanceTime(2.0 / 30);
    EXPECT_EQ(done, std::vector<std::string>{"Player_Kick"});
    view.changeAnimation("Smoke_Jump", true);
    EXPECT_EQ(view.clip()->numFrames(), 1);
    EXPECT_THROW(view.changeAnimation("Nothing", true), ArgumentError);
}

#include "platform/display/NullRenderer.hpp"
#include "platform/framework/PhysicsDebugView.hpp"
#include "platform/physics/Space.hpp"

TEST(PhysicsDebugView, DrawsEveryShapeOfTheSpace) {
    Space space(SpaceDef{});
    BodyDef floor;
    floor.type = BodyType::Static;
    floor.position = {360, 470};
    floor.shapes.push_back(ShapeDef::box(720, 20));
    // The pointer has to be kept: a body is removed from its space when its last reference goes,
    // and there would be nothing to draw.
    auto floorBody = space.createBody(floor);
    BodyDef puck;
    puck.type = BodyType::Dynamic;
    puck.position = {360, 100};
    puck.shapes.push_back(ShapeDef::circle(13));
    auto puckBody = space.createBody(puck);

    PhysicsDebugView view;
    view.capture(space);
    EXPECT_GT(view.vertexCount(), 0u);
    std::size_t first = view.vertexCount();
    view.capture(space);
    EXPECT_EQ(view.vertexCount(), first) << "each capture starts from scratch";
}
