/*
 * Saves cups to a record, loads them back and checks what survives. The cup is static state shared
 * by all tests, so the fixture rebuilds it under a fixed random seed before each one. The first
 * tests send an intact record through JSON text into a rebuilt cup. The later ones alter one entry
 * of a saved record, or load an empty one, and check whether loading keeps the cup, drops a single
 * match or falls back to NONE_STATE.
 */
#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace rinkmash;
using testsupport::cupSignature;
using testsupport::startCupWith;

namespace {

// Saves the cup, then loads it into a freshly built cup as a restart would; the record goes through
// its JSON text on the way.
ValueCupRecordStore saveAndRestart() {
    ValueCupRecordStore record;
    Cup::saveCupData(record);
    ValueCupRecordStore reread(platform::Value::parse(record.object().dump()));
    Cup::initCup();
    Cup::loadCupData(reread);
    return reread;
}

class CupRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Matches the user does not play get simulated scores, so the fixed seed makes every run
        // produce the same cup.
        baseutils::Utils::fastrandomseed = 777;
        Cup::initCup();
    }
    testsupport::ReportLog reports;
};

TEST_F(CupRecordTest, RightAfterAChoiceTheRecordHoldsAFreshCup) {
    startCupWith("CZECH1");
    ValueCupRecordStore record;
    Cup::saveCupData(record);
    const platform::Value& o = record.object();
    // The 64 match entries are the two groups of 28 (8 teams, 8 * 7 / 2) and 8 knock-out matches;
    // the other five entries hold the cup's own progress.
    EXPECT_EQ(o.size(), 69u);
    EXPECT_EQ(o.get("cupState").asInt(), Cup::GROUP_STATE);
    EXPECT_EQ(o.get("currentCupLevel").asInt(), -1);
    EXPECT_EQ(o.get("currentMatchIndex").asInt(), -1);
    EXPECT_TRUE(o.get("currentMatchID").isNull());
    EXPECT_EQ(o.get("currentPlayerID").asString(), "CZECH1");
    int unplayed = 0;
    for (const auto& [key, value] : o.entries()) {
        // Matches are the entries stored as objects, so the plain progress values are passed over.
        // A score of -1 on both sides means unplayed.
        if (value.isObject()) {
            unplayed += (value.get("s1").asInt() == -1 && value.get("s2").asInt() == -1) ? 1 : 0;
        }
    }
    EXPECT_EQ(unplayed, 64);
    saveAndRestart();
    EXPECT_EQ(Cup::cupState(), Cup::GROUP_STATE);
    EXPECT_EQ(Cup::nextMatch()->matchID(), GroupPresets::getGroup("A")->getTeamMatch("CZECH", 0)->matchID());
    EXPECT_EQ(Cup::currentMatch(), nullptr);
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(CupRecordTest, AfterTheGroupStageTheQuarterFinalOpponentSurvivesARestart) {
    startCupWith("CANADA");
    for (int i = 0; i < 7; ++i) {
        Cup::recordUserMatch(10, 0);
    }
    // The opponent comes out of the other group, whose scores were simulated, so the pairing
    // depends on those scores being stored and not drawn again.
    std::string opponent = Cup::nextMatch()->getOpponent("CANADA");
    std::string before = cupSignature();
    saveAndRestart();
    EXPECT_EQ(cupSignature(), before);
    EXPECT_EQ(Cup::cupState(), Cup::KO_STATE);
    // Reaching the knock-out stage does not raise the level: it stays -1, with the last group
    // match as the current one, until a knock-out match is played.
    EXPECT_EQ(Cup::currentCupLevel(), -1);
    EXPECT_EQ(Cup::currentMatch()->matchID(), "A_M_7");
    EXPECT_EQ(Cup::nextMatch()->getOpponent("CANADA"), opponent);
}

TEST_F(CupRecordTest, AnEndedCupKeepsItsFinalPlaceOverARestart) {
    startCupWith("USA2");
    for (int i = 0; i < 7; ++i) {
        Cup::recordUserMatch(8, 0);
    }
    // The user's goals come first: the quarter-final is won, then the semi-final and the match for
    // third place are lost, which gives fourth place.
    Cup::recordUserMatch(3, 0);
    Cup::recordUserMatch(0, 2);
    Cup::recordUserMatch(0, 2);
    ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    int place = Cup::getPlayerCupPosition();
    saveAndRestart();
    EXPECT_EQ(Cup::cupState(), Cup::ENDED_STATE);
    EXPECT_EQ(Cup::currentMatch(), nullptr);
    EXPECT_EQ(Cup::nextMatch(), nullptr);
    EXPECT_EQ(Cup::getPlayerCupPosition(), place);
    EXPECT_EQ(place, 4);
}

struct Damage {
    const char* name;
    // Alters a record that was valid when saved, so the one change is the sole reason for the load
    // to complain.
    std::function<void(ValueCupRecordStore&)> damage;
    // The cup as it loads: still the saved state, or a fresh NONE_STATE with no choice.
    bool keepsTheCup;
    // Whether the damaged entry itself, if any, reads as unplayed.
    const char* unplayedMatch;
};

TEST_F(CupRecordTest, DamagedRecordsNeverInventScores) {
    // Damage to a match the user has not played costs just that match. Damage to the user's own
    // results or to the cup's progress fields costs the whole cup.
    const Damage cases[] = {
        {"other group entry lacks s2",
         [](ValueCupRecordStore& r) {
             r.write("B_M_5", platform::Value::object({{"s1", 2}}));
         },
         true, "B_M_5"},
        {"other group entry is text", [](ValueCupRecordStore& r) { r.write("B_M_6", "2:0"); }, true, "B_M_6"},
        {"user's played match damaged",
         [](ValueCupRecordStore& r) {
             r.write("A_M_1", platform::Value::object({{"s1", "x"}, {"s2", 1}}));
         },
         false, "A_M_1"},
        {"fractional goals",
         [](ValueCupRecordStore& r) {
             // A fraction makes the entry invalid; it must not be cut down to a 1:0 win.
             r.write("A_M_8", platform::Value::object({{"s1", 1.5}, {"s2", 0}}));
         },
         false, "A_M_8"},
        {"state out of range", [](ValueCupRecordStore& r) { r.write("cupState", 7); }, false, nullptr},
        {"state is text", [](ValueCupRecordStore& r) { r.write("cupState", "GROUP"); }, false, nullptr},
        {"index does not fit the scores", [](ValueCupRecordStore& r) { r.write("currentMatchIndex", 4); },
         false, nullptr},
        {"match id of another country", [](ValueCupRecordStore& r) { r.write("currentMatchID", "A_M_28"); },
         false, nullptr},
        {"played knock-out match without a winner",
         [](ValueCupRecordStore& r) {
             // A level score is valid in a group but leaves a knock-out match without a winner, so
             // the entry is dropped.
             r.write("KO_1", platform::Value::object({{"s1", 2}, {"s2", 2}}));
         },
         true, "KO_1"},
    };
    for (const Damage& c : cases) {
        Cup::initCup();
        startCupWith("SWEDEN");
        // Sweden's first two matches are A_M_1 and A_M_8, so the saved index is 1. An index of 4
        // would claim five results, and A_M_28 pairs the group's last two teams, so it cannot be
        // Sweden's.
        Cup::recordUserMatch(2, 1);
        Cup::recordUserMatch(0, 0);
        ValueCupRecordStore record;
        Cup::saveCupData(record);
        c.damage(record);
        // Emptied after the save, so the report expected below must come from rebuilding and
        // loading the cup.
        reports.messages.clear();
        Cup::initCup();
        Cup::loadCupData(record);
        EXPECT_FALSE(reports.messages.empty()) << c.name;
        EXPECT_TRUE(Cup::cupState() == Cup::NONE_STATE || Cup::isConsistent()) << c.name;
        if (c.keepsTheCup) {
            EXPECT_EQ(Cup::cupState(), Cup::GROUP_STATE) << c.name;
            EXPECT_EQ(Cup::currentMatchIndex(), 1) << c.name;
            EXPECT_EQ(Cup::currentPlayerID(), "SWEDEN") << c.name;
        } else {
            EXPECT_EQ(Cup::cupState(), Cup::NONE_STATE) << c.name;
            EXPECT_EQ(Cup::currentTeamID(), "") << c.name;
            // Dropping the cup clears all scores, including the undamaged ones of the other group.
            for (int v : testsupport::allScores()) {
                EXPECT_EQ(v, -1) << c.name;
            }
        }
        if (c.unplayedMatch != nullptr) {
            // Group match ids yield null here, and the group is then found by the first letter of
            // the id: "B_M_5" leads to group "B".
            auto m = Cup::getKOMatch(c.unplayedMatch);
            if (!m) {
                m = GroupPresets::getGroup(std::string(1, c.unplayedMatch[0]))->getMatch2(c.unplayedMatch);
            }
            EXPECT_FALSE(m->played()) << c.name;
        }
    }
}

TEST_F(CupRecordTest, AnUnknownCharacterIsClearedInTheRecordToo) {
    startCupWith("DENMARK");
    Cup::recordUserMatch(1, 0);
    ValueCupRecordStore record;
    Cup::saveCupData(record);
    // The load is expected to write to the record it reads: the unknown character is gone from the
    // record itself, not just from the cup.
    record.write("currentPlayerID", "DENMARK9");
    Cup::initCup();
    Cup::loadCupData(record);
    EXPECT_TRUE(record.object().get("currentPlayerID").isNull());
    EXPECT_EQ(Cup::currentTeamID(), "");
    EXPECT_EQ(Cup::cupState(), Cup::NONE_STATE);
}

TEST_F(CupRecordTest, AMissingRecordLeavesTheInitialCup) {
    // An empty record is the normal state before a first save, so unlike a damaged one it must
    // load without a report.
    ValueCupRecordStore empty;
    Cup::loadCupData(empty);
    EXPECT_EQ(Cup::cupState(), Cup::NONE_STATE);
    EXPECT_EQ(Cup::currentCupLevel(), -1);
    EXPECT_TRUE(reports.messages.empty());
}

} // namespace
