#include "RinkBodies.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rinktest;

namespace {

// Twice the fastest kick covers 77 px per 0.04 s step (Box2D caps the slow 0.08 s step at 100 px):
// more than a 43 px head or a 20 px wall. The puck is a bullet, so continuous collision catches both.
TEST(FastPuck, TwiceTheFastestKickTunnelsThroughNeitherAHeadNorAWall) {
    struct Case {
        const char* name;
        bool head; // else the wall
        float dt;
        bool bullet;
        bool tunnels;
    };
    const Case cases[] = {
        {"head, 0.04 s", true, 0.04f, true, false},
        {"head, 0.08 s", true, 0.08f, true, false},
        {"wall, 0.04 s", false, 0.04f, true, false},
        {"wall, 0.08 s", false, 0.08f, true, false},
        // Without the bullet flag a dynamic head is skipped: the fixture can see a tunnel.
        {"head, not a bullet", true, 0.04f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Space space;
        BodyDef targetDef;
        if (c.head) {
            targetDef = defOf(Kind::Player, {300, 0});
            targetDef.shapes.resize(1); // the head alone: a circle of 43 px across
        } else {
            targetDef = defOf(Kind::Floor, {300, 0});
            targetDef.shapes = {ShapeDef::box(20, 200).withFilter(TERRAIN)};
        }
        auto target = space.createBody(targetDef);
        BodyDef puckDef = defOf(Kind::Puck, {0, 0});
        puckDef.bullet = c.bullet;
        // Start a little off the grid so no step lands the puck exactly on the target.
        puckDef.position = {7, 0};
        puckDef.linearVelocity = {2.0f * fastestKick(), 0};
        auto puck = space.createBody(puckDef);
        Recorder puckEvents(*puck);

        bool crossed = false;
        for (int i = 0; i < 20; ++i) {
            space.step(c.dt);
            crossed = crossed || puck->position().x > target->position().x;
        }
        EXPECT_EQ(crossed, c.tunnels);
        if (!c.tunnels) {
            EXPECT_EQ(puckEvents.begins.size(), 1u);
            EXPECT_LT(puck->linearVelocity().x, 0.0f); // sent back
        }
    }
}

} // namespace
