/*
 * Checks easing curves along two paths: through a running tween, and by calling the curve itself.
 * The parameterised test takes each row of kRequired, gives its name to a tween made by a Juggler,
 * and compares the box with the row's closed form after each advance. The other tests ask the
 * Transitions registry for curves by name, add one to it, and hand a tween a bare function instead
 * of a name.
 */
#include "TweenFixtures.hpp"

#include "platform/error/Error.hpp"
#include "platform/tween/Juggler.hpp"
#include "platform/tween/Transitions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace platform;
using tweentest::Box;

struct Curve {
    const char* name;
    double (*closedForm)(double);
};

// Sets how far both back curves overshoot. easeOutBack(0.7) is 1 - 2.70158 * 0.027 + 1.70158 *
// 0.09, about 1.08, and easeInBack(0.3) is about -0.08.
constexpr double kBack = 1.70158;

const Curve kRequired[] = {
    {"linear", [](double t) { return t; }},
    {"easeIn", [](double t) { return t * t * t; }},
    {"easeOut", [](double t) { return 1 - std::pow(1 - t, 3); }},
    {"easeInOut", [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }},
    {"easeOutBack",
     [](double t) { return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2); }},
    {"easeInBack", [](double t) { return (kBack + 1) * t * t * t - kBack * t * t; }},
};

class RequiredTransition : public ::testing::TestWithParam<Curve> {};

// A 2 s tween of x from 10 to 110 stands at 10 + 100 * f(t / 2) at every step.
TEST_P(RequiredTransition, TweenFollowsTheClosedForm) {
    const Curve& c = GetParam();
    auto box = std::make_shared<Box>();
    box->x = 10;
    Juggler juggler;
    auto tween = juggler.tween(box, 2.0, c.name);
    tween->animate("x", 110);
    EXPECT_EQ(tween->transition().name(), c.name);

    // Sixteen steps of 0.125 s make exactly 2 s, because 0.125 is a power of two and adds up
    // without rounding. At step 8 the ratio is 0.5, so easeIn gives 0.125 and x is 22.5.
    for (int step = 1; step <= 16; ++step) {
        juggler.advanceTime(0.125);
        const double ratio = step * 0.125 / 2.0;
        EXPECT_NEAR(box->x, 10 + 100 * c.closedForm(ratio), 1e-9) << "at ratio " << ratio;
        EXPECT_NEAR(tween->progress(), c.closedForm(ratio), 1e-12);
    }
    EXPECT_EQ(box->x, 110); // exactly, whatever the rounding on the way
    EXPECT_TRUE(tween->isComplete());
    EXPECT_FALSE(juggler.contains(tween));
}

INSTANTIATE_TEST_SUITE_P(Curves, RequiredTransition, ::testing::ValuesIn(kRequired),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST(Transitions, EveryBuiltInCurveRunsFromZeroToOne) {
    for (const auto& name : Transitions::names()) {
        auto t = Transitions::get(name);
        ASSERT_TRUE(t) << name;
        EXPECT_NEAR((*t)(0.0), 0.0, 1e-12) << name;
        EXPECT_NEAR((*t)(1.0), 1.0, 1e-12) << name;
    }
    // The back curve overshoots: past 1 on the way out.
    EXPECT_GT((*Transitions::get("easeOutBack"))(0.7), 1.0);
}

TEST(Transitions, RegistryAnswersNoneForAnUnknownNameAndTakesNewCurves) {
    EXPECT_FALSE(Transitions::get("noSuchCurve").has_value());
    EXPECT_THROW(Tween(nullptr, 1.0, "noSuchCurve"), ArgumentError);
    EXPECT_THROW(Transitions::registerTransition("broken", nullptr), ArgumentError);

    Transitions::registerTransition("halfStep", [](double t) { return t < 0.5 ? 0.0 : 1.0; });
    auto box = std::make_shared<Box>();
    Juggler juggler;
    juggler.tween(box, 1.0, "halfStep")->animate("x", 8);
    // A quarter of the way the curve still gives 0. The next step lands exactly on 0.5, where the
    // curve jumps to 1, so x is 8 although half the time remains.
    juggler.advanceTime(0.25);
    EXPECT_EQ(box->x, 0);
    juggler.advanceTime(0.25);
    EXPECT_EQ(box->x, 8);

    // A function given directly, with no name.
    auto square = Tween(nullptr, 1.0, [](double t) { return t * t; });
    EXPECT_TRUE(square.transition().name().empty());
    EXPECT_DOUBLE_EQ(square.transition()(0.5), 0.25);
}

} // namespace
