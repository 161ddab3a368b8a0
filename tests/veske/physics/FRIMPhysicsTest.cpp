/*
 * Checks how the physics derives the length of a simulation step in its two modes. In the fixed
 * mode the step follows from a target frame rate and a speed interpolated between two settings,
 * and the frame time has no say. In the adaptive mode an update eases the frame time and scales it
 * by a speed. The parameterized cases build a FRIMPhysics, optionally change its target rate and
 * compare the results; the single tests show what a setter or an update leaves alone.
 */
#include "veske/physics/FRIMPhysics.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

using veske::FRIMPhysics;

// In these cases step is speed * 0.05. The speed runs from atMinFps at 30 fps to atMaxFps at 60:
// 45 lies halfway, so 1 and 0.5 give 0.75 and a step of 0.0375.
struct StepCase {
    const char* name;
    int targetFps;
    double atMaxFps;
    double atMinFps;
    // When empty, the rate given to the constructor stands; otherwise it replaces that rate before
    // the checks.
    std::optional<int> laterFps;
    double speed;
    double step;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c) {
    return os << c.name;
}

class FixedStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStep, SpeedAndStepFollowTheFrameRate) {
    const StepCase& c = GetParam();
    FRIMPhysics physics("physics", c.targetFps, c.atMaxFps, c.atMinFps);
    if (c.laterFps) {
        physics.updateNonFrimTargetFps(*c.laterFps);
    }
    EXPECT_DOUBLE_EQ(physics.nonFrimSimSpeed(), c.speed);
    EXPECT_DOUBLE_EQ(physics.nonFrimTimeStep(), c.step);
    EXPECT_DOUBLE_EQ(physics.timeStep(), c.step);
    EXPECT_GT(physics.timeStep(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Stepper, FixedStep,
    ::testing::Values(StepCase{"LevelBaseDefaults", 60, 0.5, 1, std::nullopt, 0.5, 0.025},
                      StepCase{"MatchLevel", 60, 1, 1, std::nullopt, 1, 0.05},
                      StepCase{"TwentyCountsAsThirty", 60, 0.5, 1, 20, 1, 0.05},
                      StepCase{"FortyFive", 60, 0.5, 1, 45, 0.75, 0.0375},
                      StepCase{"NinetyHeldToSixty", 60, 0.5, 1, 90, 0.5, 0.025},
                      StepCase{"TargetAboveSixtyAtConstruction", 144, 0.5, 1, std::nullopt, 0.5, 0.025}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(FixedStep, SpeedSettersRecomputeTheFixedStepButNotTheStepInUse) {
    FRIMPhysics physics("physics");
    physics.setSimSpeedAtMaxFps(0.8);
    EXPECT_DOUBLE_EQ(physics.nonFrimTimeStep(), 0.05 * 0.8);
    EXPECT_DOUBLE_EQ(physics.timeStep(), 0.025);
    physics.updateNonFrimTargetFps(60);
    EXPECT_DOUBLE_EQ(physics.timeStep(), 0.04);
}

TEST(FixedStep, AnUpdateStepsOnceByTheStepWhateverTheFrameTime) {
    FRIMPhysics physics("physics", 60, 1, 1);
    physics.setGravity(0, 300);
    platform::BodyDef def;
    def.type = platform::BodyType::Dynamic;
    def.shapes = {platform::ShapeDef::circle(10)};
    auto body = physics.space().createBody(def);
    physics.update(1.0); // a long frame changes nothing
    // One semi-implicit Euler step of 0.05 s under 300 px/s^2.
    EXPECT_NEAR(body->linearVelocity().y, 15.0, 1e-3);
    EXPECT_EQ(physics.lastVelocityIterations(), FRIMPhysics::FIXED_VELOCITY_ITERATIONS);
}

TEST(AdaptiveStep, EasesTheClampedFrameTime) {
    FRIMPhysics physics("physics");
    physics.setUseFRIM(true);
    physics.update(0.1); // held to 1/30 before easing
    // The easing goes 0.3 of the way from 1/60 to 1/30, about 0.0217 s, which gives a step of
    // 0.0325 and a speed of 0.65.
    const double eased = 1.0 / 60 + (1.0 / 30 - 1.0 / 60) * 0.3;
    EXPECT_DOUBLE_EQ(physics.easedTimeDelta(), eased);
    EXPECT_DOUBLE_EQ(physics.timeStep(), eased * 1.5);
    EXPECT_DOUBLE_EQ(physics.currentSimSpeed(), eased * 0.5 * 60);

    // A level's speed scale has no lasting effect: the next update recomputes the step.
    physics.setTimeStep(1.0);
    // The distance to the target shrinks to 0.7 of itself per update, so after 200 updates it is
    // far below the tolerance.
    for (int i = 0; i < 200; ++i) {
        physics.update(1.0 / 30);
    }
    EXPECT_NEAR(physics.timeStep(), 0.05, 1e-9);
    EXPECT_EQ(physics.lastVelocityIterations(), 16);
    for (int i = 0; i < 200; ++i) {
        physics.update(1.0 / 60);
    }
    EXPECT_NEAR(physics.timeStep(), 0.025, 1e-9);
    EXPECT_EQ(physics.lastPositionIterations(), 8);

    physics.setUseFRIM(false);
    EXPECT_DOUBLE_EQ(physics.timeStep(), 0.025);
}

} // namespace
