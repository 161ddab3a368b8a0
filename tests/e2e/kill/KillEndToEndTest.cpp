// The real game, headless, killed over and over on one save folder: a forked child plays the road with
// seeded random choices (the pick screen's groups, countries, characters, unlocks and upgrades, cup
// matches, surrender, paid restarts, the shop's install rows and rewarded videos) and kills itself with
// SIGKILL at a random frame or at a random change a save makes on the device (before a scratch file,
// a rename or a delete, so also between the journal and the stores of one commit). The next child first
// checks what that start loaded, then plays on.
//
// The saved state names most payments: the unlocked characters (their prices), the upgrade levels
// (theirs) and the install rewards (their paid marks); the coin balance must equal the starting wallet
// plus the coins earned minus the coins spent. A paid restart and the amount of an install reward
// leave no trace of their own, so the child tells the parent of each before it pays; whatever of the
// wallet the saved payments don't explain must then be the sum of the first few of those, in the order
// they were paid, because every save holds everything changed before it.
#include "e2e/support/GameRun.hpp"

#include "driver/GameSteps.hpp"
#include "driver/ScriptRunner.hpp"
#include "game/cupmatch/CupLevel.hpp"
#include "game/cupmatch/CupPanelLines.hpp"
#include "game/debug/GameStateReport.hpp"
#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/Match.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"
#include "game/level/AfterLevelWindow.hpp"
#include "game/mobile/monetization/RewardedVideoUtils.hpp"
#include "game/shop/RewardPayout.hpp"
#include "game/shop/ShopWindow.hpp"
#include "game/shop/buttons/RewardedInstallButton.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/services/ads/AdVideoOverlay.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/value/Value.hpp"
#include "veske/engine/Game.hpp"
#include "veske/events/ScreenNavID.hpp"
#include "veske/screen/ALevelScreen.hpp"
#include "veske/screen/ScreenManager.hpp"
#include "veske/userdata/AUserData.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using platform::Value;
using rinkmash::Cup;
using rinkmash::GameStats;

// The results screen's way on: Next starts the next match, slides from the group page to the bracket
// (a 1 s slide, during which Next is off) or ends a finished cup into the trophy room. The road looks
// at the screen again after each step, so a slide just takes one more turn.
const std::string RESULTS_TO_NEXT_MATCH = "tapname nextBtn; wait 70";

// Start-up through the preloader into the menu.
constexpr int START_FRAMES = 600;
// The moves of one child whose kill does not come; it is killed where they end.
constexpr int MOVES_PER_RUN = 300;
// The kill of a run: at a frame up to this many frames after the start, or at one of the first this
// many changes that saves make on the device.
constexpr int MAX_KILL_FRAME = 10000;
constexpr int MAX_KILL_WRITE = 30;
constexpr int MAX_KILL_COMMIT_WRITE = 8;
constexpr int DEFAULT_KILLS = 50;
// What the shop's install rows and the videos need on the desktop.
constexpr const char* CONFIG = R"({"ads": {"desktopVideo": true, "loadDelayMs": 500},
 "installedApps": {"supported": true, "packages": [], "installOnRequest": true}})";

// Payments the saved state does not name: coins spent, diamonds gained (negative: spent), install
// rewards marked paid.
struct Untraced {
    int coinsSpent = 0;
    int diamonds = 0;
    int paidMarks = 0;
    bool operator==(const Untraced&) const = default;
    Untraced operator+(const Untraced& o) const {
        return {coinsSpent + o.coinsSpent, diamonds + o.diamonds, paidMarks + o.paidMarks};
    }
    std::string text() const {
        return "coins spent " + std::to_string(coinsSpent) + ", diamonds " + std::to_string(diamonds) +
               ", paid marks " + std::to_string(paidMarks);
    }
};

// ---- the child -------------------------------------------------------------------------------

void sendLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
}

int goalsInCup(bool scored) {
    const std::string& team = Cup::currentTeamID();
    if (team.empty() || !Cup::currentGroup()) {
        return 0;
    }
    int goals = 0;
    auto add = [&](const std::shared_ptr<rinkmash::Match>& m) {
        if (m->played() && m->holds(team)) {
            goals += scored ? m->getTeamScore(team)
                            : m->getTeamScore(m->team1ID() == team ? m->team2ID() : m->team1ID());
        }
    };
    for (const auto& m : Cup::currentGroup()->matches()) {
        add(m);
    }
    for (const auto& m : Cup::matches()) {
        add(m);
    }
    return goals;
}

// What a start loaded, read from the live model at the menu.
Value loadedState(const e2e::GameRun& run, const std::vector<std::string>& reports) {
    auto stats = veske::Game::statsAs<GameStats>();
    Value out = Value::object();
    Value said = Value::array();
    for (const std::string& r : reports) {
        said.push(r);
    }
    for (const std::string& e : run.errors) {
        said.push("error report: " + e);
    }
    out.set("reports", said);
    if (!stats) {
        return out;
    }
    const auto& general = *stats->generalStats();
    const auto& cup = *stats->cupStats()->data();
    int unlockCoins = 0;
    int unlockDiamonds = 0;
    int upgradeCoins = 0;
    for (const std::string& id : rinkmash::PlayerPresets::list()) {
        auto p = rinkmash::PlayerPresets::getPlayer(id);
        if (!p->locked()) {
            (p->diamondPrice() > 0 ? unlockDiamonds : unlockCoins) +=
                p->diamondPrice() > 0 ? p->diamondPrice() : p->coinPrice();
        }
        auto setup = rinkmash::PlayerSetup::getPlayerSetupCached(id);
        const std::pair<int, int> stat[] = {{setup->strengthBasic(), setup->strengthBonus()},
                                            {setup->speedBasic(), setup->speedBonus()},
                                            {setup->jumpBasic(), setup->jumpBonus()}};
        for (const auto& [basic, bonus] : stat) {
            for (int level = 0; level < bonus; level += rinkmash::PlayerSetup::BONUS_STEP) {
                upgradeCoins += rinkmash::PlayerSetup::upgradePrice(basic, level);
            }
        }
    }
    int paidMarks = 0;
    for (const auto& offer : rinkmash::ShopWindow::INSTALL_OFFERS) {
        paidMarks += rinkmash::RewardPayout::unpaid(offer.saveID) ? 0 : 1;
    }
    out.set("coins", stats->currency_Coin());
    out.set("diamonds", stats->currency_Diamond());
    out.set("earned", general.currencyCoinEarned);
    out.set("spent", general.currencyCoinSpent);
    out.set("unlockCoins", unlockCoins);
    out.set("unlockDiamonds", unlockDiamonds);
    out.set("upgradeCoins", upgradeCoins);
    out.set("paidMarks", paidMarks);
    out.set("cupState", Cup::cupState());
    out.set("cupConsistent", Cup::cupState() == Cup::NONE_STATE || Cup::isConsistent());
    out.set("scored", cup.perCup_scoredGoals);
    out.set("scoredInRecord", goalsInCup(true));
    out.set("received", cup.perCup_receivedGoals);
    out.set("receivedInRecord", goalsInCup(false));
    out.set("matchesPlayed", cup.matchesPlayed);
    const std::string journal = veske::Game::userData()->journalID();
    out.set("journalFile", platform::Storage::fileNameFor(journal));
    out.set("journalLeft", fs::exists(platform::Storage::pathFor(journal)));
    return out;
}

// One player on the real road: looks at the screen, picks one of the things a person could do there,
// does it with the driver's steps, and tells the parent of every payment the saves can't show.
class RoadPlayer {
public:
    RoadPlayer(e2e::GameRun& run, unsigned seed, int reportFd)
        : _run(run), _rng(seed), _fd(reportFd), _runner(*run.app, _out, _out) {
        rinkmash::driver::registerGameSteps(_runner, *run.app, _out);
    }

    // One move; false when the game has quit.
    bool move() {
        const std::string screen = _run.active();
        if (screen == veske::ScreenNavID::SCREEN_MAIN_MENU) {
            steps("tapname playBtn; wait 10");
        } else if (screen == "P_P_SCR") {
            onPickScreen();
        } else if (screen == "RES_SCR") {
            steps(RESULTS_TO_NEXT_MATCH);
        } else if (screen == "scr_level") {
            onMatchScreen();
        } else {
            steps("wait 30");
        }
        return !_run.app->quitting();
    }

    // Plays until a cup match begins after another screen; false when none does in `moves` moves.
    bool reachNextMatch(int moves) {
        std::string last = _run.active();
        for (int i = 0; i < moves; ++i) {
            move();
            const std::string now = _run.active();
            if (now == "scr_level" && last != "scr_level") {
                return true;
            }
            last = now;
        }
        return false;
    }

private:
    bool visible(const std::string& name) const {
        auto* engine = _run.engine();
        return engine && engine->stage() && rinkmash::findTouchableByName(*engine->stage(), name) != nullptr;
    }
    template <class T> T* find(const std::string& name) const {
        auto* engine = _run.engine();
        if (!engine || !engine->stage()) {
            return nullptr;
        }
        return dynamic_cast<T*>(rinkmash::findTouchableByName(*engine->stage(), name));
    }
    int chance(int n) { return static_cast<int>(_rng() % static_cast<unsigned>(n)); }
    template <class T> const T& pickOne(const std::vector<T>& from) { return from[_rng() % from.size()]; }
    void steps(const std::string& script) {
        if (std::getenv("RINKMASH_KILL_DEBUG")) {
            std::fprintf(stderr, "[%s] %s\n", _run.active().c_str(), script.c_str());
        }
        // A button still sliding in takes no tap yet: give it time.
        if (_runner.run(script) != 0) {
            _run.app->step(10);
        }
    }

    // A payment the saves won't show, told before it is made; taken back when it was not made. A coin
    // fee counts as made when the coins went down (a goal in the same frames pays far less).
    void payUntraced(const Untraced& what, const std::string& script) {
        auto stats = veske::Game::statsAs<GameStats>();
        const int coins = stats->currency_Coin();
        const int diamonds = stats->currency_Diamond();
        sendLine(_fd, "PAY " + std::to_string(what.coinsSpent) + " " + std::to_string(what.diamonds) + " " +
                          std::to_string(what.paidMarks));
        steps(script);
        const bool made = what.coinsSpent > 0 ? stats->currency_Coin() < coins
                                              : stats->currency_Diamond() == diamonds + what.diamonds;
        if (!made) {
            sendLine(_fd, "UNPAID");
        }
    }

    // Any other window: answered with the first of its usual buttons that shows.
    void answerWindow(const std::string& window) {
        for (const char* button : {"yesBtn", "okBtn", "laterBtn", "closeBtn"}) {
            if (visible(button)) {
                steps(std::string("tapname ") + button + "; wait 30");
                return;
            }
        }
        steps("wait 30 # " + window);
    }

    void onPickScreen() {
        const Value window = _run.state().get("window");
        if (window.isString() && window.asString() == "ShopWindow") {
            onShop();
            return;
        }
        if (window.isString()) {
            answerWindow(window.asString());
            return;
        }
        if (visible("promptYes")) {
            steps(chance(4) == 0 ? "tapname promptNo; wait 10" : "tapname promptYes; wait 10");
            return;
        }
        std::vector<std::string> moves;
        // A cup that has ended goes on with a new one, chosen by a flag of the group page behind the
        // country page.
        const bool cupEnded = Cup::cupState() == Cup::ENDED_STATE;
        for (const std::string& id : rinkmash::PlayerPresets::list()) {
            if (cupEnded) {
                break;
            }
            if (visible(id)) {
                moves.push_back("tapname " + id + "; wait 60");
            }
        }
        for (const std::string& country : rinkmash::CountryPresets::list()) {
            if (visible("group_" + country)) {
                moves.push_back("tapname group_" + country + "; wait 150");
            }
        }
        for (const char* stat : {"strength", "speed", "jump"}) {
            if (!cupEnded && visible(stat)) {
                moves.push_back(std::string("tapname ") + stat + "; wait 5");
            }
        }
        if (!cupEnded && visible("next")) {
            // On to the cup about once in four moves.
            moves.insert(moves.end(), std::max<std::size_t>(1, moves.size() / 3), "tapname next; wait 120");
        }
        if (visible("back") && (cupEnded ? moves.empty() : chance(8) == 0)) {
            moves.push_back("tapname back; wait 150");
        }
        steps(moves.empty() ? "wait 30" : pickOne(moves));
    }

    void onMatchScreen() {
        const Value window = _run.state().get("window");
        const std::string open = window.isString() ? window.asString() : "";
        if (visible(platform::AdVideoOverlay::CLOSE_BUTTON_NAME)) {
            // Watched to the end (the countdown is five seconds) or closed early.
            const std::string close = "wait " + std::to_string(chance(400)) + "; tapname " +
                                      platform::AdVideoOverlay::CLOSE_BUTTON_NAME + "; wait 30";
            auto stats = veske::Game::statsAs<GameStats>();
            if (_videoDiamonds > 0 && stats) {
                payUntraced({0, _videoDiamonds, 0}, close);
            } else {
                steps(close);
            }
            _videoDiamonds = 0;
        } else if (open == "ControlsWindow") {
            steps("tapname okBtn; wait 10");
        } else if (open == "OptionsWindow") {
            steps(chance(2) == 0 ? "tapname sur_dial; wait 60" : "tapname closeBtn; wait 30");
        } else if (open == "SurrenderConfirmWindow") {
            steps(chance(3) == 0 ? "tapname noBtn; wait 30" : "tapname yesBtn; wait 100");
        } else if (open == "ShopWindow") {
            onShop();
        } else if (!open.empty()) {
            answerWindow(open);
        } else if (visible("yesBtn") && visible("noBtn")) {
            onRestartPrompt();
        } else if (visible("nextBtn")) {
            onAfterMatchPanel();
        } else {
            const int pick = chance(10);
            if (pick == 0 && visible("optionsBtn")) {
                steps("tapname optionsBtn; wait 60");
            } else if (pick == 1 && visible("cashDisplay")) {
                steps("tapname cashDisplay; wait 40");
            } else if (pick < 5) {
                // Run at the puck and shoot or jump: now and then the user scores too.
                const char* run = chance(2) == 0 ? "Left" : "Right";
                steps(std::string("keydown ") + run + "; wait " + std::to_string(10 + chance(60)) +
                      "; keyup " + run + (chance(2) == 0 ? "; key Space; wait 10" : "; key Up; wait 10"));
            } else {
                steps("wait " + std::to_string(30 + chance(1500)));
            }
        }
    }

    void onShop() {
        const int pick = chance(6);
        if (pick == 0) {
            steps("tapname closeBtn; wait 30");
            return;
        }
        if (pick == 1 && visible(rinkmash::ShopWindow::WATCH_AD_FOR_COINS)) {
            steps(std::string("tapname ") + rinkmash::ShopWindow::WATCH_AD_FOR_COINS + "; wait 90");
            return;
        }
        // The rows at the top of the list, which show without scrolling.
        const std::string row = pickOne(std::vector<std::string>{"OPWForDia", "rbtForDia", "cbfForDia"});
        auto* button = find<rinkmash::RewardedInstallButton>(row);
        auto stats = veske::Game::statsAs<GameStats>();
        if (button && stats && button->state() == rinkmash::RewardedInstallButton::State::Claim) {
            const int amount =
                rinkmash::RewardedInstallButton::rewardAmount(stats->cupStats()->data()->matchesPlayed);
            payUntraced({0, amount, 1}, "tapname " + row + "; wait 5");
        } else {
            steps("tapname " + row + "; wait 5");
        }
    }

    void onRestartPrompt() {
        auto stats = veske::Game::statsAs<GameStats>();
        if (chance(3) == 0 || !stats) {
            steps("tapname noBtn; wait 30");
            return;
        }
        const auto price =
            rinkmash::AfterLevelWindow::restartPrice(stats->currency_Diamond(), stats->currency_Coin());
        if (!price.affordable) {
            steps("tapname yesBtn; wait 30");
            return;
        }
        const Untraced fee = price.diamonds ? Untraced{0, -price.amount, 0} : Untraced{price.amount, 0, 0};
        payUntraced(fee, "tapname yesBtn; wait 60");
    }

    void onAfterMatchPanel() {
        const int pick = chance(9);
        if (pick == 0 && visible("replayBtn")) {
            steps("tapname replayBtn; wait 30");
        } else if (pick == 1 && visible("watchAdForCoinsBtn")) {
            steps("tapname watchAdForCoinsBtn; wait 90");
        } else if (pick == 2 && visible("cashDisplay")) {
            steps("tapname cashDisplay; wait 40");
        } else if (pick == 3 && visible("watchAdForBonusBtn")) {
            // The item offer pays an item or diamonds, once its video is watched to the end.
            const auto lines = panelLines();
            _videoDiamonds = lines && lines->videoBonusType == rinkmash::RewardedVideoUtils::DIAMONDS
                                 ? lines->videoBonusAmount
                                 : 0;
            steps("tapname watchAdForBonusBtn; wait 90");
        } else {
            steps("tapname nextBtn; wait 30");
        }
    }

    std::shared_ptr<rinkmash::CupPanelLines> panelLines() const {
        const auto& manager = veske::Game::screenManager();
        auto* screen = manager ? dynamic_cast<veske::ALevelScreen*>(manager->activeScreen().get()) : nullptr;
        auto* level = screen ? dynamic_cast<rinkmash::CupLevel*>(screen->currentLevel().get()) : nullptr;
        return level ? level->panelLines : nullptr;
    }

    e2e::GameRun& _run;
    std::mt19937 _rng;
    int _fd;
    // The diamonds of the item offer's video that plays, paid when it is closed after its countdown.
    int _videoDiamonds = 0;
    std::ostringstream _out;
    rinkmash::driver::ScriptRunner _runner;
};

// How a child's run ends.
struct KillPlan {
    int frame = 0; // kill at this frame of the run (0: not by frame)
    int write = 0; // kill at this change a save makes on the device (0: not in a save)
    // kill at this change a save makes after a commit's journal is written, so between the journal
    // and the last store of the commit or at the journal's deletion (0: not so)
    int commitWrite = 0;
};

enum ChildExit { PLAYED_OUT = 0, NO_MENU = 3, NO_NEXT_MATCH = 4 };

[[noreturn]] void playChild(const fs::path& data, unsigned seed, KillPlan plan, bool lastRun, int fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<std::string> reports;
    platform::Storage::setReporter(
        [&reports](const std::string& id, const std::string& m) { reports.push_back(id + ": " + m); });
    rinkmash::ModelReport::setSink(
        [&reports](const std::string& where, const std::string& m) { reports.push_back(where + ": " + m); });
    // The journal's two files, known once the game has opened its user data.
    fs::path journalScratch;
    fs::path journal;
    int writes = 0;
    int commitWrites = 0;
    bool inCommit = false;
    platform::Storage::setWriteFault([&](const fs::path& target) {
        if (std::getenv("RINKMASH_KILL_DEBUG")) {
            std::fprintf(stderr, "  write %d: %s\n", writes + 1, target.filename().c_str());
        }
        ++writes;
        if (journal.empty()) {
            if (const auto& userData = veske::Game::userData()) {
                journalScratch = platform::Storage::tempPathFor(userData->journalID());
                journal = platform::Storage::pathFor(userData->journalID());
            }
        }
        if (target == journalScratch) {
            inCommit = true;
        } else if (inCommit) {
            ++commitWrites;
        }
        if ((plan.write > 0 && writes == plan.write) ||
            (plan.commitWrite > 0 && commitWrites == plan.commitWrite)) {
            sendLine(fd, std::string("KILLED IN SAVE") + (inCommit ? " COMMIT" : ""));
            ::raise(SIGKILL);
        }
        if (target == journal) {
            inCommit = false;
        }
        return std::string();
    });
    e2e::GameRun::Options options = e2e::GameRun::Options::withData(data);
    options.seed = seed;
    e2e::GameRun run(options);
    auto frames = run.app->onFrame.add([&run, plan](double) {
        if (plan.frame > 0 && static_cast<int>(run.app->frameCount()) >= plan.frame) {
            ::raise(SIGKILL);
        }
    });
    if (!run.reachMenu(START_FRAMES)) {
        ::_exit(NO_MENU);
    }
    sendLine(fd, "LOADED " + loadedState(run, reports).dump());
    RoadPlayer player(run, seed, fd);
    if (lastRun) {
        ::_exit(player.reachNextMatch(MOVES_PER_RUN) ? PLAYED_OUT : NO_NEXT_MATCH);
    }
    for (int i = 0; i < MOVES_PER_RUN && player.move(); ++i) {
    }
    // A save kill that found no such save: killed where the moves ended instead.
    ::raise(SIGKILL);
    ::_exit(PLAYED_OUT);
}

// ---- the parent ------------------------------------------------------------------------------

int killsWanted() {
    const char* n = std::getenv("RINKMASH_KILLS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : DEFAULT_KILLS;
}

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the folder holds between two runs.
struct Folder {
    std::vector<std::string> unparsable; // store files that are not JSON objects
    std::vector<std::string> setAside;   // .corrupt- copies
    bool journal = false;
    bool scratch = false;

    static Folder look(const fs::path& data, const fs::path& journalFile) {
        // Before the first start names the journal, there is none to look for.
        Folder f;
        for (const auto& e : fs::directory_iterator(data)) {
            const std::string name = e.path().filename().string();
            if (name.find(".corrupt-") != std::string::npos) {
                f.setAside.push_back(name);
            } else if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
                f.scratch = true;
            } else if (e.path().extension() == ".json" && name != "config.json") {
                try {
                    if (!Value::parse(bytesOf(e.path())).isObject()) {
                        f.unparsable.push_back(name + " (not an object)");
                    }
                } catch (const std::exception& ex) {
                    f.unparsable.push_back(name + " (" + ex.what() + ")");
                }
            }
        }
        f.journal = !journalFile.empty() && fs::exists(journalFile);
        return f;
    }
};

struct Child {
    int status = 0;
    std::vector<std::string> lines;
};

Child runChild(const fs::path& data, unsigned seed, KillPlan plan, bool lastRun) {
    int ends[2];
    if (::pipe(ends) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        playChild(data, seed, plan, lastRun, ends[1]);
    }
    ::close(ends[1]);
    Child child;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    ::waitpid(pid, &child.status, 0);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        child.lines.push_back(line);
    }
    return child;
}

int number(const Value& v, const char* key) {
    return v.get(key).asInt(-1);
}

// Checks what a start loaded against what was paid before it; on success `paid` becomes what the
// saves now hold. `pending`: the untraced payments told since the last check, in order.
void checkLoaded(const Value& loaded, Untraced& paid, const std::vector<Untraced>& pending) {
    const Value reports = loaded.get("reports");
    for (std::size_t i = 0; i < reports.size(); ++i) {
        ADD_FAILURE() << "the start reported: " << reports.at(i).asString("");
    }
    EXPECT_FALSE(loaded.get("journalLeft").truthy()) << "the start left the commit journal";
    const int coins = number(loaded, "coins");
    const int earned = number(loaded, "earned");
    const int spent = number(loaded, "spent");
    EXPECT_EQ(coins, GameStats::DEF_COIN_AMOUNT + earned - spent)
        << "the wallet is not what was earned and spent";
    EXPECT_GE(coins, 0);
    EXPECT_GE(number(loaded, "diamonds"), 0);
    EXPECT_TRUE(loaded.get("cupConsistent").truthy()) << "the cup record is not consistent";
    EXPECT_EQ(number(loaded, "scored"), number(loaded, "scoredInRecord"))
        << "the cup's goal count and the cup record come from different saves";
    EXPECT_EQ(number(loaded, "received"), number(loaded, "receivedInRecord"))
        << "the cup's goals-against count and the cup record come from different saves";
    const Untraced now{spent - number(loaded, "unlockCoins") - number(loaded, "upgradeCoins"),
                       number(loaded, "diamonds") - GameStats::DEF_DIAMOND_AMOUNT +
                           number(loaded, "unlockDiamonds"),
                       number(loaded, "paidMarks")};
    Untraced sum = paid;
    bool explained = sum == now;
    std::string prefixes = sum.text();
    for (const Untraced& p : pending) {
        sum = sum + p;
        explained = explained || sum == now;
        prefixes += "; " + sum.text();
    }
    EXPECT_TRUE(explained) << "the saved payments (" << now.text()
                           << ") are none of the payments made in order: " << prefixes;
    paid = now;
}

TEST(KillEndToEnd, EveryStartAfterAKillLoadsOneConsistentSaveAndTheRoadGoesOn) {
    e2e::TempDir data{"rinkmash-e2e-kill"};
    std::ofstream(data.path / "config.json") << CONFIG;
    fs::path journalFile; // the commit journal's file, as the first start names it
    const int kills = killsWanted();
    std::mt19937 plans(20261227);
    Untraced paid;
    std::vector<Untraced> pending;
    int killed = 0, inSaves = 0, inCommits = 0, journalsLeft = 0, journalsCompleted = 0, scratchLeft = 0,
        playedOut = 0;
    int matchesPlayed = 0, unlocks = 0, restartsTold = 0, claimsTold = 0, videosTold = 0;
    bool journalBefore = false;
    for (int run = 0; run <= kills && !testing::Test::HasFailure(); ++run) {
        const bool lastRun = run == kills;
        KillPlan plan;
        if (!lastRun) {
            const unsigned kind = plans() % 4;
            if (kind == 0) {
                plan.write = 1 + static_cast<int>(plans() % MAX_KILL_WRITE);
            } else if (kind == 1) {
                plan.commitWrite = 1 + static_cast<int>(plans() % MAX_KILL_COMMIT_WRITE);
            } else {
                plan.frame = 1 + static_cast<int>(plans() % MAX_KILL_FRAME);
            }
        }
        SCOPED_TRACE("run " + std::to_string(run) + ": kill at frame " + std::to_string(plan.frame) +
                     ", save change " + std::to_string(plan.write) + ", commit change " +
                     std::to_string(plan.commitWrite));
        Child child = runChild(data.path, 1000u + static_cast<unsigned>(run), plan, lastRun);
        for (const std::string& line : child.lines) {
            if (line.rfind("LOADED ", 0) == 0) {
                const Value loaded = Value::parse(line.substr(7));
                if (std::getenv("RINKMASH_KILL_DEBUG")) {
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
                journalFile = data.path / loaded.get("journalFile").asString();
                checkLoaded(loaded, paid, pending);
                pending.clear();
                journalsCompleted += journalBefore ? 1 : 0;
                journalBefore = false;
                matchesPlayed = number(loaded, "matchesPlayed");
                unlocks = number(loaded, "unlockCoins") + number(loaded, "unlockDiamonds");
            } else if (line.rfind("PAY ", 0) == 0) {
                Untraced p;
                std::istringstream(line.substr(4)) >> p.coinsSpent >> p.diamonds >> p.paidMarks;
                pending.push_back(p);
                (p.paidMarks > 0 ? claimsTold : (p.diamonds > 0 ? videosTold : restartsTold)) += 1;
            } else if (line.rfind("KILLED IN SAVE", 0) == 0) {
                ++inSaves;
                inCommits += line.find("COMMIT") != std::string::npos ? 1 : 0;
            } else if (line == "UNPAID" && !pending.empty()) {
                pending.pop_back();
            }
        }
        if (lastRun) {
            ASSERT_TRUE(WIFEXITED(child.status)) << "the last run did not finish";
            EXPECT_NE(WEXITSTATUS(child.status), NO_NEXT_MATCH)
                << "after the kills the road did not reach a match";
            EXPECT_EQ(WEXITSTATUS(child.status), PLAYED_OUT);
            break;
        }
        if (WIFEXITED(child.status)) {
            ASSERT_EQ(WEXITSTATUS(child.status), PLAYED_OUT) << "the game did not reach its menu";
            ++playedOut;
        } else {
            ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL)
                << "the game stopped with signal " << WTERMSIG(child.status);
            ++killed;
        }
        const Folder folder = Folder::look(data.path, journalFile);
        for (const std::string& f : folder.unparsable) {
            ADD_FAILURE() << "a store does not parse: " << f;
        }
        for (const std::string& f : folder.setAside) {
            ADD_FAILURE() << "a store was set aside: " << f;
        }
        if (std::getenv("RINKMASH_KILL_DEBUG")) {
            std::fprintf(stderr, "run %d: journal left %d\n", run, folder.journal);
        }
        journalBefore = folder.journal;
        journalsLeft += folder.journal ? 1 : 0;
        scratchLeft += folder.scratch ? 1 : 0;
    }
    std::printf(
        "[kill test] kills %d: inside saves %d (%d of them inside a multi-store commit), at frames %d; "
        "runs not killed %d; kills that left a commit journal %d, a scratch file %d; journals completed "
        "at the next start %d; cup matches played %d, unlock prices held %d; begun: paid restarts %d, "
        "install claims %d, diamond videos %d\n",
        killed, inSaves, inCommits, killed - inSaves, playedOut, journalsLeft, scratchLeft, journalsCompleted,
        matchesPlayed, unlocks, restartsTold, claimsTold, videosTold);
    RecordProperty("kills", killed);
    RecordProperty("killsInsideSaves", inSaves);
    RecordProperty("killsInsideCommits", inCommits);
    RecordProperty("journalsCompleted", journalsCompleted);
    EXPECT_EQ(killed + playedOut, kills);
    EXPECT_GT(journalsCompleted, 0) << "no kill landed between the journal and the stores";
}

} // namespace
