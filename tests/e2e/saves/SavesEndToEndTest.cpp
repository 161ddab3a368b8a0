// The real game, headless, over saves that go wrong: damaged files are reported and kept aside while
// the game starts with the defaults, and a folder that refuses every write still plays whole matches
// to Continue, with everything saved by the next flush once writes work again.
#include "e2e/support/GameRun.hpp"

#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/level/Level.hpp"
#include "game/main/StartGame.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/app/App.hpp"
#include "platform/app/PackageFiles.hpp"
#include "platform/display/Stage.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/value/Value.hpp"
#include "veske/engine/Game.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using platform::Value;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> copiesKeptAside(const fs::path& dir, const std::string& storeID) {
    std::vector<fs::path> out;
    const std::string prefix = platform::Storage::fileNameFor(storeID) + ".corrupt-";
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind(prefix, 0) == 0) {
            out.push_back(e.path());
        }
    }
    return out;
}

// What the game reports about its saves, collected from before it starts.
struct SaveReports {
    SaveReports() {
        platform::Storage::setReporter(
            [this](const std::string& id, const std::string& m) { reports.push_back(id + ": " + m); });
        rinkmash::ModelReport::setSink(
            [this](const std::string& where, const std::string& m) { reports.push_back(where + ": " + m); });
    }
    ~SaveReports() {
        rinkmash::ModelReport::setSink(nullptr);
        platform::Storage::setReporter(nullptr);
    }
    SaveReports(const SaveReports&) = delete;
    SaveReports& operator=(const SaveReports&) = delete;

    std::vector<std::string> reports;
};

e2e::GameRun::Options onData(const fs::path& data) {
    e2e::GameRun::Options o;
    o.data = data;
    return o;
}

// One run of the game on a data folder, with the driver's own steps and everything the game reports
// about its saves collected (the reports come first: the game reports while it starts).
class SavesRun : private SaveReports, public e2e::GameRun {
public:
    explicit SavesRun(const fs::path& data) : e2e::GameRun(onData(data)) {
        runner = std::make_unique<rinkmash::driver::ScriptRunner>(*app, out, err);
        rinkmash::driver::registerGameSteps(*runner, *app, out);
    }
    // Runs driver steps; the failure text of a step that failed, else "".
    std::string run(const std::string& script) {
        err.str("");
        return runner->run(script) == 0 ? std::string() : err.str();
    }
    std::string allReports() const {
        std::string s;
        for (const auto& r : reports) {
            s += r + "\n";
        }
        return s;
    }
    std::shared_ptr<rinkmash::Level> level() const {
        auto screen = std::dynamic_pointer_cast<veske::ALevelScreen>(manager()->activeScreen());
        return screen ? std::dynamic_pointer_cast<rinkmash::Level>(screen->currentLevel()) : nullptr;
    }

private:
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<rinkmash::driver::ScriptRunner> runner; // goes before the game
};

using e2e::TempDir;

constexpr const char* kToTheMenu = "wait 150; expect screen scr_menu";

TEST(SavesEndToEnd, DamagedSavesAreReportedKeptAsideAndTheMenuComesUp) {
    struct Case {
        const char* name;
        const char* store;
        std::function<void(Value&)> damage;
        const char* reported;
        // Driver steps that show what the player sees.
        const char* sees;
        // For damage no value can hold (a malformed tagged value): the first `from` in the file's text
        // becomes `to`.
        std::string from = {};
        std::string to = {};
    };
    const Case cases[] = {
        {"a number as the selected user", "AMF", [](Value& v) { v.set("selectedUser", 5); },
         "\"selectedUser\" is of type Number", "expect coins 4200"},
        {"a number as the graphics preset", "__engine", [](Value& v) { v.set("graphicsPreset", 5); },
         "\"graphicsPreset\" is of type Number", "expect coins 4200"},
        {"a journal naming an empty store id", "AMF._commit",
         [](Value& v) {
             v.set("stores", Value::object({{"", Value::object()}}));
         },
         "the commit journal is not usable", "expect coins 4200"},
        {"1e300 coins", "default",
         [](Value& v) { v.get("userData").get("gameStats").get("generalStats").set("currency_Coin", 1e300); },
         "(1e+300) is out of range", "expect coins 2147483647"},
        {"a number as the touch layouts", "system_controls", [](Value& v) { v.set("controls", 5); },
         "\"controls\" is of type Number",
         "tapname playBtn; wait 5; tapname next; wait 5; tapname nextBtn; wait 30; expect screen scr_level; "
         "expect match.clock 60"},
        {"a layout that is none", "system_controls", [](Value& v) { v.get("controls").set("SP", "NaN"); },
         "the saved layout \"NaN\" is no layout of the game",
         "tapname playBtn; wait 5; tapname next; wait 5; tapname nextBtn; wait 30; expect screen scr_level; "
         "expect match.clock 60"},
        {"a two-player layout that is none", "system_controls",
         [](Value& v) { v.get("controls").set("MP1", "NaN"); }, "the saved layout \"NaN\" is no layout of the game",
         "tapname multiPlayBtn; wait 30; expect screen MP_SCREEN"},
        {"a graphics preset that is none", "__engine", [](Value& v) { v.set("graphicsPreset", "NaN"); },
         "\"NaN\" is no graphics preset", "expect coins 4200"},
        // One malformed value costs only itself: the wallet, the unlocks and the cup under way stay.
        {"a vector's fixed mark as text", "default", [](Value&) {},
         "a vector's \"fixed\" must be true or false", "expect coins 4200; expect character CANADA",
         "\"cupWonForCountry\":{\"__vector\":\"int\",\"fixed\":true",
         "\"cupWonForCountry\":{\"__vector\":\"int\",\"fixed\":\"yes\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir data("rinkmash-saves-e2e");
        {
            // A player who spent 800 coins and played a match (so the touch layout is saved).
            SavesRun first(data.path);
            ASSERT_EQ(first.run(kToTheMenu), "");
            auto stats = veske::Game::statsAs<rinkmash::GameStats>();
            ASSERT_TRUE(stats);
            ASSERT_TRUE(stats->trySpend("coins", 800));
            ASSERT_EQ(first.run("tapname playBtn; wait 5; tapname next; wait 120; "
                            "tapname group_CANADA; wait 150; tapname next; wait 5; tapname nextBtn; wait 30; "
                                "expect screen scr_level"),
                      "");
        }
        const fs::path file = data.path / platform::Storage::fileNameFor(c.store);
        Value values = fs::exists(file) ? Value::parse(bytesOf(file)) : Value::object();
        c.damage(values);
        std::string text = values.dump();
        if (!c.from.empty()) {
            const auto at = text.find(c.from);
            ASSERT_NE(at, std::string::npos) << text;
            text.replace(at, c.from.size(), c.to);
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text << "\n";
        const std::string damaged = bytesOf(file);

        SavesRun run(data.path);
        EXPECT_EQ(run.run(kToTheMenu), "") << run.allReports();
        EXPECT_EQ(run.run(c.sees), "") << run.allReports();
        EXPECT_NE(run.allReports().find(c.reported), std::string::npos) << run.allReports();
        auto copies = copiesKeptAside(data.path, c.store);
        ASSERT_EQ(copies.size(), 1u) << run.allReports();
        EXPECT_EQ(bytesOf(copies[0]), damaged);
        EXPECT_TRUE(run.errors.empty()) << "damage is no error of the game: " << run.errors.front();
        // Damage elsewhere never resets the cup record.
        EXPECT_TRUE(copiesKeptAside(data.path, "AMF.default.cup").empty()) << run.allReports();
        EXPECT_EQ(rinkmash::Cup::currentPlayerID(), "CANADA") << run.allReports();
    }
}

TEST(SavesEndToEnd, AStoredLanguageThePackageLacksStaysAndTheChainFallsBack) {
    // A language of an older or newer package, and a path: each is only compared with the package's
    // languages, so neither is damage.
    for (const char* stored : {"de-DE", "../../etc/passwd"}) {
        SCOPED_TRACE(stored);
        TempDir data("rinkmash-saves-e2e");
        {
            SavesRun first(data.path);
            ASSERT_EQ(first.run(kToTheMenu), "");
        }
        const fs::path file = data.path / platform::Storage::fileNameFor("__engine");
        ASSERT_TRUE(fs::exists(file));
        Value values = Value::parse(bytesOf(file));
        values.set("locale", stored);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << values.dump() << "\n";

        SavesRun run(data.path);
        EXPECT_EQ(run.run(kToTheMenu), "") << run.allReports();
        EXPECT_EQ(run.run("expect language en-US"), "") << run.allReports();
        EXPECT_EQ(run.allReports(), "") << "nothing is reported";
        EXPECT_TRUE(copiesKeptAside(data.path, "__engine").empty());
        EXPECT_EQ(Value::parse(bytesOf(file)).get("locale").asString(), stored) << "the stored id stays";
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
}

// Makes a folder refuse every change, also for root where the file system allows it (the immutable
// flag); false when this machine can't.
bool refuseWrites(const fs::path& dir, bool refuse) {
    if (::geteuid() != 0) {
        fs::permissions(dir, refuse ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    } else {
        int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = refuse ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        if (!ok) {
            return false;
        }
    }
    if (!refuse) {
        return true;
    }
    const fs::path probe = dir / "probe";
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }
    return true;
}

class RefusedWrites : public ::testing::TestWithParam<bool> {};

TEST_P(RefusedWrites, AFirstStartReachesTheMenuAMatchEndsWithThePanelAndTheNextFlushWritesEverything) {
    const bool realFolder = GetParam();
    TempDir data("rinkmash-refused-e2e");
    // Lifts the refusal however the test ends, so the folder can be removed.
    struct Refusal {
        bool realFolder;
        fs::path dir;
        void lift() const {
            if (realFolder) {
                refuseWrites(dir, false);
            } else {
                platform::Storage::setWriteFault({});
            }
        }
        ~Refusal() { lift(); }
    } refusal{realFolder, data.path};
    if (realFolder) {
        if (!refuseWrites(data.path, true)) {
            GTEST_SKIP() << "this machine has no way to make a folder refuse writes";
        }
    } else {
        platform::Storage::setWriteFault(
            [](const fs::path&) { return std::string("Read-only file system"); });
    }
    int savedCoins = 0;
    {
        SavesRun run(data.path);
        EXPECT_EQ(run.run(kToTheMenu + std::string("; expect coins 5000")), "");
        ASSERT_FALSE(run.errors.empty()) << "the failed first save reached the error report";
        EXPECT_NE(run.errors[0].find("could not be saved"), std::string::npos) << run.errors[0];
        ASSERT_TRUE(veske::Game::userData()->unsaved());

        // A whole match to the whistle.
        EXPECT_EQ(
            run.run("tapname playBtn; wait 5; tapname next; wait 120; "
                            "tapname group_CANADA; wait 150; tapname next; wait 5; expect screen RES_SCR; tapname nextBtn; "
                    "wait 30; expect screen scr_level; expect level CupLevel; wait 70; expect window ControlsWindow; "
                    "tapname okBtn; wait 10; wait 3930; expect match.clock 0"),
            "");
        auto level = run.level();
        ASSERT_TRUE(level);
        ASSERT_TRUE(level->matchEnded());
        for (int i = 0; i < 200 && !level->afterLevelWindow->slidIn(); ++i) {
            run.app->step(1);
        }
        ASSERT_TRUE(level->afterLevelWindow->slidIn()) << "the after-match panel never came";
        run.app->step(150);
        run.shot(std::string("refused-writes-panel-") + (realFolder ? "folder" : "fault") + ".png");
        level.reset();
        EXPECT_EQ(run.run("tapname nextBtn; wait 30; expect screen RES_SCR"), "") << "Continue";
        EXPECT_TRUE(veske::Game::userData()->unsaved());
        EXPECT_FALSE(platform::Storage::unsavedStoreIDs().empty());

        // The folder takes writes again: the next flush writes what every failed save left.
        refusal.lift();
        veske::Game::userData()->flushData();
        // The cup match's own reward is in the wallet the flush wrote.
        savedCoins = veske::Game::statsAs<rinkmash::GameStats>()->currency_Coin();
        EXPECT_FALSE(veske::Game::userData()->unsaved());
        EXPECT_TRUE(platform::Storage::unsavedStoreIDs().empty());
        for (const char* id : {"AMF", "default", "AMF.default.cup", "__engine", "system_controls"}) {
            EXPECT_TRUE(fs::is_regular_file(data.path / platform::Storage::fileNameFor(id))) << id;
        }
    }
    SavesRun again(data.path);
    EXPECT_EQ(again.run(kToTheMenu + std::string("; expect coins ") + std::to_string(savedCoins)), "");
    EXPECT_TRUE(again.errors.empty());
    EXPECT_TRUE(veske::Game::userData()->isUserInitialized("default")) << "the first start was saved";
}

INSTANTIATE_TEST_SUITE_P(Saves, RefusedWrites, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "RealFolder" : "InjectedFault";
                         });

// The cup's own saves (the new cup, the recorded match with its pay) fail the same way: the match is
// played and recorded in memory, and the next flush once writes work saves the cup as it stands.
TEST(SavesEndToEnd, ACupMatchOnRefusedWritesIsRecordedAndSavedByTheNextFlush) {
    using namespace rinkmash;
    TempDir data("rinkmash-refused-cup-e2e");
    NetworkState::setConnected(false);
    std::string cupAfter;
    int coinsAfter = 0;
    {
        platform::Storage::setWriteFault(
            [](const fs::path&) { return std::string("No space left on device"); });
        SavesRun run(data.path);
        ASSERT_EQ(run.run(kToTheMenu), "");
        auto stats = veske::Game::statsAs<GameStats>();
        ASSERT_TRUE(Cup::choosePlayer("CANADA"));
        Cup::reset();
        stats->resetStatsForNewCup();
        veske::Game::userData()->flushData();
        EXPECT_TRUE(veske::Game::userData()->unsaved());

        // The cup's first match, as the results screen starts it; its controls window waits for OK.
        EXPECT_EQ(
            run.run("cupmatch; wait 70; expect screen scr_level; tapname okBtn; wait 10; expect window null"),
            "");
        auto level = std::dynamic_pointer_cast<CupLevel>(run.level());
        ASSERT_TRUE(level);
        for (int i = 0; i < 60 * 80 && !level->matchEnded(); ++i) {
            run.app->step(1);
        }
        ASSERT_TRUE(level->matchEnded());
        for (int i = 0; i < 200 && !level->afterLevelWindow->slidIn(); ++i) {
            run.app->step(1);
        }
        ASSERT_TRUE(level->afterLevelWindow->slidIn()) << "the after-match panel never came";
        run.app->step(150);
        auto next = level->afterLevelWindow->nextBtn;
        level.reset();
        run.tap(*next);
        EXPECT_EQ(run.run("wait 30; expect screen RES_SCR"), "") << "Continue";
        ASSERT_TRUE(Cup::currentMatch() && Cup::currentMatch()->played()) << "the match is recorded";
        EXPECT_EQ(stats->cupStats()->data()->matchesPlayed, 1);
        EXPECT_TRUE(veske::Game::userData()->unsaved());

        platform::Storage::setWriteFault({});
        veske::Game::userData()->flushData();
        EXPECT_FALSE(veske::Game::userData()->unsaved());
        coinsAfter = stats->currency_Coin();
        cupAfter = Cup::currentMatchID() + "|" + std::to_string(Cup::cupState()) + "|" +
                   std::to_string(Cup::currentMatchIndex());
    }
    SavesRun again(data.path);
    ASSERT_EQ(again.run(kToTheMenu), "");
    EXPECT_EQ(veske::Game::statsAs<GameStats>()->currency_Coin(), coinsAfter);
    EXPECT_EQ(Cup::currentMatchID() + "|" + std::to_string(Cup::cupState()) + "|" +
                  std::to_string(Cup::currentMatchIndex()),
              cupAfter);
    EXPECT_EQ(Cup::currentPlayerID(), "CANADA");
}

} // namespace
