// The real game, headless, with a configuration that turns analytics on: a cup match to the whistle,
// the promotion pressed twice (the app "installs" on request), Continue; the events reach
// analytics.jsonl in the order they happened and the loopback collector in batches.
#include "e2e/support/GameRun.hpp"

#include "game/cupmatch/CupLevel.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/LevelRequest.hpp"
#include "game/model/UserData.hpp"
#include "game/screen/LevelScreen.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/ControlsWindow.hpp"
#include "platform/app/App.hpp"
#include "platform/services/JsonLinesAnalyticsClient.hpp"
#include "support/LoopbackServer.hpp"
#include "veske/engine/Game.hpp"
#include "veske/engine/VeskEngine.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ScreenManager.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

namespace {

using e2e::GameRun;

// Reduces the events to their category names in array order, so a single vector comparison checks
// both which events came and in what order.
std::vector<std::string> categories(const nlohmann::json& events) {
    std::vector<std::string> out;
    for (const auto& e : events) {
        out.push_back(e["category"].get<std::string>());
    }
    return out;
}

TEST(AnalyticsEndToEnd, ACupMatchsEventsReachTheFileInOrderAndTheCollectorInBatches) {
    using namespace rinkmash;
    // Declared before the run, so the folder outlives the game and its event file can still be
    // read after the game has ended.
    e2e::TempDir data("rinkmash-analytics-e2e");
    testsupport::LoopbackServer collector;
    collector.answer("/collect", 204, "");
    // Started before the configuration is written, because the configuration carries this server's
    // URL.
    collector.start();
    // The stream is a temporary: it is closed at the end of this statement, so the whole file is
    // on disk before the game starts.
    std::ofstream(data.path / "config.json")
        << nlohmann::json{{"analytics",
                           {{"propertyId", "RK-TEST-1"},
                            {"sendAll", true},
                            {"collectorUrl", collector.url("/collect")},
                            {"batchSize", 50},
                            {"flushIntervalMs", 0}}},
                          {"installedApps", {{"supported", true}, {"installOnRequest", true}}}};
    GameRun::Options options;
    options.data = data.path;
    // Held in an optional so that the test can end the game at a chosen point, while the data
    // folder and the collector still exist.
    std::optional<GameRun> run(std::in_place, options);
    ASSERT_TRUE(run->reachMenu());
    auto stats = veske::Game::statsAs<GameStats>();
    auto user = std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    ASSERT_TRUE(stats && user);
    ASSERT_TRUE(Cup::choosePlayer("CANADA"));
    Cup::reset();
    stats->resetStatsForNewCup();
    auto* manager = run->manager();
    const auto settings =
        LevelSettings::getLevelSettings(1, LevelSettings::CONTROLS_AI, LevelSettings::CONTROLS_ARROWS);
    manager->changeScreenTo(veske::ScreenNavID::SCREEN_LEVEL,
                            LevelRequest::toParams(veske::ScreenNavID::SCREEN_LEVEL, *settings,
                                                   LevelRequest::DEFAULT_PRESET, "CANADA"));
    ASSERT_TRUE(run->stepUntil([&] { return run->active() == veske::ScreenNavID::SCREEN_LEVEL; }, 120));
    auto screen = std::dynamic_pointer_cast<LevelScreen>(manager->activeScreen());
    auto level = std::dynamic_pointer_cast<CupLevel>(screen->currentLevel());
    ASSERT_TRUE(level);
    // The first cup match shows the controls at the kick-off; play waits for its OK.
    ASSERT_TRUE(run->stepUntil([&] { return level->openedExtWindow() != nullptr; }, 60));
    auto controls = std::dynamic_pointer_cast<ControlsWindow>(level->openedExtWindow());
    ASSERT_TRUE(controls);
    run->app->step(40); // its entry animation
    run->tap(*controls->okButton());
    // The match is played through here without any input from the test, so the limit is 60 * 80 =
    // 4800, against 60 to 120 for the other waits.
    ASSERT_TRUE(run->stepUntil([&] { return level->matchEnded(); }, 60 * 80)) << "no final whistle";
    ASSERT_TRUE(run->stepUntil([&] { return level->afterLevelWindow->slidIn(); }, 120));

    ASSERT_TRUE(level->promoBtn && level->promoBtn->visible());
    // Promotion and balance are read before the taps: the payment and the logged texts are later
    // compared with the promotion that was on the button when it was pressed.
    const auto promo = level->promoBtn->currentPromo();
    const int diamonds = stats->currency_Diamond();
    run->tap(*level->promoBtn); // not installed: the request "installs" it
    run->tap(*level->promoBtn); // installed now: paid
    // One reward for the two taps together; paying on both would give diamonds + 2 * rewardAmount
    // and fail.
    EXPECT_EQ(stats->currency_Diamond(), diamonds + promo->rewardAmount);

    // The button is taken out first, since it cannot be reached through the level once that
    // pointer is dropped. Dropping both pointers keeps the test from holding the old level and
    // screen alive across the screen change.
    auto next = level->afterLevelWindow->nextBtn;
    level.reset();
    screen.reset();
    run->tap(*next);
    ASSERT_TRUE(run->stepUntil([&] { return run->active() == "RES_SCR"; }, 120));

    // Each of the two taps logs a promoClick, but only the paid one adds a claimPromo. Index 2 is
    // therefore the first click and index 4 the claim.
    const std::vector<std::string> expected{"gameInit", "resolution", "promoClick", "promoClick",
                                            "claimPromo"};
    nlohmann::json posted = nlohmann::json::array();
    // Delivery takes real time as well as game steps, so each round does one step and a 2 ms
    // sleep, up to 500 rounds or about one second of sleeping. The loop stops early once five
    // events have arrived.
    for (int i = 0; i < 500 && posted.size() < expected.size(); ++i) {
        run->app->step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Rebuilt from all received requests in every round; without the clearing, batches already
        // counted would be added again and end the wait too soon.
        posted = nlohmann::json::array();
        for (const auto& r : collector.received()) {
            const auto batch = nlohmann::json::parse(r.body);
            for (const auto& e : batch["events"]) {
                posted.push_back(e);
            }
        }
    }
    // Ends the game before the file is read, so the check covers the file as the finished run
    // leaves it, including anything logged on the way out.
    run.reset();

    nlohmann::json lines = nlohmann::json::array();
    std::ifstream in(data.path / platform::services::JsonLinesAnalyticsClient::FILE_NAME);
    for (std::string line; std::getline(in, line);) {
        // Each line must be a complete JSON value of its own; a truncated line makes parse throw
        // and fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    EXPECT_EQ(categories(lines), expected) << "match_end is never sent";
    // An assertion rather than an expectation, because the lines below index up to 4.
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(lines[2]["action"], promo->link);
    EXPECT_EQ(lines[2]["label"], std::to_string(promo->rewardAmount) + " DIAMOND");
    EXPECT_EQ(lines[4]["action"], promo->uniqueSaveName);
    EXPECT_EQ(lines[4]["label"], std::to_string(promo->rewardAmount));
    // Compares whole events, not just categories, so a field changed on the way to the collector
    // fails here too.
    EXPECT_EQ(posted, lines) << "the collector got the same events in the same order";
    // The property id belongs to the batch and not to its events, so the comparison above does not
    // cover it.
    for (const auto& r : collector.received()) {
        EXPECT_EQ(nlohmann::json::parse(r.body)["propertyId"], "RK-TEST-1");
    }
}

} // namespace
