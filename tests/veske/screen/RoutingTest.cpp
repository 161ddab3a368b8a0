// Game events travel window -> level -> screen -> screen manager -> engine, each link offered the
// event first; what an owner consumes goes no further.
#include "veske/ShellTestFixture.hpp"

#include "veske/events/GameEvent.hpp"
#include "veske/events/ScreenNavID.hpp"

#include <gtest/gtest.h>

using namespace shelltest;

namespace {

struct RoutingCase {
    std::string id;
    platform::Value params;
    Log expected;
    bool windowClosed;
};

void PrintTo(const RoutingCase& c, std::ostream* os) {
    *os << c.id;
}

class Routing : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(Routing, ABubblingEventFromAButtonInAWindowOverALevel) {
    ShellEnv env;
    auto menu = env.addScreen<RecordingLevelScreen>("menu");
    env.addScreen<RecordingScreen>("other");
    env.manager->changeScreenTo("menu");
    env.frames(2);
    ASSERT_EQ(env.active(), "menu");
    auto level = menu->level();
    ASSERT_TRUE(level);
    auto window = std::make_shared<RecordingWindow>("window", &env.log);
    ASSERT_TRUE(level->openExternalWindow(window));
    env.log.clear();

    const auto& c = GetParam();
    window->button = std::make_shared<FakeButton>(c.id, c.params);
    window->content()->addChild(window->button);
    window->button->release();

    Log seen = env.log;
    seen.insert(seen.end(), env.manager_out.begin(), env.manager_out.end());
    EXPECT_EQ(seen, c.expected);
    EXPECT_EQ(level->openedExtWindow() == nullptr, c.windowClosed);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, Routing,
    ::testing::Values(
        // Nobody handles it: it reaches the engine and ends there.
        RoutingCase{"custom",
                    platform::Value::object(),
                    {"window:custom", "level:custom", "menu:custom", "engine:custom"},
                    false},
        // The window closes itself; its owner never hears of it.
        RoutingCase{veske::GameEvent::CLOSE_WINDOW,
                    platform::Value::object(),
                    {"window:close_WND", "window:canClose"},
                    true},
        // The level toggles play and lets it go on.
        RoutingCase{veske::GameEvent::PAUSE_GAME,
                    platform::Value::object(),
                    {"window:PAUSE", "level:PAUSE", "menu:PAUSE", "engine:PAUSE"},
                    false},
        // Every owner on the way closes its window first, then the manager changes the screen.
        RoutingCase{veske::ScreenNavID::CHANGE_SCREEN,
                    platform::Value::object({{veske::ScreenNavID::SCREEN_KEY, "other"}}),
                    {"window:ch_scr", "level:ch_scr", "window:canClose", "menu:ch_scr", "other:activate",
                     "other:ready"},
                    true},
        // The level restarts; the screen does not see it.
        RoutingCase{veske::GameEvent::RESTART_LEVEL,
                    platform::Value::object(),
                    {"window:RST_LVL", "level:RST_LVL", "window:canClose"},
                    true}),
    [](const ::testing::TestParamInfo<RoutingCase>& p) {
        std::string n = p.param.id;
        std::erase(n, '_');
        return n;
    });

} // namespace

namespace {

TEST(Routing, AScreenCatchesItsButtonsAndStopsTheirEvents) {
    ShellEnv env;
    auto a = env.addScreen<RecordingScreen>("a");
    env.manager->changeScreenTo("a");
    Log above;
    env.manager->screenLayer()->addEventListener(platform::Event::TRIGGERED,
                                                 [&](platform::Event&) { above.push_back("triggered"); });
    env.manager->screenLayer()->addEventListener(veske::GameEvent::GAME_EVENT, [&](platform::Event&) {
        above.push_back(veske::GameEvent::GAME_EVENT);
    });
    auto panel = std::make_shared<platform::Sprite>();
    auto button = std::make_shared<FakeButton>("custom");
    panel->addChild(button);
    a->addChild(panel);
    env.log.clear();

    button->release();
    // A game event that does not bubble ends at the screen, unconsumed and unheard.
    a->dispatchEventWith(veske::GameEvent::GAME_EVENT, false,
                         platform::Value::object({{veske::GameEvent::TYPE_KEY, "quiet"}}));
    // The same event type from anything but a game button is left alone.
    panel->dispatchEventWith(platform::Event::TRIGGERED, true);

    EXPECT_EQ(env.log, (Log{"a:custom", "a:quiet"}));
    EXPECT_EQ(env.manager_out, (Log{"engine:custom"}));
    EXPECT_EQ(above, (Log{"triggered"}));
}

} // namespace
