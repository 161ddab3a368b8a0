/*
 * Runs the rating prompt from its openers through every answer and checks the payment, the
 * tracking and what the next start remembers. The fixture installs a scripted store prompt,
 * collects tracker events and sets a number of cup matches that satisfies the openers.
 * openAfterWin() opens the prompt, answer() takes one way out of it, and restart() rebuilds the
 * model from storage. The tables repeat this path over several starts, or break one opening
 * condition at a time.
 */
#include "game/window/WindowFixture.hpp"

#include "game/ModelTestSupport.hpp"
#include "game/level/LevelSettings.hpp"
#include "game/mobile/RateBoxUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "game/window/RateboxWindow.hpp"
#include "platform/error/Error.hpp"
#include "platform/services/rate/RateScriptedPrompt.hpp"
#include "platform/storage/Storage.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rinkmash;
using rinkmash::LevelSettings;

namespace {

// Fails in the middle of the opener's check; the code 7 and the text come back in the tracked
// failure.
class ThrowingPrompt : public platform::RateScriptedPrompt {
public:
    bool ratingConditionsMet() const override { throw platform::Error("no record", 7); }
};

class RateboxTest : public windowtest::WindowTest {
protected:
    // The base class goes first, because setCupMatchesPlayed() needs the model's statistics.
    void SetUp() override {
        WindowTest::SetUp();
        RateBoxUtils::setExtension(prompt);
        // A fixed draw makes whatever the tracker decides by chance come out the same on every
        // run.
        Tracker::setRandom([] { return 0.0; });
        Tracker::setSink([this](const Tracker::Event& e) { events.push_back(e); });
        setCupMatchesPlayed(RateboxWindow::MIN_CUP_MATCHES + 1);
    }
    // The sink captures this fixture, so the tracker is reset before the fixture is gone.
    void TearDown() override {
        Tracker::reset();
        RateBoxUtils::reset();
        WindowTest::TearDown();
    }
    std::shared_ptr<GameStats> stats() const { return veske::Game::statsAs<GameStats>(); }
    std::shared_ptr<UserData> user() const {
        return std::dynamic_pointer_cast<UserData>(veske::Game::userData());
    }
    void setCupMatchesPlayed(int n) { stats()->cupStats()->data()->matchesPlayed = n; }
    // A new start of the game on what the last one saved.
    void restart() {
        // Carried over by hand, since the fixture writes this number straight into the data
        // without saving it.
        const int played = stats()->cupStats()->data()->matchesPlayed;
        // The shared references are dropped together with the model, so what the next start knows
        // has to come from storage. Otherwise a test of saved coins could pass on the old objects.
        veske::Game::setStats<GameStats>(nullptr);
        veske::Game::setUserData(nullptr);
        veske::Game::setAchievementsManager(nullptr);
        model.reset();
        platform::Storage::resetRunRegistry();
        model = testsupport::startInstalledModel(timers);
        setCupMatchesPlayed(played);
    }
    std::shared_ptr<RateboxWindow> openedPrompt() const {
        return std::dynamic_pointer_cast<RateboxWindow>(owner->openedExtWindow());
    }
    // The after-match opener for a won cup match, the prompt's opening animation let run.
    std::shared_ptr<RateboxWindow> openAfterWin() {
        // The user is the right-hand player, so 2:3 is a win. The result is null when the opener
        // refuses.
        if (!RateboxWindow::openAfterMatch(*owner, 2, 3)) {
            return nullptr;
        }
        step(60);
        return openedPrompt();
    }
    int count(const std::string& category, const std::string& action) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const Tracker::Event& e) {
            return e.category == category && e.action == action;
        }));
    }
    // Counts the owner's events. The owner outlives restart(), so the number adds up over several
    // starts.
    int rateBRs() const {
        return static_cast<int>(
            std::count(owner->events.begin(), owner->events.end(), RateboxWindow::RATEBOX_RATE));
    }

    // The fixture keeps its own pointer, so a test can change the answers after the prompt has
    // been installed.
    std::shared_ptr<platform::RateScriptedPrompt> prompt = std::make_shared<platform::RateScriptedPrompt>();
    std::vector<Tracker::Event> events;
};

enum class Answer { Rate, Later, Close, Back };

// Takes one way out of the open prompt. The tap comes in as a callable because this is not a
// member of the fixture. The back key goes straight to the window, where false means that it was
// consumed.
void answer(windowtest::WindowTest& test, RateboxWindow& w, Answer a,
            const std::function<void(const platform::DisplayObject&)>& tap) {
    switch (a) {
    case Answer::Rate:
        tap(*w.rateButton());
        break;
    case Answer::Later:
        tap(*w.laterButton());
        break;
    case Answer::Close:
        tap(*w.closeButton());
        break;
    case Answer::Back: {
        platform::KeyInput back;
        back.keyCode = platform::KeyCode::BACK;
        EXPECT_FALSE(w.onMobileKeyPropagate(back)) << "the back key is consumed";
        break;
    }
    }
    (void)test;
}

// Follows one Rate answer to each of its effects: one payment, one tracked event, one message to
// the owner and one store page. The rated flag is set as well, which keeps later openers from
// asking again.
TEST_F(RateboxTest, RatePaysOnceTellsTheOwnerOpensTheStoreAndRecordsNoLater) {
    auto w = openAfterWin();
    ASSERT_TRUE(w);
    const int before = stats()->currency_Coin();
    tap(*w->rateButton());
    step(60);
    EXPECT_EQ(stats()->currency_Coin(), before + RateboxWindow::REWARD);
    EXPECT_EQ(count(RateboxWindow::ANALYTICS_CATEGORY, "rate"), 1);
    EXPECT_EQ(rateBRs(), 1);
    EXPECT_EQ(prompt->ratePagesOpened, 1);
    EXPECT_EQ(prompt->laterAnswers, 0) << "a user who rated is not asked again later";
    EXPECT_TRUE(user()->getRateBoxState());
    EXPECT_FALSE(owner->openedExtWindow()) << "the prompt closed";
}

// The store page fails to open here, and the restart shows that the reward had been saved and not
// merely added in memory.
TEST_F(RateboxTest, CoinsStayPaidWhenTheStorePageDoesNotOpen) {
    prompt->pageOpens = false;
    auto w = openAfterWin();
    ASSERT_TRUE(w);
    const int before = stats()->currency_Coin();
    tap(*w->rateButton());
    step(60);
    restart();
    EXPECT_EQ(stats()->currency_Coin(), before + RateboxWindow::REWARD);
}

TEST_F(RateboxTest, EveryOtherWayOutRecordsOneLaterAndOnlyLaterIsTracked) {
    for (Answer a : {Answer::Later, Answer::Close, Answer::Back}) {
        SCOPED_TRACE(static_cast<int>(a));
        events.clear();
        // The prompt's own counter runs on over the three rounds, so each round is compared with
        // its value before the answer. The tracked events are cleared instead.
        const int laters = prompt->laterAnswers;
        auto w = openAfterWin();
        ASSERT_TRUE(w);
        answer(*this, *w, a, [this](const platform::DisplayObject& o) { tap(o); });
        step(60);
        EXPECT_FALSE(owner->openedExtWindow());
        EXPECT_EQ(prompt->laterAnswers, laters + 1);
        EXPECT_EQ(count(RateboxWindow::ANALYTICS_CATEGORY, "later"), a == Answer::Later ? 1 : 0);
        // Closing and the back key send no event of any category, not just no "later".
        EXPECT_TRUE(events.empty() || a == Answer::Later);
        EXPECT_FALSE(user()->getRateBoxState());
    }
    // With no window open, a tap beside it must not count as a rating.
    tapOutside();
    EXPECT_EQ(rateBRs(), 0);
}

// What the prompt pays over several starts of the game, each start one won match and one answer.
struct PaymentCase {
    const char* name;
    std::vector<Answer> answers;
    int prompts; // how many of the starts showed the prompt
    int paid;
};
class RateboxPayments : public RateboxTest, public ::testing::WithParamInterface<PaymentCase> {};

// In the first row the prompt shows once, and the rating keeps it away in the next two starts, so
// 2000 is paid once. In the second row two refusals let it return, the third start pays, and the
// fourth shows nothing.
TEST_P(RateboxPayments, AcrossRestarts) {
    const auto& c = GetParam();
    const int start = stats()->currency_Coin();
    int shown = 0;
    for (Answer a : c.answers) {
        if (auto w = openAfterWin()) {
            ++shown;
            answer(*this, *w, a, [this](const platform::DisplayObject& o) { tap(o); });
            step(60);
        }
        restart();
    }
    EXPECT_EQ(shown, c.prompts);
    EXPECT_EQ(stats()->currency_Coin() - start, c.paid);
    // The paid sum divided by the reward gives the number of ratings: 2000 gives 1, and 0 gives 0.
    EXPECT_EQ(rateBRs(), c.paid / RateboxWindow::REWARD);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RateboxPayments,
    ::testing::Values(
        PaymentCase{"rate_then_never_again", {Answer::Rate, Answer::Rate, Answer::Rate}, 1, 2000},
        PaymentCase{
            "later_twice_then_rate", {Answer::Later, Answer::Close, Answer::Rate, Answer::Rate}, 3, 2000},
        PaymentCase{"never_rated", {Answer::Later, Answer::Back, Answer::Close}, 3, 0}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The after-match opener's conditions, each case one that fails (or none).
struct OpenerCase {
    // The first row fulfils all conditions and opens the prompt; each other row breaks exactly one
    // of them.
    const char* name;
    bool supported;
    bool rated;
    int left, right;
    int cupMatchesPlayed;
    bool conditionsMet;
    bool opens;
};
class RateboxAfterMatch : public RateboxTest, public ::testing::WithParamInterface<OpenerCase> {};

TEST_P(RateboxAfterMatch, OpensOnlyWhenEveryConditionHolds) {
    const auto& c = GetParam();
    prompt->supported = c.supported;
    prompt->conditionsMet = c.conditionsMet;
    user()->setRateBoxState(c.rated);
    setCupMatchesPlayed(c.cupMatchesPlayed);
    EXPECT_EQ(RateboxWindow::openAfterMatch(*owner, c.left, c.right), c.opens);
    // The window is checked as well as the return value, so the opener cannot report one thing and
    // do another.
    EXPECT_EQ(static_cast<bool>(openedPrompt()), c.opens);
}

// The smallest number that opens the prompt. MIN_CUP_MATCHES itself is not enough, as the
// "sixth_cup_match" row shows.
constexpr int ENOUGH = RateboxWindow::MIN_CUP_MATCHES + 1;
INSTANTIATE_TEST_SUITE_P(
    Table, RateboxAfterMatch,
    ::testing::Values(OpenerCase{"seventh_cup_match_won", true, false, 2, 3, ENOUGH, true, true},
                      OpenerCase{"sixth_cup_match", true, false, 2, 3, ENOUGH - 1, true, false},
                      OpenerCase{"drawn", true, false, 2, 2, ENOUGH, true, false},
                      OpenerCase{"lost", true, false, 3, 2, ENOUGH, true, false},
                      OpenerCase{"already_rated", true, true, 2, 3, ENOUGH, true, false},
                      OpenerCase{"conditions_not_met", true, false, 2, 3, ENOUGH, false, false},
                      OpenerCase{"unsupported", false, false, 2, 3, ENOUGH, true, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

// The match level asks once its after-match panel is in: over the panel for a won match only.
TEST_F(RateboxTest, AWonMatchOpensThePromptOverTheAfterMatchPanel) {
    // Plays one won and one lost match. The panel has to slide in both times, so for the loss the
    // missing prompt is not simply a matter of asking too early.
    for (bool userScores : {true, false}) {
        SCOPED_TRACE(userScores);
        start(LevelSettings::getLevelSettings(0, 0, 0));
        toPlay();
        // A goal in the left goal counts for the right-hand player.
        (userScores ? level->branka1 : level->branka2)->sensor()->onSensorTouched_Sig().dispatch();
        seconds(60);
        ASSERT_TRUE(level->matchEnded());
        seconds(1.5);
        ASSERT_TRUE(level->afterLevelWindow->slidIn());
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<RateboxWindow>(level->openedExtWindow())),
                  userScores);
        // The engine lets go of the level before the test does, so the next round starts with a
        // fresh one.
        engine->setState(nullptr);
        engine->update(0);
        level.reset();
    }
}

// The number is the place in the cup: second gets no prompt, first does. After the window is
// closed by force, the rated flag alone is enough to stop it for a winner.
TEST_F(RateboxTest, TheEndOfACupOpensItOnlyForTheWinner) {
    EXPECT_FALSE(RateboxWindow::openAfterCup(*owner, 2));
    EXPECT_TRUE(RateboxWindow::openAfterCup(*owner, 1));
    owner->forceCloseExternalWindow();
    user()->setRateBoxState(true);
    EXPECT_FALSE(RateboxWindow::openAfterCup(*owner, 1));
}

// 0:1 is a win, so the score does not stop the check before it throws. The error ends in a false
// result and one tracked event whose action joins the code and the text.
TEST_F(RateboxTest, AnErrorInTheCheckIsReportedAndTheGameGoesOn) {
    RateBoxUtils::setExtension(std::make_shared<ThrowingPrompt>());
    EXPECT_FALSE(RateboxWindow::openAfterMatch(*owner, 0, 1));
    EXPECT_EQ(count(RateboxWindow::FAIL_CATEGORY, "some error: 7 no record"), 1);
    EXPECT_FALSE(owner->openedExtWindow());
}

// Without an extension both openers refuse, though the score and the place would satisfy them.
TEST_F(RateboxTest, WithoutAnExtensionNothingOpens) {
    RateBoxUtils::reset();
    EXPECT_FALSE(RateboxWindow::openAfterMatch(*owner, 0, 1));
    EXPECT_FALSE(RateboxWindow::openAfterCup(*owner, 1));
}

} // namespace
