/*
 * Drives the static Logger facade and checks what reaches its three outputs: the trace sink, the
 * framework's log targets and the graphical panel. Because the facade keeps its state between
 * tests, the fixture plugs in recording receivers before each test and resets everything
 * afterwards. A message is formatted once per call and then dressed differently for each output.
 * The panel's text comes from a string queue, and both queue and view are made by replaceable
 * factories.
 */
#include "baseutils/logger/Logger.hpp"
#include "baseutils/logger/DefinitionError.hpp"
#include "baseutils/display/ILoggerView.hpp"
#include "baseutils/logger/Log.hpp"
#include "baseutils/logger/LogLevel.hpp"
#include "baseutils/logger/StringQueue.hpp"
#include "baseutils/logger/Trace.hpp"
#include "platform/error/Error.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using baseutils::Logger;
using platform::Value;

namespace {

// The part after the double colon becomes the bracketed prefix in trace and panel. The log
// category keeps the whole name with the colons turned into a dot.
constexpr const char* kStore = "baseutils.datastructure::DataStorage";

// Stores copies, so the events can be inspected after the logging call has returned.
struct Recorder : baseutils::LoggingTarget {
    std::vector<baseutils::LogEvent> events;
    void logEvent(const baseutils::LogEvent& e) override { events.push_back(e); }
};

struct FakeView : baseutils::ILoggerView {
    std::string text;
    bool on = true;
    bool disposed = false;
    int removals = 0;
    // Each call replaces the text, so it must carry the whole panel content and not just the
    // newest line.
    void setText(const std::string& html) override { text = html; }
    bool enabled() const override { return on; }
    void setEnabled(bool v) override { on = v; }
    void addToStage(const std::shared_ptr<platform::DisplayObjectContainer>&) override {}
    void removeFromDisplay() override { ++removals; }
    void dispose() override { disposed = true; }
};

// Collects the trace output and the framework's events; puts the facade back afterwards.
class LoggerTest : public ::testing::Test {
protected:
    // The sink and the factory capture this, so neither may be called after the fixture is gone.
    void SetUp() override {
        baseutils::Trace::setSink([this](const std::string& l) { traced.push_back(l); });
        recorder = std::make_shared<Recorder>();
        baseutils::Log::addTarget(recorder);
        // The assignment inside the lambda also keeps a reference in the fixture. view stays null
        // until the facade creates a panel.
        Logger::loggerViewFactory = [this] { return view = std::make_shared<FakeView>(); };
    }
    void TearDown() override {
        Logger::resetForTests();
        // One test swaps in a factory that returns null, and without this line later tests would
        // inherit it.
        Logger::stringQueueFactory = [] {
            return std::make_shared<baseutils::StringQueue>(baseutils::StringQueue::_getDefaultStringQueue());
        };
        baseutils::Log::removeAllTargets();
        baseutils::Trace::setSink({});
    }
    std::vector<std::string> traced;
    std::shared_ptr<Recorder> recorder;
    std::shared_ptr<FakeView> view;
};

} // namespace

// Arguments are filled in index order, each into the first matching placeholder of the text so
// far. For {0}{1} with the arguments "{1}" and "x", the first step gives {1}{1} and the second
// x{1}. Placeholders without an argument stay as they are, and both null and undefined values
// print as null.
TEST(LoggerFormat, FillsTheFirstPlaceholderOfEachIndex) {
    const struct {
        const char* message;
        std::vector<Value> args;
        const char* expected;
    } cases[] = {
        {"{0} + {0} = {1}", {2, 4}, "2 + {0} = 4"},
        {"a {0}", {Value::null()}, "a null"},
        {"a {0}", {Value()}, "a null"},
        {"a {0}", {}, "a {0}"},
        {"{0}{1}", {"{1}", "x"}, "x{1}"},
        {"{1} then {0}", {"zero", 1.5}, "1.5 then zero"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Logger::formatString(c.message, c.args), c.expected) << c.message;
    }
}

TEST_F(LoggerTest, DisabledCallsDoNothing) {
    // Nothing has called init yet, so these two calls must be silent as well.
    Logger::logWarn(kStore, "{0}", 1);
    Logger::log("a", 1);
    Logger::init(true, true, true);
    Logger::setEnabled(false);
    Logger::logError(kStore, "still nothing");
    Logger::log("b");
    EXPECT_TRUE(traced.empty());
    EXPECT_TRUE(recorder->events.empty());
    ASSERT_NE(Logger::stringQueue(), nullptr); // the outputs keep their settings
    EXPECT_EQ(Logger::stringQueue()->getString(), "");
}

TEST_F(LoggerTest, EachOutputGetsTheMessage) {
    Logger::init(true, true, true);
    Logger::logWarn(kStore, "Property \"{0}\" in {1}", "coins", "default");
    Logger::logDebug(kStore, "x < y & z");
    // log takes no class name: its arguments are joined with commas, the prefix is left out, and
    // the event gets the category Log at DEBUG level.
    Logger::log("a", 1);

    EXPECT_EQ(traced, (std::vector<std::string>{"[DataStorage] Property \"coins\" in default",
                                                "[DataStorage] x < y & z", "a,1"}));
    // An ASSERT, because the indexed reads below need all three events.
    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0].category, "baseutils.datastructure.DataStorage");
    EXPECT_EQ(recorder->events[0].level, baseutils::LogLevel::WARN);
    EXPECT_EQ(recorder->events[0].message, "Property \"coins\" in default");
    EXPECT_EQ(recorder->events[2].category, "Log");
    EXPECT_EQ(recorder->events[2].level, baseutils::LogLevel::DEBUG);
    // Only the panel escapes markup. A warning is wrapped in a colour tag, while debug lines get
    // none.
    EXPECT_EQ(view->text, "<font color=\"#ffcc00\">[DataStorage] Property \"coins\" in default</font>\n"
                          "[DataStorage] x &lt; y &amp; z\n"
                          "a,1\n");
}

TEST_F(LoggerTest, PanelColoursByLevel) {
    // Only the third flag is set, which turns on the panel alone.
    Logger::init(false, false, true);
    Logger::logInfo("a::B", "i");
    Logger::logError("a::B", "e");
    EXPECT_EQ(view->text, "<font color=\"#99ccff\">[B] i</font>\n<font color=\"#ff9494\">[B] e</font>\n");
    Logger::setEnabled(false);
    EXPECT_FALSE(view->on);
    Logger::setEnabled(true);
    EXPECT_TRUE(view->on);
    // Holds the panel beyond its removal, so that its disposal can be checked after the facade has
    // let go of it.
    auto old = view;
    Logger::setGraphicalLogEnabled(false);
    EXPECT_EQ(Logger::stringQueue(), nullptr); // switching off throws the lines away
    EXPECT_EQ(Logger::getLoggerView(), nullptr);
    EXPECT_TRUE(old->disposed);
    EXPECT_EQ(old->removals, 1);
}

// The lambda returns an empty string when nothing is thrown, so a missing exception fails the
// comparison.
TEST_F(LoggerTest, AFactoryThatMakesNothingIsAnError) {
    auto message = [] {
        try {
            Logger::setGraphicalLogEnabled(true);
        } catch (const baseutils::DefinitionError& e) {
            return e.message();
        }
        return std::string();
    };
    Logger::init(false, false, false);
    Logger::loggerViewFactory = [] { return std::shared_ptr<baseutils::ILoggerView>(); };
    EXPECT_EQ(message(), "Method loggerViewFactory failed to create LoggerView object!");
    // The view factory still returns null here, yet the queue's message is expected: the queue is
    // made and checked before the view.
    Logger::stringQueueFactory = [] { return std::shared_ptr<baseutils::StringQueue>(); };
    EXPECT_EQ(message(), "Method stringQueueFactory failed to create StringQueue object!");
    // A failed attempt must leave the panel switched off.
    EXPECT_FALSE(Logger::getGraphicalLogEnabled());
}

// Values that are not a defined level, such as 3 and 0, are named INFO.
TEST(LogLevel, Names) {
    const std::pair<int, const char*> cases[] = {{2, "DEBUG"},    {4, "INFO"}, {6, "WARN"}, {8, "ERROR"},
                                                 {1000, "FATAL"}, {3, "INFO"}, {0, "INFO"}};
    for (const auto& [level, name] : cases) {
        EXPECT_EQ(baseutils::LogLevel::name(level), name);
    }
}
