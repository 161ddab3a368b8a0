// 10 000 steps of a match-sized rink: floor, side walls, ceiling, two goals with their sensors, two
// characters running and jumping, the puck kicked about, two pick-ups and four obstacles.

#include "platform/physics/Space.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// The y axis grows downwards: the floor's top is at 390 and the stage's bottom at 480.
constexpr float W = 854, H = 480, C = W / 2, F = 390; // stage, centre, floor top
// The first number is a single bit and the second the sum of the bits it meets: the puck's 59 is
// 32+16+8+2+1. Each pair is named from both sides, so a new category has to be added to both
// masks. Players (2) are not in their own mask, 69 = 64+4+1.
constexpr Filter TERRAIN = Filter::of(1, 6), PLAYER = Filter::of(2, 69), PUCK = Filter::of(4, 59);
constexpr Filter GOAL_SENSOR = Filter::of(8, 4), PICK_UP = Filter::of(16, 4), OBSTACLE = Filter::of(32, 4);
constexpr Filter PLAYER_WALL = Filter::of(64, 2);
constexpr CallbackTags BALL = 1, ONEWAY = 2;
constexpr int STEPS = 10000;

// The listeners capture this, so a Rink must stay at the address where it was built. They are
// declared after the space and the bodies, so they are destroyed, and disconnected, before them.
struct Rink {
    Space space{SpaceDef{.gravity = {0, 300}}};
    std::vector<std::shared_ptr<Body>> bodies;
    std::shared_ptr<Body> puck;
    std::shared_ptr<Body> players[2];
    ScopedConnection oneWay;
    std::vector<ScopedConnection> listeners;
    long events = 0;

    std::shared_ptr<Body> add(BodyDef d) {
        auto b = space.createBody(d);
        listeners.emplace_back(b->onBeginContact.add([this](const ContactEvent&) { ++events; }));
        listeners.emplace_back(b->onEndContact.add([this](const ContactEvent&) { ++events; }));
        bodies.push_back(b);
        return b;
    }
    static BodyDef staticBody(PhysVec2 at, std::vector<ShapeDef> shapes) {
        BodyDef d;
        d.position = at;
        d.shapes = std::move(shapes);
        return d;
    }

    Rink() {
        Material ice;
        ice.friction = 0.15f;
        ice.elasticity = 0.0f;
        Material dead;
        dead.elasticity = 0.0f;
        add(staticBody({C, F + 45}, {ShapeDef::box(W, 90).withMaterial(ice).withFilter(TERRAIN)}));
        for (float side : {-1.0f, 1.0f}) {
            // These walls span y -600 to 360, which stops 30 above the floor; the back wall of
            // each goal stands against them and closes that gap.
            add(staticBody({C + side * 395, -120}, {ShapeDef::box(20, 2 * H).withMaterial(dead).withFilter(TERRAIN)}));
            // Only players meet this wall. It ends at y 285, just below the goal's top at 270, and
            // keeps them off the roof while the puck passes.
            add(staticBody({C + side * 295, F - 120 - 385}, {ShapeDef::box(20, 800).withFilter(PLAYER_WALL)}));
            // Goal: bar tip, back wall and roof, and its sensor in the mouth.
            const float gw = 100, gh = 120, x = side < 0 ? C - 385 : C + 385 - gw, y = F - gh;
            // Offsets are from the goal's upper left corner, so the right goal mirrors the left:
            // the tip is at the mouth, the back wall at the far side.
            const float tipX = side < 0 ? gw - 3 : 3, backX = side < 0 ? 10 : gw - 10;
            BodyDef goal = staticBody({x, y}, {ShapeDef::circle(3, {tipX, 3}).withMaterial(dead).withFilter(TERRAIN),
                                               ShapeDef::box(20, gh, {backX, gh / 2}).withFilter(TERRAIN),
                                               (side < 0 ? ShapeDef::polygon({{0, -80}, {gw, 0}, {gw, 6}, {0, -74}})
                                                         : ShapeDef::polygon({{0, 0}, {gw, -80}, {gw, -74}, {0, 6}}))
                                                   .withMaterial(dead)
                                                   .withFilter(TERRAIN)});
            goal.type = BodyType::Kinematic;
            add(goal);
            BodyDef sensor =
                staticBody({x + gw / 2, y + 6 + 57}, {ShapeDef::box(76, 114).withFilter(GOAL_SENSOR).withSensor()});
            sensor.type = BodyType::Kinematic;
            add(sensor);
            add(staticBody({C + side * 154, F - 70}, {ShapeDef::circle(30).withFilter(PICK_UP).withSensor()}));
        }
        add(staticBody({C - 200, 250}, {ShapeDef::circle(30).withFilter(OBSTACLE)}));
        add(staticBody({C + 200, 250}, {ShapeDef::box(60, 30).withFilter(OBSTACLE)}));
        // Two circles and a square make one rounded bar, 80 long and 40 high.
        add(staticBody({C - 60, 200}, {ShapeDef::circle(20, {-20, 0}).withFilter(OBSTACLE),
                                       ShapeDef::circle(20, {20, 0}).withFilter(OBSTACLE),
                                       ShapeDef::box(40, 40).withFilter(OBSTACLE)}));
        add(staticBody({C + 80, 180}, {ShapeDef::circle(25).withFilter(OBSTACLE)}));

        for (int i = 0; i < 2; ++i) {
            BodyDef p;
            p.type = BodyType::Dynamic;
            p.fixedRotation = true;
            p.position = {C + (i == 0 ? -260.0f : 260.0f), F - 40};
            p.callbackTags = ONEWAY;
            Material m;
            m.elasticity = 0.3f;
            // The box reaches 37.6 below the centre, so a player placed at F - 40 starts 2.4 above
            // the floor.
            p.shapes = {ShapeDef::circle(21.6f).withMaterial(m).withFilter(PLAYER).withTag(1),
                        ShapeDef::box(16, 17.6f, {0, 28.8f}).withMaterial(m).withFilter(PLAYER).withTag(2)};
            players[i] = add(p);
        }
        BodyDef b;
        b.type = BodyType::Dynamic;
        // A kick at 918 moves the puck about 37 units in a 0.04 step, more than the thickness of a
        // 20-wide wall.
        b.bullet = true;
        b.position = {C, F - 90};
        b.gravityScale = 0.45f;
        b.callbackTags = BALL;
        Material pm;
        pm.density = 0.8f;
        pm.elasticity = 0.1f;
        pm.friction = 0.1f;
        pm.restitutionThreshold = 30.0f;
        b.shapes = {ShapeDef::box(26, 12).withMaterial(pm).withFilter(PUCK)};
        puck = add(b);
        // The answer is false only when the normal points left and the other body is lower than 10
        // above self. With self at y 350, a body at 345 gives false and one at 335 gives true.
        oneWay = space.addPreContactRule(ONEWAY, BALL, [](const PreContact& pc) {
            return !(pc.normal().x < 0 && pc.other().position().y > pc.self().position().y - 10);
        });
    }

    // What the match does to the bodies each frame, roughly: characters run and jump, the puck is
    // kicked now and then.
    void frame(int i) {
        for (int p = 0; p < 2; ++p) {
            Body& body = *players[p];
            // The two players run in opposite directions and both turn every 90 frames.
            const float dir = ((i / 90 + p) % 2) ? 1.0f : -1.0f;
            PhysVec2 v = body.linearVelocity();
            // From rest the limit of 125 is reached in 18 frames.
            v.x = std::clamp(v.x + 7 * dir, -125.0f, 125.0f);
            // Player 0 jumps at frames 0, 120, 240 and player 1 at 60, 180, 300, whether or not
            // they stand on the floor.
            if (i % 120 == 60 * p) {
                v.y = -270;
            }
            body.setLinearVelocity(v);
        }
        if (i % 150 == 0) {
            // The kick replaces the puck's velocity: right at frame 0, left at 150, and so on in
            // turn.
            puck->setLinearVelocity({(i / 150) % 2 ? -918.0f : 918.0f, -40});
        }
        space.step(0.04f);
    }
};

void BM_MatchRink10000Steps(benchmark::State& state) {
    long events = 0;
    for (auto _ : state) {
        // Building the rink is kept out of the time. Each iteration gets a new one, so every run
        // starts from the same state.
        state.PauseTiming();
        Rink rink;
        state.ResumeTiming();
        for (int i = 0; i < STEPS; ++i) {
            rink.frame(i);
        }
        events += rink.events;
    }
    // Rate and invert together give seconds per step: 2 iterations in 0.1 s are 20000 steps, shown
    // as 5 microseconds.
    state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations()) * STEPS,
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["events/run"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_MatchRink10000Steps)->Unit(benchmark::kMillisecond);

} // namespace
