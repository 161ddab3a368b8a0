/*
 * Checks the path of an uncaught error from platform::ErrorBoundary through
 * UncaughtExceptionHandler to a registered callback. The fixture switches the handler on and
 * registers a callback that stores what it receives and returns a preset answer. The tests then
 * throw, report or let a timer fail, and look at the stored entries and at stderr.
 */
#include "baseutils/utils/UncaughtExceptionHandler.hpp"
#include "platform/app/App.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/error/Error.hpp"
#include "platform/value/Value.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using baseutils::UncaughtExceptionHandler;

namespace {

// One call of the callback, with its arguments in the order they came.
struct Seen {
    int id;
    std::string message, name, stack;
};

class HookTest : public ::testing::Test {
protected:
    void SetUp() override {
        UncaughtExceptionHandler::init(true);
        UncaughtExceptionHandler::registerReportCallback(
            [this](int id, const std::string& message, const std::string& name, const std::string& stack) {
                seen.push_back({id, message, name, stack});
                return answer;
            });
    }
    void TearDown() override {
        // The callback captures this fixture, which is destroyed after the test, while the
        // handler's state is static. Left registered, it would point to a dead object.
        UncaughtExceptionHandler::registerReportCallback({});
        UncaughtExceptionHandler::init(false);
    }
    std::vector<Seen> seen;
    // What the callback returns: true lets the error be printed as well, false keeps it off
    // stderr.
    bool answer = false;
};

} // namespace

TEST_F(HookTest, ThrownValuesBecomeFourPlainValues) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        int id;
        std::string message, errorName;
        bool hasStack;
    };
    // Platform errors bring their own id, name and stack. A standard exception has id 0 and its
    // type as the name. Other thrown values have no name, so the message is "undefined" followed
    // by the value's text: 5 gives "undefined5", while null or a vector adds nothing.
    const Case cases[] = {
        {"an error of the game", [] { throw platform::ArgumentError("bad argument", 2004); }, 2004,
         "bad argument", "ArgumentError", true},
        {"a standard exception", [] { throw std::out_of_range("index 9"); }, 0, "index 9",
         "std::out_of_range", false},
        {"a number", [] { throw 5; }, 0, "undefined5", "undefined", false},
        {"a text", [] { throw std::string("oops"); }, 0, "undefinedoops", "undefined", false},
        {"a value", [] { throw platform::Value(1.5); }, 0, "undefined1.5", "undefined", false},
        {"a null value", [] { throw platform::Value::null(); }, 0, "undefined", "undefined", false},
        {"a value without a text form", [] { throw std::vector<int>{1}; }, 0, "undefined", "undefined",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        // run catches what the thrower throws and returns false for it.
        EXPECT_FALSE(platform::ErrorBoundary::run(c.thrower));
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].id, c.id);
        EXPECT_EQ(seen[0].message, c.message);
        EXPECT_EQ(seen[0].name, c.errorName);
        if (c.hasStack) {
            EXPECT_NE(seen[0].stack, "not available");
        } else {
            EXPECT_EQ(seen[0].stack, "not available");
        }
    }
}

TEST_F(HookTest, AReportOutsideACatchIsAnErrorEvent) {
    // Only the id and the message reach the callback; the name and the frames given here are
    // replaced by "undefined" and "not available".
    platform::ErrorBoundary::report({2032, "IOErrorEvent", "Stream error", "frames"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 2032);
    EXPECT_EQ(seen[0].message, "Stream error");
    EXPECT_EQ(seen[0].name, "undefined");
    EXPECT_EQ(seen[0].stack, "not available");
}

TEST_F(HookTest, TheCallbackDecidesWhetherTheErrorIsPrinted) {
    for (bool print : {false, true}) {
        answer = print;
        testing::internal::CaptureStderr();
        platform::ErrorBoundary::run([] { throw platform::Error("visible?"); });
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("visible?") != std::string::npos, print);
    }
    // Without a callback the default handling goes on.
    UncaughtExceptionHandler::registerReportCallback({});
    testing::internal::CaptureStderr();
    platform::ErrorBoundary::run([] { throw platform::Error("printed by default"); });
    EXPECT_NE(testing::internal::GetCapturedStderr().find("printed by default"), std::string::npos);
}

TEST_F(HookTest, InitWithoutListeningStopsTheHook) {
    // The callback stays registered, so an empty list below proves that the hook itself is off.
    UncaughtExceptionHandler::init(false);
    EXPECT_FALSE(platform::ErrorBoundary::hasHandler());
    testing::internal::CaptureStderr();
    platform::ErrorBoundary::run([] { throw platform::Error("unheard"); });
    // Called to end the capture; the printed text doesn't matter here.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(seen.empty());
}

TEST_F(HookTest, AnErrorInATimerReachesTheHookAndTheLoopGoesOn) {
    platform::AppOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 64;
    platform::App app(o);
    bool later = false;
    app.setTimeout(10, [] { throw platform::RangeError("out of range", 1125); });
    app.setTimeout(30, [&] { later = true; });
    // These five frames must run past both timers, so that the second shows the loop went on after
    // the first one threw.
    app.step(5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "RangeError");
    EXPECT_EQ(seen[0].id, 1125);
    EXPECT_TRUE(later);
}
