/*
 * Plays a thousand seeded cups from the first group match to the end, with a save and reload after
 * every user match. Each reload must give back the same cup signature and leave the cup
 * consistent. Once a cup has ended, its knock-out matches must all have winners and the 16
 * countries must fill the places 1 to 16.
 */
#include "baseutils/utils/Utils.hpp"
#include "game/ModelTestSupport.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace rinkmash;

namespace {

// The final place of every one of the 16 countries, asked as if each were the user's.
std::vector<int> placesOfAllCountries() {
    // Kept as a copy because the loop overwrites the current team, which must be put back
    // afterwards.
    std::string user = Cup::currentTeamID();
    std::vector<int> places;
    for (const std::string& id : CountryPresets::list()) {
        if (id == CountryPresets::DEFAULT) {
            continue;
        }
        Cup::setCurrentTeamID(id);
        places.push_back(Cup::getPlayerCupPosition());
    }
    Cup::setCurrentTeamID(user);
    return places;
}

// Save, rebuild the cup as a restart does, load: the state must come back exactly.
void restart() {
    ValueCupRecordStore record;
    Cup::saveCupData(record);
    ValueCupRecordStore reread(platform::Value::parse(record.object().dump()));
    Cup::initCup();
    Cup::loadCupData(reread);
}

TEST(CupSoak, ThousandSeededCupsSurviveEveryRestart) {
    testsupport::ReportLog reports;
    Cup::initCup();
    // Leaves out the first list entry, so this relies on DEFAULT standing there.
    std::vector<std::string> teams(CountryPresets::list().begin() + 1, CountryPresets::list().end());
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        // The unsigned product wraps, and as the factor is odd, different seeds stay different.
        baseutils::Utils::fastrandomseed = seed * 2654435761u;
        // The user's scores have their own generator, so they do not shift with the number of
        // draws the simulation makes.
        std::mt19937 user(seed);
        const std::string team = teams[seed % teams.size()];
        testsupport::startCupWith(CountryPresets::getCountry(team)->players()[seed % 3]);
        int userMatches = 0;
        while (Cup::cupState() == Cup::GROUP_STATE || Cup::cupState() == Cup::KO_STATE) {
            int goals = static_cast<int>(user() % 6);
            int against = static_cast<int>(user() % 6);
            // A knock-out match needs a winner and recording a draw would throw, so 3:3 becomes
            // 4:3.
            if (Cup::cupState() == Cup::KO_STATE && goals == against) {
                ++goals;
            }
            ASSERT_TRUE(Cup::recordUserMatch(goals, against).recorded);
            ++userMatches;
            // Ends the test if a cup never reaches ENDED_STATE, which would otherwise loop for
            // ever.
            ASSERT_LE(userMatches, Cup::MAX_USER_MATCHES) << "seed " << seed;
            ASSERT_TRUE(Cup::isConsistent()) << "seed " << seed;
            std::string before = testsupport::cupSignature();
            restart();
            ASSERT_EQ(testsupport::cupSignature(), before) << "seed " << seed << " match " << userMatches;
        }
        ASSERT_EQ(Cup::cupState(), Cup::ENDED_STATE);
        for (const auto& m : Cup::matches()) {
            ASSERT_NE(m->winner(), "") << "seed " << seed << " " << m->matchID();
        }
        std::vector<int> places = placesOfAllCountries();
        std::sort(places.begin(), places.end());
        // Sorted places must read exactly 1 to 16, so a shared place or a gap fails.
        for (int i = 0; i < 16; ++i) {
            ASSERT_EQ(places[static_cast<std::size_t>(i)], i + 1) << "seed " << seed;
        }
    }
    EXPECT_TRUE(reports.messages.empty());
}

} // namespace
