// Start-up over saves that parse but hold damage: every case is reported, the damaged file is kept
// aside as it was before anything writes over it, the player gets the default (or a clamped balance),
// and the game goes on. Then saves that fail: the model keeps going and the next flush writes it all.
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/model/GameModel.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/ErrorBoundary.hpp"
#include "platform/app/TimerQueue.hpp"
#include "platform/storage/SharedObject.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

using namespace rinkmash;
using platform::Value;

namespace {

namespace fs = std::filesystem;

// Reads in binary, so copies can be compared byte for byte. A file that can't be opened gives an
// empty string instead of an error.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The saved file of a store as values, changed by the case, and written back; then, for damage that
// no value can hold (a malformed tagged value), the first `from` in the text becomes `to`.
void editStore(const std::string& id, const std::function<void(Value&)>& edit, const std::string& from = {},
               const std::string& to = {}) {
    const fs::path file = platform::Storage::pathFor(id);
    // A store without a file starts as an empty object, so a case can also create one, such as a
    // commit journal.
    Value values = fs::exists(file) ? Value::parse(bytesOf(file)) : Value::object();
    edit(values);
    std::string text = values.dump();
    if (!from.empty()) {
        // The assertion returns from this helper, not from the test, and does so before the file
        // is written. It catches a search text that no longer matches how values are dumped.
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << text;
        text.replace(at, from.size(), to);
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the test reads it back.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text << "\n";
}

// Returns the edit rather than making it, so a case table can hold it. The name is kept as a bare
// pointer and must outlive the edit, which string literals do.
std::function<void(Value&)> setCupStat(const char* name, Value v) {
    return [name, v](Value& user) { user.get("userData").get("gameStats").get("cupStats").set(name, v); };
}

// The saved map is held by reference: a change through it is a change of the file's values.
std::function<void(Value&)> setBalance(const char* name, double v) {
    // Takes a double so that a case can store what an int balance can't hold: 2147483648, 1e300,
    // infinity or NaN.
    return [name, v](Value& user) { user.get("userData").get("gameStats").get("generalStats").set(name, v); };
}

// Gives each test its own store folder and collects the reports of storage and model in one list.
// The model is started by the test, not by SetUp, so that files can be changed or writes blocked
// beforehand.
class DamagedSaves : public ::testing::Test {
protected:
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::vector<std::string> reports;

    // Both sinks write to the same list in the form "place: message", so a case can look for its
    // text without knowing which layer reported it.
    void SetUp() override {
        platform::Storage::setReporter(
            [this](const std::string& id, const std::string& m) { reports.push_back(id + ": " + m); });
        ModelReport::setSink(
            [this](const std::string& where, const std::string& m) { reports.push_back(where + ": " + m); });
    }
    void TearDown() override {
        // The model goes first, while the sinks are still set and can take a report from its end.
        // The sinks capture this fixture, so they must be cleared before it is destroyed.
        model.reset();
        platform::Storage::setReporter(nullptr);
        ModelReport::setSink(nullptr);
    }

    // Serves as first start and as restart. The old model is destroyed before the registry and the
    // cache are cleared, so two models don't share the store and the new one reads from the files.
    void start() {
        model.reset();
        platform::Storage::resetRunRegistry();
        PlayerSetup::clearCache();
        GameModel::Options options;
        options.timers = &timers;
        model = GameModel::start(options);
    }
    // One text for searching and for failure messages; it is empty when nothing was reported.
    std::string allReports() const {
        std::string s;
        for (const auto& r : reports) {
            s += r + "\n";
        }
        return s;
    }

    // Declared after the timers and the folder, so it is destroyed before them; the model is
    // handed a pointer to the timers.
    std::unique_ptr<GameModel> model;
};

// Runs each case through the same steps: build a good save, damage one store, start, compare,
// save, and start once more. The second start shows that the repair reached the files and not just
// memory.
TEST_F(DamagedSaves, EachDamageIsReportedKeptAsideAndResetAndTheGameGoesOn) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        // The store whose file is damaged, and also the one whose copy kept aside is looked for.
        const char* store;
        // Gets the root value of the store's file, so an edit of the statistics has to go down
        // through "userData" and "gameStats" itself.
        std::function<void(Value&)> damage;
        // What the reports hold; empty: nothing is reported and nothing kept aside.
        std::string reported;
        // What the player has after the start, and after the next save and start.
        int coins;
        int diamonds;
        // Runs right after the first start and before the flush, so it sees what loading made of
        // the damage. Left empty where the balances say enough.
        std::function<void(GameModel&)> check = {};
        // A text edit after the values' one (see editStore).
        std::string from = {};
        std::string to = {};
    };
    // The cup under way and the unlock of the player who spent the 700 coins are kept whatever else
    // is damaged.
    auto cupAndUnlockKept = [](GameModel& m) {
        EXPECT_EQ(Cup::currentPlayerID(), "CANADA");
        EXPECT_EQ(m.stats->cupStats()->data()->matchesPlayed, 4);
        EXPECT_FALSE(PlayerPresets::getPlayer("FRANCE1")->locked());
    };
    // The expected balances show how far the damage reaches. Losing the user map or the statistics
    // brings back the starting amounts, while damage to another part leaves 700 and 15. An
    // out-of-range balance is clamped on its own: 2147483648 coins load as 2147483647 and -5 as 0,
    // with the diamonds still at 15.
    const Case cases[] = {
        {"an undamaged save", "default", [](Value&) {}, "", 700, 15},
        {"a number as the selected user", "AMF", [](Value& v) { v.set("selectedUser", 5); },
         "\"selectedUser\" is of type Number", 700, 15},
        {"a text as the user list", "AMF", [](Value& v) { v.set("users", "default"); },
         "\"users\" is of type String", 700, 15,
         [](GameModel& m) { EXPECT_EQ(m.userData->users(), std::vector<std::string>{"default"}); }},
        {"a number as the user map", "default", [](Value& v) { v.set("userData", 5); },
         "the saved user map is of type Number", GameStats::DEF_COIN_AMOUNT, GameStats::DEF_DIAMOND_AMOUNT},
        {"a list as the statistics", "default",
         [](Value& v) {
             // An array can't stand in for the statistics object, so nothing below it can be read
             // and both balances fall back to their defaults.
             v.get("userData").set("gameStats", Value::array({1, 2}));
         },
         "the saved statistics (of type Array) are not usable", GameStats::DEF_COIN_AMOUNT,
         GameStats::DEF_DIAMOND_AMOUNT},
        {"a number as the cup statistics", "default",
         [](Value& v) { v.get("userData").get("gameStats").set("cupStats", 5); },
         "the saved cup statistics (of type Number) are not usable", 700, 15},
        {"2^31 coins", "default", setBalance("currency_Coin", 2147483648.0), "it loads as 2147483647", kMax,
         15},
        {"1e300 coins", "default", setBalance("currency_Coin", 1e300), "(1e+300) is out of range", kMax, 15},
        {"infinite coins", "default", setBalance("currency_Coin", INFINITY), "(inf) is out of range", kMax,
         15},
        {"NaN coins", "default", setBalance("currency_Coin", NAN), "is not a number (NaN)", 0, 15},
        {"minus infinite coins", "default", setBalance("currency_Coin", -INFINITY), "it loads as 0", 0, 15},
        {"negative coins", "default", setBalance("currency_Coin", -5), "currency_Coin (-5) is out of range",
         0, 15},
        {"negative diamonds", "default", setBalance("currency_Diamond", -3),
         "currency_Diamond (-3) is out of range", 700, 0},
        {"a text as the cup state", "AMF.default.cup", [](Value& v) { v.set("cupState", "x"); },
         "the saved cupState is damaged", 700, 15},
        {"a text as a character's bonus", "default",
         [](Value& v) {
             // Puts in a character entry whose only content is the bad bonus. The balances sit in
             // another branch and must stay as saved.
             v.get("userData").get("players").set("CANADA1", Value::object({{"speedBonus", "max"}}));
         },
         "\"CANADA1\" has a speedBonus that is not a number", 700, 15},
        {"a journal naming an empty store id", "AMF._commit",
         [](Value& v) {
             v.set("stores", Value::object({{"", Value::object()}}));
         },
         "the commit journal is not usable", 700, 15},
        {"a text as the usage clock", "fastStorage", [](Value& v) { v.set("_appTimeStamp", "x"); },
         "\"_appTimeStamp\" is of type String", 700, 15,
         [](GameModel& m) {
             EXPECT_EQ(m.userData->applicationTimeStamp(), 0);
             // After the fallback to 0 the clock must still accept a value, so the damaged text
             // may not block later writes.
             m.userData->setApplicationTimeStamp(1);
             EXPECT_EQ(m.userData->applicationTimeStamp(), 1);
         }},
        {"a number as the touch layouts", "system_controls", [](Value& v) { v.set("controls", 5); },
         "\"controls\" is of type Number", 700, 15,
         [](GameModel& m) { EXPECT_EQ(m.userData->getSPControls(), UserData::defaultControlsSP); }},
        {"a number as the rate prompt", "ratebox", [](Value& v) { v.set("ratebox", 5); },
         "\"ratebox\" is of type Number", 700, 15,
         [](GameModel& m) { EXPECT_FALSE(m.userData->getRateBoxState()); }},
        {"a text as a seen-ad count", "seenAd",
         [](Value& v) {
             // The good save held a count of 1 for "video"; the text can't be read as a number, so
             // the count starts again from 0.
             v.set("seenAd", Value::object({{"video", "twice"}}));
         },
         "the saved count of \"video\" is of type String", 700, 15,
         [](GameModel& m) { EXPECT_EQ(m.userData->getSeenAdCount("video"), 0); }},
        {"a vector's fixed mark as text", "default", [](Value&) {},
         "a vector's \"fixed\" must be true or false", 700, 15, cupAndUnlockKept,
         "\"cupWonForCountry\":{\"__vector\":\"int\",\"fixed\":true",
         "\"cupWonForCountry\":{\"__vector\":\"int\",\"fixed\":\"yes\""},
        {"a text in a typed vector", "default", [](Value&) {},
         "cupStats.cupWonForGroups: Cannot put a value of type String", 700, 15, cupAndUnlockKept,
         "\"cupWonForGroups\":{\"__vector\":\"int\",\"fixed\":true,\"items\":[0",
         "\"cupWonForGroups\":{\"__vector\":\"int\",\"fixed\":true,\"items\":[\"x\""},
        {"a malformed number tag", "default", setCupStat("goalsScored", 1), "\"__number\" must be", 700, 15,
         cupAndUnlockKept, "\"goalsScored\":1", "\"goalsScored\":{\"__number\":\"lots\"}"},
        {"a negative counter", "default", setCupStat("matchesWon", -4),
         "the saved matchesWon holds 1 negative count; it loads as 0", 700, 15,
         [&](GameModel& m) {
             // The damage touches one counter, so -4 becomes 0 while the four matches played, the
             // chosen team and the unlocked character stay.
             cupAndUnlockKept(m);
             EXPECT_EQ(m.stats->cupStats()->data()->matchesWon, 0);
         }},
        {"statistics without balances", "default",
         [](Value& v) { v.get("userData").get("gameStats").set("generalStats", Value::object()); },
         "the saved statistics hold no currency_Coin; it loads as the starting 5000",
         GameStats::DEF_COIN_AMOUNT, GameStats::DEF_DIAMOND_AMOUNT, cupAndUnlockKept},
        {"statistics without their general part", "default",
         [](Value& v) { v.get("userData").get("gameStats").remove("generalStats"); },
         "the saved statistics hold no currency_Diamond", GameStats::DEF_COIN_AMOUNT,
         GameStats::DEF_DIAMOND_AMOUNT, cupAndUnlockKept},
        {"a journal naming a store no commit writes", "AMF._commit",
         [](Value& v) {
             // The content is well formed and only the store name is wrong. The check makes sure
             // that the start did not create a file under that name.
             v.set("stores", Value::object({{"intruder", Value::object({{"x", 1}})}}));
         },
         "it names the store \"intruder\"", 700, 15,
         [](GameModel&) { EXPECT_FALSE(fs::exists(platform::Storage::pathFor("intruder"))); }},
        {"a malformed value in a journal", "AMF._commit",
         [](Value& v) {
             // The 1 is a placeholder that gives the text edit something to find. The edit then
             // turns it into a malformed tag, which could not be set as a value.
             v.set("stores", Value::object({{"default", Value::object({{"userData", 1}})}}));
         },
         "the commit journal holds a malformed value", 700, 15, cupAndUnlockKept, "{\"userData\":1}",
         "{\"userData\":{\"__undefined\":false}}"},
        {"a graphics preset that is none", "AMF.default._grsData", [](Value& v) { v.set("_preset", "NaN"); },
         "\"NaN\" is no graphics preset", 700, 15},
        {"1e308 bonus items", "_bonusItems", [](Value& v) { v.set(UserData::ANTISLIME, 1e308); },
         "\"antislime\" (1e+308) is not a count from 0 to", 700, 15,
         [](GameModel& m) {
             // A count that is too large is cut to the maximum, whereas the negative count in the
             // next case becomes 0.
             EXPECT_EQ(m.userData->getBonusAmount(UserData::ANTISLIME), UserData::MAX_BONUS_AMOUNT);
         }},
        {"-1e9 bonus items", "_bonusItems", [](Value& v) { v.set(UserData::ANTISLIME, -1e9); },
         "\"antislime\" (-1000000000) is not a count", 700, 15,
         [](GameModel& m) { EXPECT_EQ(m.userData->getBonusAmount(UserData::ANTISLIME), 0); }},
        {"a text as a bonus item count", "_bonusItems", [](Value& v) { v.set(UserData::ANTISLIME, "many"); },
         "\"antislime\" is of type String", 700, 15,
         [](GameModel& m) {
             // A text gives no number to clamp, so the default amount applies instead of 0 or the
             // maximum.
             EXPECT_EQ(m.userData->getBonusAmount(UserData::ANTISLIME), UserData::DEFAULT_BONUS_AMOUNT);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A player with 700 coins and 15 diamonds, whose layouts, clock and bonus items were saved.
        fs::remove_all(root.path());
        // The folder is emptied for each case, so copies kept aside by an earlier case can't be
        // counted in this one.
        fs::create_directories(root.path());
        start();
        // The amounts differ from the starting ones, so a balance that was kept can be told from
        // one that was reset.
        model->stats->setCurrency_Coin(700);
        model->stats->setCurrency_Diamond(15);
        model->userData->setSPControls("layout_1");
        model->userData->setApplicationTimeStamp(3);
        model->userData->setBonusAmount(UserData::ANTISLIME, 2);
        model->userData->setRateBoxState(false);
        model->userData->setSeenAdCount("video", 1);
        // A cup four matches in and a character bought.
        ASSERT_TRUE(Cup::choosePlayer("CANADA"));
        // The player is chosen first and the cup is then set up, the same order as when a new cup
        // begins in play.
        Cup::reset();
        model->stats->cupStats()->data()->matchesPlayed = 4;
        PlayerPresets::getPlayer("FRANCE1")->setLocked(false);
        model->userData->flushData();
        // The model is gone before the file is edited, so it can't save over the damage.
        model.reset();
        const std::string cupBefore = bytesOf(platform::Storage::pathFor("AMF.default.cup"));

        editStore(c.store, c.damage, c.from, c.to);
        // Read after the edit, as this is the state the copy kept aside has to match.
        const std::string damaged = bytesOf(platform::Storage::pathFor(c.store));
        // Reports from building the good save must not count for the damaged start.
        reports.clear();
        ASSERT_NO_THROW(start());
        if (c.check) {
            c.check(*model);
        }
        EXPECT_EQ(model->stats->currency_Coin(), c.coins);
        EXPECT_EQ(model->stats->currency_Diamond(), c.diamonds);
        // This flush writes over the damaged file. The copies are counted afterwards, so the start
        // and the save together may leave just one.
        model->userData->flushData();
        EXPECT_FALSE(model->userData->unsaved());

        // The case that damages the cup record itself is left out, since there a copy and a
        // rewrite are expected.
        if (std::string(c.store) != "AMF.default.cup") {
            // Damage elsewhere never resets or rewrites the cup record.
            EXPECT_TRUE(root.copiesKeptAside("AMF.default.cup").empty()) << allReports();
            EXPECT_EQ(bytesOf(platform::Storage::pathFor("AMF.default.cup")), cupBefore) << allReports();
        }
        auto copies = root.copiesKeptAside(c.store);
        if (c.reported.empty()) {
            EXPECT_TRUE(reports.empty()) << allReports();
            EXPECT_TRUE(copies.empty());
            // The undamaged save ends here: without damage there is no copy to compare and no
            // repair to confirm.
            continue;
        }
        EXPECT_NE(allReports().find(c.reported), std::string::npos) << allReports();
        // The count has to be asserted before the first copy is used below; with no copy, the
        // index would be out of range.
        ASSERT_EQ(copies.size(), 1u) << allReports();
        EXPECT_EQ(bytesOf(copies[0]), damaged) << "the copy is the file as it was";
        EXPECT_NE(allReports().find("kept as " + copies[0].string()), std::string::npos) << allReports();

        // What the next start finds is what the player had: never silently 0, never negative.
        reports.clear();
        // The same balances must now load without a report. If the repair had stayed in memory,
        // this start would meet the damage again.
        start();
        EXPECT_EQ(model->stats->currency_Coin(), c.coins);
        EXPECT_EQ(model->stats->currency_Diamond(), c.diamonds);
        EXPECT_TRUE(reports.empty()) << "the damage was repaired: " << allReports();
    }
}

// Blocks writes from the first start on, plays in memory, then lifts the block. It shows that a
// failed save stays pending and that one later flush catches up.
TEST_F(DamagedSaves, AStartOnAFolderThatRefusesWritesGoesOnAndTheNextFlushWritesEverything) {
    std::vector<std::string> errors;
    platform::ErrorBoundary::setHandler([&](const platform::ErrorReport& r) {
        errors.push_back(r.message);
        return false;
    });
    // The returned text makes a write fail with that message; setting an empty function further
    // down lets writes through again.
    platform::Storage::setWriteFault([](const fs::path&) { return std::string("Read-only file system"); });
    ASSERT_NO_THROW(start());
    // The folder is empty, so the statistics are new, and they stay unsaved because the first save
    // was refused.
    EXPECT_TRUE(model->freshStatistics);
    EXPECT_TRUE(model->userData->unsaved());
    // Asserted first, because the next check reads the first message and needs one to exist.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("could not be saved (could not write"), std::string::npos) << errors[0];

    // Play goes on with everything in memory: a purchase, the layouts, the clock.
    EXPECT_TRUE(model->stats->trySpend("coins", 1000));
    model->userData->setSPControls("layout_3");
    model->userData->setApplicationTimeStamp(7);
    // The purchase counts in memory at once: 5000 - 1000 = 4000 coins, though no file holds them
    // yet.
    EXPECT_EQ(model->stats->currency_Coin(), GameStats::DEF_COIN_AMOUNT - 1000);
    EXPECT_TRUE(fs::is_empty(root.path())) << "nothing reached the device";

    platform::Storage::setWriteFault({});
    // One call has to bring out the first save that failed as well as the purchase, layouts and
    // clock changed since. The two checks after it ask the model and the storage separately
    // whether anything is still waiting.
    model->userData->flushData();
    EXPECT_FALSE(model->userData->unsaved());
    EXPECT_TRUE(platform::Storage::unsavedStoreIDs().empty());
    // The handler refers to the local error list, so it is removed before that list goes out of
    // scope.
    platform::ErrorBoundary::setHandler({});

    // The earlier model is dropped here, so the 4000 coins, the layout and the clock value 7 can
    // only come from the files.
    start();
    EXPECT_FALSE(model->freshStatistics);
    EXPECT_TRUE(model->userData->isUserInitialized("default"));
    EXPECT_EQ(model->stats->currency_Coin(), GameStats::DEF_COIN_AMOUNT - 1000);
    EXPECT_EQ(model->userData->getSPControls(), "layout_3");
    EXPECT_EQ(model->userData->applicationTimeStamp(), 7);
}

} // namespace
