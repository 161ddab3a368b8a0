// The pick screen's widgets on their own: the group and team pickers and the stat bars.
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Group.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/level/MatchFixture.hpp"
#include "game/main/Rinkmash.hpp"
#include "game/model/GameModel.hpp"
#include "game/screen/pick/GroupPicker.hpp"
#include "game/screen/pick/GroupSprite.hpp"
#include "game/screen/pick/StatBar.hpp"
#include "game/screen/pick/TeamPicker.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TouchEvent.hpp"
#include "platform/tween/Juggler.hpp"
#include "veske/assets/AAssets.hpp"
#include "veske/engine/Game.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace rinkmash;

namespace {

// The widgets are built straight on a started model and driven by hand, with no pick screen around
// them. Whatever a screen would do, such as turning the flags on after a slide, each test has to
// do itself.
class PickWidgets : public matchtest::MatchTest {
protected:
    // The base fixture comes first and the model before any widget, since the medals are counted
    // from the model's statistics.
    void SetUp() override {
        MatchTest::SetUp();
        model = testsupport::startInstalledModel(timers);
        Rinkmash::registerSkins();
        stage = platform::Stage::create(1280, 720);
    }
    // The engine's globals let go of the model's objects before the stage and the model are
    // dropped, and the base fixture closes last, the reverse of SetUp.
    void TearDown() override {
        veske::Game::reset();
        stage.reset();
        model.reset();
        MatchTest::TearDown();
    }
    // Touches the centre of the object's bounds in stage coordinates, so the touch finds its
    // target through the stage as a finger would. The object must already be on the stage.
    void tap(const platform::DisplayObject& object) {
        const auto r = object.getBounds(stage.get());
        stage->touch(0, platform::TouchInput::Phase::Down, r.x + r.width / 2, r.y + r.height / 2);
        stage->touch(0, platform::TouchInput::Phase::Up, r.x + r.width / 2, r.y + r.height / 2);
    }
    // Keeps the order of the buttons, so entry i belongs to team i of the shown group.
    std::vector<bool> picked(const TeamPicker& picker) const {
        std::vector<bool> out;
        for (const auto& b : picker.buttons()) {
            out.push_back(b->state());
        }
        return out;
    }

    // Members are destroyed in reverse order, so the model goes before the timer queue it was
    // started with, and the store root goes last.
    testsupport::TempStoreRoot root;
    platform::TimerQueue timers;
    std::unique_ptr<GameModel> model;
    std::shared_ptr<platform::Stage> stage;
    // Nothing advances this clock but the tests, so a slide stands still between two calls of
    // advanceTime.
    platform::Juggler juggler;
};

TEST_F(PickWidgets, AFlagShowsOneMedalPerCupWonUpToTen) {
    const auto group = GroupPresets::getGroup("A");
    const auto& teams = group->teams();
    // A reference to the live counters, so the writes below reach the statistics the sprite reads.
    auto& won = model->stats->cupStats()->data()->cupWonForCountry;
    won[static_cast<std::size_t>(CountryPresets::indexOf(teams[1]))] = 3;
    // 12 is over the limit, so the flag has to stop at MEDALS_PER_COUNTRY.
    won[static_cast<std::size_t>(CountryPresets::indexOf(teams[2]))] = 12;
    GroupSprite sprite("A");
    EXPECT_EQ(sprite.visibleMedals(0), 0);
    EXPECT_EQ(sprite.visibleMedals(1), 3);
    EXPECT_EQ(sprite.visibleMedals(2), GroupSprite::MEDALS_PER_COUNTRY);

    // A cup won later shows once the medals are brought up to date (as the slide in does).
    won[static_cast<std::size_t>(CountryPresets::indexOf(teams[0]))] = 1;
    // The sprite holds the medals it counted when it was built; the new cup is in the statistics
    // but not on the flag.
    EXPECT_EQ(sprite.visibleMedals(0), 0);
    sprite.resetMedals();
    EXPECT_EQ(sprite.visibleMedals(0), 1);
    EXPECT_EQ(sprite.visibleMedals(1), 3);
}

TEST_F(PickWidgets, ShowGroupMarksTheSelectedFlagOnly) {
    TeamPicker picker([](const std::string&, const platform::Value&) {}, "A", &juggler);
    // The picker was built for group A, so both the team IDs and the selection have to change.
    // Index 3 is the fourth flag.
    picker.showGroup("B", 3);
    const auto& teams = GroupPresets::getGroup("B")->teams();
    ASSERT_EQ(picker.buttons().size(), teams.size());
    for (std::size_t i = 0; i < teams.size(); ++i) {
        EXPECT_EQ(picker.buttons()[i]->buttonID(), teams[i]);
        EXPECT_DOUBLE_EQ(picker.buttons()[i]->scaleX(), TeamPicker::FLAG_SCALE);
    }
    EXPECT_EQ(picked(picker), (std::vector<bool>{false, false, false, true, false, false, false, false}));
}

TEST_F(PickWidgets, ADisabledTeamPickerIgnoresATouch) {
    std::vector<std::string> picks;
    // Shared, because the stage takes it as a child and a tap only gets to the flags through the
    // stage.
    auto picker = std::make_shared<TeamPicker>(
        [&](const std::string& team, const platform::Value&) { picks.push_back(team); }, "A", &juggler);
    stage->addChild(picker);
    const auto& teams = GroupPresets::getGroup("A")->teams();
    picker->setBtnsEnabled(false);
    tap(*picker->buttons()[2]);
    EXPECT_TRUE(picks.empty());
    // The first flag is selected from the start, and the refused tap must not move that selection.
    EXPECT_EQ(picked(*picker), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_DOUBLE_EQ(picker->buttons()[2]->alpha(), 1) << "a disabled flag keeps its full opacity";

    picker->setBtnsEnabled(true);
    tap(*picker->buttons()[2]);
    EXPECT_EQ(picks, std::vector<std::string>{teams[2]});
    EXPECT_EQ(picked(*picker), (std::vector<bool>{false, false, true, false, false, false, false, false}));
}

// With a phase of 0.3 s over eight flags each flag starts 0.0375 s after the one above it and moves
// for duration - phase; the slide in ends with the bottom flag, the slide out with the top one.
TEST_F(PickWidgets, TheFlagsSlideOneAfterAnotherAndTheSignalsWaitForTheLast) {
    TeamPicker picker([](const std::string&, const platform::Value&) {}, "A", &juggler);
    const auto& buttons = picker.buttons();
    // The resting heights are read before animateIn shifts the flags; every later position is
    // measured against them.
    std::vector<double> rest;
    for (const auto& b : buttons) {
        rest.push_back(b->y());
    }
    constexpr double duration = 0.7;
    constexpr double phase = 0.3;
    const double stagger = phase / static_cast<double>(buttons.size());
    ASSERT_DOUBLE_EQ(stagger, 0.0375);
    int inDone = 0;
    int outDone = 0;
    auto inConnection = picker.onAnimateInComplete_Sig.add([&] { ++inDone; });
    auto outConnection = picker.onAnimateOutComplete_Sig.add([&] { ++outDone; });

    picker.animateIn(duration, 0, phase);
    EXPECT_FALSE(picker.btnsEnabled());
    // Just after flag k's start, flag k has left its start and flag k + 1 has not.
    double t = 0;
    for (std::size_t k = 0; k + 1 < buttons.size(); ++k) {
        // Half a step past the start of flag k. For k = 2 that is 0.075 + 0.01875 = 0.09375 s,
        // while flag 3 starts only at 0.1125 s.
        const double target = stagger * static_cast<double>(k) + stagger / 2;
        // advanceTime takes a difference, so t keeps the time already spent.
        juggler.advanceTime(target - t);
        t = target;
        EXPECT_GT(buttons[k]->y(), rest[k] - 150) << "flag " << k << " moves";
        EXPECT_DOUBLE_EQ(buttons[k + 1]->y(), rest[k + 1] - 150) << "flag " << k + 1 << " waits";
    }
    // The bottom flag starts at 7 * 0.0375 = 0.2625 s and moves for 0.4 s, so it ends at 0.6625 s,
    // a little before the full duration of 0.7 s.
    const double lastEnd = stagger * static_cast<double>(buttons.size() - 1) + (duration - phase);
    // Stops 1 ms short of the end; the 2 ms step after it crosses the end, which pins the signal
    // to the last flag's arrival.
    juggler.advanceTime(lastEnd - 0.001 - t);
    EXPECT_EQ(inDone, 0);
    EXPECT_DOUBLE_EQ(buttons[0]->y(), rest[0]) << "the top flag arrived first";
    juggler.advanceTime(0.002);
    EXPECT_EQ(inDone, 1);
    EXPECT_DOUBLE_EQ(buttons.back()->y(), rest.back());
    EXPECT_FALSE(picker.btnsEnabled()) << "the flags stay off until the screen turns them on";

    picker.animateOut(duration, 0, phase);
    // At 0.401 s the bottom flag, which started at 0, is done, while the top one has been moving
    // only since 0.2625 s.
    juggler.advanceTime(duration - phase + 0.001);
    EXPECT_EQ(outDone, 0) << "the bottom flag left first; the top one is still on its way";
    EXPECT_DOUBLE_EQ(buttons.back()->y(), rest.back() - 150);
    // Brings the total to 0.6635 s, just past the top flag's end at 0.6625 s.
    juggler.advanceTime(stagger * static_cast<double>(buttons.size() - 1));
    EXPECT_EQ(outDone, 1);
    EXPECT_FALSE(picker.visible());
}

// The bar's three parts: the basic value in its share of the length, the upgrade section of one
// length split into bought and missing, each part starting where the one before it ends.
TEST_F(PickWidgets, StatBarLengths) {
    const double ratio = 0.8;
    StatBar bar(ratio);
    const double basicFull = veske::AAssets::getTexture(StatBar::BASIC)->width();
    const double boughtFull = veske::AAssets::getTexture(StatBar::BOUGHT)->width();
    const double missingFull = veske::AAssets::getTexture(StatBar::MISSING)->width();
    struct Case {
        int main;
        // One bar takes all the pairs in turn, so a width left over from the pair before would
        // show.
        int upgraded;
    } cases[] = {{0, 0}, {100, 100}, {75, 0}, {75, 30}, {50, 100}, {0, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.main) + "/" + std::to_string(c.upgraded));
        bar.setDisplay(c.main, c.upgraded);
        // For 75/30 the basic part is 0.8 * 0.75 = 0.6 of its texture, the bought part 0.2 * 0.3 =
        // 0.06 and the missing part 0.2 * 0.7 = 0.14, each measured on its own texture's width.
        EXPECT_NEAR(bar.basicWidth(), ratio * c.main / 100 * basicFull, 1e-9);
        EXPECT_NEAR(bar.boughtWidth(), (1 - ratio) * c.upgraded / 100 * boughtFull, 1e-9);
        EXPECT_NEAR(bar.missingWidth(), (1 - ratio) * (100 - c.upgraded) / 100 * missingFull, 1e-9);
        EXPECT_NEAR(bar.missingX(), bar.boughtX() + bar.boughtWidth(), 1e-9);
    }
    bar.setDisplay(0, 0);
    EXPECT_EQ(bar.basicWidth(), 0) << "no basic part";
    EXPECT_NEAR(bar.missingWidth(), (1 - ratio) * missingFull, 1e-9) << "the whole section missing";
    bar.setDisplay(100, 100);
    EXPECT_EQ(bar.missingWidth(), 0) << "a full bar has no missing part";
    // The bought part begins where the basic part ends, so this difference is the bar's left end.
    // It must be the same for a basic part of 100 and of 30.
    const double left = bar.boughtX() - bar.basicWidth();
    bar.setDisplay(30, 50);
    EXPECT_NEAR(bar.boughtX() - bar.basicWidth(), left, 1e-9) << "the basic part keeps its left end";
}

} // namespace
