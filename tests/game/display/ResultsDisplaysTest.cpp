// The results displays over a real cup: the group table (its order with ties, the highlight, the
// bonus badge, the series it plays), the knock-out boxes and their links, and the place medal.

#include "game/display/results/GroupStage.hpp"
#include "game/display/results/KOStage.hpp"
#include "game/display/results/MatchResultLine.hpp"
#include "game/display/results/PlaceDisplay.hpp"

#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/game/SimRandom.hpp"
#include "platform/app/App.hpp"
#include "veske/WorldTestSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace rinkmash;
using testsupport::startCupWith;

namespace {

// Handed to the pages as the width to lay themselves out in; the headless app below is just 320 by
// 200.
constexpr double STAGE_W = 1280;

// The app and the atlases are static and made once for the whole suite, while the cup is set up
// anew for each test.
class ResultsDisplaysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::AppOptions options;
        options.headless = true;
        options.width = 320;
        options.height = 200;
        app = std::make_unique<platform::App>(options);
        // The package's real atlases, in place of any smaller test package loaded before.
        veske::AAssets::resetInstance();
        assets = std::make_unique<worldtest::PackageAssets>();
        // Registers the panel skin under the name BonusCashLine uses. The 2 by 2 rectangle at (19,
        // 19) is the part that stretches; the borders around it keep their size.
        veske::AAssets::createScale9Image(veske::AAssets::getTexture("scale9_3"), BonusCashLine::PANEL_SKIN,
                                          platform::Rectangle{19, 19, 2, 2});
    }
    // The assets go first, as they were loaded while the app existed.
    static void TearDownTestSuite() {
        assets.reset();
        app.reset();
    }
    // A fixed seed makes the simulated matches repeat, and initCup removes what the test before
    // left in the static cup. A failed ASSERT in SetUp keeps the test body from running without
    // its pictures.
    void SetUp() override {
        ASSERT_TRUE(assets->loaded()) << "run `ninja assets` first";
        baseutils::Utils::fastrandomseed = 20261226;
        Cup::initCup();
    }
    void TearDown() override { SimRandom::setSource(nullptr); }

    static platform::TexturePtr tex(const std::string& name) { return veske::AAssets::getTexture(name); }
    static platform::TexturePtr flagOf(const std::string& countryID) {
        return tex(CountryPresets::getCountry(countryID)->flagTextureName());
    }

    static inline std::unique_ptr<platform::App> app;
    static inline std::unique_ptr<worldtest::PackageAssets> assets;
};

// Scores every match of the group so that its list indexes 1, 2 and 3 end level on points and goals
// (each beats the next in a ring), everybody else losing to them and drawing among themselves.
void scoreRingOfThree(Group& group) {
    // In a group of eight, each ring team ends with 2:1, 1:2 and five times 3:0, so 18 : 3 goals.
    // Each of the other five ends with four times 1:1 and three times 0:3, so 4 : 13. The table
    // thus has two blocks of equal teams, and the order inside a block comes from the tie rule
    // alone.
    for (const auto& m : group.matches()) {
        const int a = group.indexOf(m->team1ID());
        const int b = group.indexOf(m->team2ID());
        const bool ringA = a >= 1 && a <= 3;
        const bool ringB = b >= 1 && b <= 3;
        if (ringA && ringB) {
            // 1 beats 2, 2 beats 3, 3 beats 1, each 2:1.
            const bool aWins = (a == 1 && b == 2) || (a == 2 && b == 3) || (a == 3 && b == 1);
            // Either ring team may be listed as team1, so the score is turned to fit. For team1 at
            // index 1 and team2 at index 3, aWins is false and 1:2 gives the win to index 3.
            aWins ? m->setScores(2, 1) : m->setScores(1, 2);
        } else if (ringA) {
            m->setScores(3, 0);
        } else if (ringB) {
            m->setScores(0, 3);
        } else {
            m->setScores(1, 1);
        }
    }
}

TEST_F(ResultsDisplaysTest, BeforeAnyMatchTheTableIsAllZerosInListOrderWithTheUserLitAndNothingPlayed) {
    startCupWith("CANADA");
    GroupStage page(STAGE_W);
    page.showGroup(Cup::currentGroupID());
    auto group = Cup::currentGroup();
    EXPECT_EQ(page.groupIcon()->texture(), tex(Cup::currentGroupID()));
    // Counted after the page was filled: showing the group before the user's first match must not
    // simulate any of its matches.
    EXPECT_EQ(
        std::count_if(group->matches().begin(), group->matches().end(), [](auto& m) { return m->played(); }),
        0);
    ASSERT_EQ(page.groupResults().size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& line = *page.groupResults()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line.teamID(), group->teams()[i]) << "level rows keep the group's list order";
        EXPECT_EQ(line.index(), static_cast<int>(i) + 1);
        EXPECT_EQ(line.scored(), 0);
        EXPECT_EQ(line.received(), 0);
        EXPECT_EQ(line.points(), 0);
        EXPECT_EQ(line.flag()->texture(), flagOf(line.teamID()));
        const bool user = line.teamID() == Cup::currentTeamID();
        EXPECT_EQ(line.backgroundName(),
                  user ? GroupResultLine::USER_BACKGROUND : GroupResultLine::BACKGROUND);
        EXPECT_EQ(line.background()->texture(), tex(line.backgroundName()));
    }
    // Nothing has been played, so there is no reward to show, however high the list order puts the
    // user.
    EXPECT_TRUE(page.bonusGraphics().empty());
}

TEST_F(ResultsDisplaysTest, AFreshPageShowsEmptyLinesOfThePlaceholderCountry) {
    GroupStage page(STAGE_W);
    for (const auto& line : page.groupResults()) {
        EXPECT_EQ(line->flag()->texture(), tex(CountryPresets::defaultFlagTextureName));
        // -1 means "no value yet" and is kept apart from a real 0, which a filled table shows
        // before the first match.
        EXPECT_EQ(line->scored(), -1);
        EXPECT_EQ(line->backgroundName(), GroupResultLine::BACKGROUND);
        // Dashes where the numbers go.
        EXPECT_EQ(line->pointsDigits()->cellValues()[0], -1);
    }
    EXPECT_FALSE(page.touchable());
}

TEST_F(ResultsDisplaysTest, FillingAfterTheUsersMatchPlaysTheRestOfItsSeriesOnce) {
    startCupWith("CANADA");
    GroupStage page(STAGE_W);
    Cup::recordUserMatch(2, 1);
    auto group = Cup::currentGroup();
    // Gives each played match with its score, so comparing two lists catches a changed result as
    // well as an additional match.
    auto played = [&] {
        std::vector<std::string> ids;
        for (const auto& m : group->matches()) {
            if (m->played()) {
                ids.push_back(m->matchID() + "=" + std::to_string(m->team1Score) + ":" +
                              std::to_string(m->team2Score));
            }
        }
        return ids;
    };
    // Recording the user's match leaves the rest of the series open; it is showGroup that plays
    // it. Eight teams make four matches in a series.
    ASSERT_EQ(played().size(), 1u);
    page.showGroup(Cup::currentGroupID());
    const auto first = played();
    ASSERT_EQ(first.size(), 4u) << "the user's match and the three others of its series";
    page.showGroup(Cup::currentGroupID());
    EXPECT_EQ(played(), first) << "a result once given stays";
}

TEST_F(ResultsDisplaysTest, TiedCountriesStandInTheOrderQualificationUsesAndTheUserKeepsTheHighlight) {
    // The user's country at list index 2: level with 1 and 3 on points and goal difference.
    auto group = GroupPresets::getGroup("A");
    const std::string userTeam = group->teams()[2];
    // A cup is started with a player, not a country, so the country's first player stands in for
    // it. The check that follows confirms that this leads to the wanted team.
    startCupWith(CountryPresets::getCountry(userTeam)->players().front());
    ASSERT_EQ(Cup::currentTeamID(), userTeam);
    scoreRingOfThree(*group);
    Cup::setCupState(Cup::KO_STATE); // a finished group: filling plays nothing more

    GroupStage page(STAGE_W);
    page.showGroup("A");
    // The group's own ranking is taken as the measure for the page, and winner to place4 are
    // compared as well. If the page sorted ties its own way, it could show a country as qualified
    // that the cup sends home.
    const auto table = group->teamResults();
    std::vector<std::string> shown;
    for (const auto& line : page.groupResults()) {
        shown.push_back(line->teamID());
    }
    // The ring of three, level on everything, in list order; then the rest, also level, in list order.
    const std::vector<std::string>& t = group->teams();
    // The country at list index 0 falls to fourth place, behind the ring, and leads the block of
    // five because it comes first in the list.
    EXPECT_EQ(shown, (std::vector<std::string>{t[1], t[2], t[3], t[0], t[4], t[5], t[6], t[7]}));
    EXPECT_EQ(group->winner(), shown[0]);
    EXPECT_EQ(group->place2(), shown[1]);
    EXPECT_EQ(group->place3(), shown[2]);
    EXPECT_EQ(group->place4(), shown[3]);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(shown[i], table[i].teamID);
        const auto& line = *page.groupResults()[i];
        EXPECT_EQ(line.points(), table[i].scorePoints);
        // The highlight has to follow the country to its new row: exactly the row with the user's
        // team may carry the user background.
        EXPECT_EQ(line.backgroundName() == GroupResultLine::USER_BACKGROUND, shown[i] == userTeam) << i;
    }
    // Second place, level on points with first: the first place's reward.
    ASSERT_EQ(page.bonusGraphics().size(), 1u);
    const auto& badge = *page.bonusGraphics()[0];
    EXPECT_EQ(badge.cash(), group->getGroupReward(userTeam));
    EXPECT_EQ(badge.cash(), 200);
    // The badge stands beside the user's row, here the second, 10 units to the right of the line's
    // end.
    EXPECT_EQ(badge.y(), page.groupResults()[1]->y());
    EXPECT_EQ(badge.x(), page.groupResults()[1]->x() + page.lineWidth + 10);

    // A second filling replaces the badge rather than adding one.
    page.showGroup("A");
    EXPECT_EQ(page.bonusGraphics().size(), 1u);
}

TEST_F(ResultsDisplaysTest, ThePlaceOfTheUserDecidesTheBadge) {
    auto group = GroupPresets::getGroup("A");
    struct Case {
        std::size_t listIndex; // in the ring table: 0 -> 4th, 1..3 -> 1st..3rd, 4..7 -> 5th..8th
        bool badge;
    };
    // The limit lies between fourth and fifth place: list index 0 ends fourth and gets a badge,
    // index 4 ends fifth and gets none. Index 3 ends third and index 7 last.
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}, Case{7, false}}) {
        SCOPED_TRACE(c.listIndex);
        Cup::initCup();
        // Looked up again after initCup, so that the scores go into the group of the cup just set
        // up.
        group = GroupPresets::getGroup("A");
        startCupWith(CountryPresets::getCountry(group->teams()[c.listIndex])->players().front());
        // All matches have a score before the page is filled, so nothing is left to be simulated
        // and the places stay as planned.
        scoreRingOfThree(*group);
        GroupStage page(STAGE_W);
        page.showGroup("A");
        EXPECT_EQ(page.bonusGraphics().size(), c.badge ? 1u : 0u);
        if (c.badge) {
            EXPECT_EQ(page.bonusGraphics()[0]->cash(), group->getGroupReward());
        }
    }
}

TEST_F(ResultsDisplaysTest, TotalsAboveNinetyNineShowNinetyNine) {
    // 123 goals scored, 7 received and 100 points. The line keeps the true totals and limits just
    // the two digit cells, so 100 points read 99 and not 00.
    GroupResultLine line(300, 1, "CANADA", 123, 7, 100);
    EXPECT_EQ(line.scored(), 123);
    EXPECT_EQ(line.scoredDigits()->cellValues()[0], 9);
    EXPECT_EQ(line.scoredDigits()->cellValues()[1], 9);
    EXPECT_EQ(line.pointsDigits()->cellValues()[1], 9);
}

TEST_F(ResultsDisplaysTest, AMatchLineIsLitWhenTheUserPlaysInIt) {
    startCupWith("CANADA");
    MatchResultLine line(999, "CANADA", "SWEDEN", 3, 2);
    EXPECT_EQ(line.backgroundName(), GroupResultLine::USER_BACKGROUND);
    EXPECT_EQ(line.flag1()->texture(), flagOf("CANADA"));
    // The same line is filled again with two other countries, so the highlight must be taken back
    // and not merely set.
    line.updateData("CZECH", "SWEDEN", 0, 0);
    EXPECT_EQ(line.backgroundName(), GroupResultLine::BACKGROUND);
    EXPECT_EQ(line.width(), tex(GroupResultLine::BACKGROUND)->width()) << "the width argument has no effect";
}

TEST_F(ResultsDisplaysTest, TheBoxesFollowTheCupsKnockOutLevelsAndStayEmptyUntilPlayed) {
    startCupWith("CANADA");
    KOStage page(STAGE_W);
    page.updateResults();
    const auto& boxes = page.matchResults();
    ASSERT_EQ(boxes.size(), 8u);
    // The order of the boxes is that of the match levels: four quarter-finals, two semi-finals,
    // the final, then the third-place match. k runs on across the levels, so 4 + 2 + 1 + 1 matches
    // fill the eight boxes.
    const char* ids[] = {"KO_1", "KO_2", "KO_3", "KO_4", "KO_5", "KO_6", "KO_7", "KO_8"};
    std::size_t k = 0;
    for (const auto& level : Cup::matchLevels()) {
        for (const auto& match : level) {
            EXPECT_EQ(boxes[k]->match(), match);
            EXPECT_EQ(match->matchID(), ids[k]);
            ++k;
        }
    }
    EXPECT_EQ(boxes[6]->match(), Cup::finalMatch());
    EXPECT_EQ(boxes[7]->match(), Cup::thirdPlaceMatch());
    // The matches exist before their teams are known, so the boxes are tied to them but show
    // placeholder flags and -1 for the score.
    for (const auto& box : boxes) {
        EXPECT_EQ(box->flag1()->texture(), tex(CountryPresets::defaultFlagTextureName));
        EXPECT_EQ(box->flag2()->texture(), tex(CountryPresets::defaultFlagTextureName));
        EXPECT_EQ(box->team1Score(), -1);
        EXPECT_EQ(box->backgroundName(), MatchResult::BACKGROUND);
    }
    EXPECT_FALSE(page.touchable());

    // The bracket's shape: semi-finals between their quarter-finals, the halves mirrored.
    const double h = boxes[0]->height();
    EXPECT_EQ(boxes[0]->y(), 40);
    // The last quarter-final keeps the same 40 units from the bottom as the first from the top.
    EXPECT_EQ(boxes[3]->y(), KOStage::AREA_HEIGHT - 40 - h);
    // Mirrored means y5 = AREA_HEIGHT - h - y4, which is this sum rearranged.
    EXPECT_DOUBLE_EQ(boxes[4]->y() + boxes[5]->y() + h, KOStage::AREA_HEIGHT);
    // The rounds run from left to right without overlapping: quarter-final, semi-final, final.
    EXPECT_GT(boxes[4]->x(), boxes[0]->x() + boxes[0]->width());
    EXPECT_GT(boxes[6]->x(), boxes[4]->x() + boxes[4]->width());
    // Each cup picture must end above the box of the match it is won in.
    EXPECT_LT(page.goldCupImg()->y() + page.goldCupImg()->height(), boxes[6]->y());
    EXPECT_LT(page.bronzeCupImg()->y() + page.bronzeCupImg()->height(), boxes[7]->y());
}

TEST_F(ResultsDisplaysTest, ABoxShowsItsMatchAndTheUsersPartInIt) {
    startCupWith("CANADA");
    KOStage page(STAGE_W);
    // The user wins the group: every user match 10:0.
    while (Cup::cupState() == Cup::GROUP_STATE) {
        // Group matches against the other countries are played on from here until the cup changes
        // state by itself, so the loop needs no count.
        Cup::recordUserMatch(10, 0);
    }
    ASSERT_EQ(Cup::cupState(), Cup::KO_STATE);
    page.updateResults();
    const auto& boxes = page.matchResults();
    int userBoxes = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& box = *boxes[static_cast<std::size_t>(i)];
        const auto& m = *box.match();
        EXPECT_EQ(box.team1ID(), m.team1ID());
        EXPECT_EQ(box.flag1()->texture(), flagOf(m.team1ID()));
        EXPECT_EQ(box.flag2()->texture(), flagOf(m.team2ID()));
        EXPECT_EQ(box.team1Score(), -1);
        const bool mine = m.holds("CANADA");
        // The bool adds 0 or 1; the check after the loop makes sure that the user stands in a
        // single quarter-final.
        userBoxes += mine;
        EXPECT_EQ(box.backgroundName(), mine ? MatchResult::USER_PLAYS_BACKGROUND : MatchResult::BACKGROUND);
    }
    EXPECT_EQ(userBoxes, 1);
    // The later rounds have no teams yet, so their boxes stay as they were before the group was
    // over.
    for (std::size_t i = 4; i < 8; ++i) {
        EXPECT_EQ(boxes[i]->flag1()->texture(), tex(CountryPresets::defaultFlagTextureName)) << i;
        EXPECT_EQ(boxes[i]->backgroundName(), MatchResult::BACKGROUND);
    }

    // Win the quarter-final, lose the semi-final: that box turns red, the third-place match is the user's.
    Cup::recordUserMatch(3, 1);
    Cup::recordUserMatch(0, 2);
    page.updateResults();
    // Boxes 4 and 5 are the semi-finals, and which of them is the user's depends on the draw. The
    // search stops before index 6, so that value means not found.
    auto semi = std::find_if(boxes.begin() + 4, boxes.begin() + 6,
                             [](auto& b) { return b->match()->holds("CANADA"); });
    ASSERT_NE(semi, boxes.begin() + 6);
    EXPECT_EQ((*semi)->backgroundName(), MatchResult::USER_LOST_BACKGROUND);
    // The user may be team1 or team2, so the sum is checked: 0 + 2 either way round.
    EXPECT_EQ((*semi)->team2Score() + (*semi)->team1Score(), 2);
    // This match has teams but no result, so the user's part in it is shown as still to play. The
    // final is settled between others and keeps the plain background.
    EXPECT_EQ(boxes[7]->backgroundName(), MatchResult::USER_PLAYS_BACKGROUND);
    EXPECT_EQ(boxes[6]->backgroundName(), MatchResult::BACKGROUND);
    // A real flag in the final shows that the other semi-final was decided too, although the user
    // recorded just their own matches.
    EXPECT_NE(boxes[6]->flag1()->texture(), tex(CountryPresets::defaultFlagTextureName));

    // Lose the third-place match: the cup ends and every box has a winner.
    Cup::recordUserMatch(1, 4);
    ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    // boxes refers to the page's own list, so the refreshed boxes are seen without fetching it
    // again.
    page.updateResults();
    EXPECT_EQ(boxes[7]->backgroundName(), MatchResult::USER_LOST_BACKGROUND);
    for (const auto& box : boxes) {
        EXPECT_GE(box->team1Score(), 0);
        // A knock-out match needs a winner, so simulated results may not be draws either.
        EXPECT_NE(box->team1Score(), box->team2Score());
    }
}

TEST_F(ResultsDisplaysTest, TheMedalFollowsThePlaceAndNoPlaceShowsNoMedal) {
    // Until a place is set, the medal has its own neutral background and hides the number.
    PlaceDisplay medal("place");
    EXPECT_EQ(medal.backgroundName(), PlaceDisplay::UNSET_BACKGROUND);
    EXPECT_FALSE(medal.number()->visible());
    struct Case {
        int place;
        const char* background;
    };
    // Places 1 to 3 have their own colours. Both 4 and 16 give green, so the number on the medal
    // is what tells them apart.
    for (const Case& c : {Case{1, "medal_gold"}, Case{2, "medal_silver"}, Case{3, "medal_bronze"},
                          Case{4, "medal_green"}, Case{16, "medal_green"}}) {
        SCOPED_TRACE(c.place);
        medal.setPlace(c.place);
        EXPECT_TRUE(medal.sprite()->visible());
        EXPECT_EQ(medal.backgroundName(), c.background);
        EXPECT_EQ(medal.number()->number(), c.place);
        EXPECT_TRUE(medal.number()->visible());
    }
    // Setting no place after 16 also shows that the display goes back to hidden and does not keep
    // the last medal.
    medal.setPlace(PlaceDisplay::NO_PLACE);
    EXPECT_EQ(medal.place(), -1);
    EXPECT_FALSE(medal.sprite()->visible()) << "no place 4 made up from a ranking that did not find the user";
    // destroy gives up the view, and view() then returns null instead of a stale pointer.
    medal.destroy();
    EXPECT_EQ(medal.view(), nullptr);
}

} // namespace
