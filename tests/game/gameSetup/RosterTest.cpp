/*
 * Pins down the table of 99 characters and the countries that own them: ids and their order,
 * prices, art, names, which characters start unlocked, and how stepping through the list skips
 * locked ones. The character and country objects live in static tables that initCountries
 * rebuilds, so a lock changed through one lookup is seen by every later lookup until the next
 * rebuild. Unlocks travel through the installed save sink and come back through loadSavedData.
 * Each test therefore starts from a fresh table, and the fixture takes away the sink and the
 * locale lookup at the end.
 */
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/players/IPlayerSaveSink.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using rinkmash::CountryPresets;
using rinkmash::PlayerPresets;

namespace {

class RosterTest : public ::testing::Test {
protected:
    // Rebuilding puts the locks back to their starting state. Without it, a test that locks or
    // unlocks characters would change what the next one finds.
    void SetUp() override { CountryPresets::initCountries(); }
    // The sink and the locale lookup are static too, so they are removed here even for tests that
    // never set them. The table is rebuilt last, with neither of them installed, so other tests in
    // the same program do not inherit changed locks.
    void TearDown() override {
        rinkmash::IPlayerSaveSink::install({});
        CountryPresets::setLocaleLookup(nullptr);
        CountryPresets::initCountries();
    }
};

// The comparison covers order as well as content, because stepping to the next or previous
// character follows the list. The count is DEFAULT, plus 16 groups of 6, plus the extra NORWAY6
// and USA6: 1 + 96 + 2 = 99. A new character needs its constant, its place in the list, a higher
// NUM_PLAYERS and an entry here at the same position.
TEST_F(RosterTest, ThereIsOneNamedConstantPerIdInListOrder) {
    const std::vector<std::string> constants{PlayerPresets::DEFAULT,
                                             PlayerPresets::PLAYER_CANADA,
                                             PlayerPresets::PLAYER_CANADA1,
                                             PlayerPresets::PLAYER_CANADA2,
                                             PlayerPresets::PLAYER_CANADA3,
                                             PlayerPresets::PLAYER_CANADA4,
                                             PlayerPresets::PLAYER_CANADA5,
                                             PlayerPresets::PLAYER_SWEDEN,
                                             PlayerPresets::PLAYER_SWEDEN1,
                                             PlayerPresets::PLAYER_SWEDEN2,
                                             PlayerPresets::PLAYER_SWEDEN3,
                                             PlayerPresets::PLAYER_SWEDEN4,
                                             PlayerPresets::PLAYER_SWEDEN5,
                                             PlayerPresets::PLAYER_CZECH,
                                             PlayerPresets::PLAYER_CZECH1,
                                             PlayerPresets::PLAYER_CZECH2,
                                             PlayerPresets::PLAYER_CZECH3,
                                             PlayerPresets::PLAYER_CZECH4,
                                             PlayerPresets::PLAYER_CZECH5,
                                             PlayerPresets::PLAYER_FRANCE,
                                             PlayerPresets::PLAYER_FRANCE1,
                                             PlayerPresets::PLAYER_FRANCE2,
                                             PlayerPresets::PLAYER_FRANCE3,
                                             PlayerPresets::PLAYER_FRANCE4,
                                             PlayerPresets::PLAYER_FRANCE5,
                                             PlayerPresets::PLAYER_SLOVAKIA,
                                             PlayerPresets::PLAYER_SLOVAKIA1,
                                             PlayerPresets::PLAYER_SLOVAKIA2,
                                             PlayerPresets::PLAYER_SLOVAKIA3,
                                             PlayerPresets::PLAYER_SLOVAKIA4,
                                             PlayerPresets::PLAYER_SLOVAKIA5,
                                             PlayerPresets::PLAYER_NORWAY,
                                             PlayerPresets::PLAYER_NORWAY1,
                                             PlayerPresets::PLAYER_NORWAY2,
                                             PlayerPresets::PLAYER_NORWAY3,
                                             PlayerPresets::PLAYER_NORWAY4,
                                             PlayerPresets::PLAYER_NORWAY5,
                                             PlayerPresets::PLAYER_NORWAY6,
                                             PlayerPresets::PLAYER_DENMARK,
                                             PlayerPresets::PLAYER_DENMARK1,
                                             PlayerPresets::PLAYER_DENMARK2,
                                             PlayerPresets::PLAYER_DENMARK3,
                                             PlayerPresets::PLAYER_DENMARK4,
                                             PlayerPresets::PLAYER_DENMARK5,
                                             PlayerPresets::PLAYER_ITALY,
                                             PlayerPresets::PLAYER_ITALY1,
                                             PlayerPresets::PLAYER_ITALY2,
                                             PlayerPresets::PLAYER_ITALY3,
                                             PlayerPresets::PLAYER_ITALY4,
                                             PlayerPresets::PLAYER_ITALY5,
                                             PlayerPresets::PLAYER_RUSSIA,
                                             PlayerPresets::PLAYER_RUSSIA1,
                                             PlayerPresets::PLAYER_RUSSIA2,
                                             PlayerPresets::PLAYER_RUSSIA3,
                                             PlayerPresets::PLAYER_RUSSIA4,
                                             PlayerPresets::PLAYER_RUSSIA5,
                                             PlayerPresets::PLAYER_USA,
                                             PlayerPresets::PLAYER_USA1,
                                             PlayerPresets::PLAYER_USA2,
                                             PlayerPresets::PLAYER_USA3,
                                             PlayerPresets::PLAYER_USA4,
                                             PlayerPresets::PLAYER_USA5,
                                             PlayerPresets::PLAYER_USA6,
                                             PlayerPresets::PLAYER_BELARUS,
                                             PlayerPresets::PLAYER_BELARUS1,
                                             PlayerPresets::PLAYER_BELARUS2,
                                             PlayerPresets::PLAYER_BELARUS3,
                                             PlayerPresets::PLAYER_BELARUS4,
                                             PlayerPresets::PLAYER_BELARUS5,
                                             PlayerPresets::PLAYER_FINLAND,
                                             PlayerPresets::PLAYER_FINLAND1,
                                             PlayerPresets::PLAYER_FINLAND2,
                                             PlayerPresets::PLAYER_FINLAND3,
                                             PlayerPresets::PLAYER_FINLAND4,
                                             PlayerPresets::PLAYER_FINLAND5,
                                             PlayerPresets::PLAYER_SWITZERLAND,
                                             PlayerPresets::PLAYER_SWITZERLAND1,
                                             PlayerPresets::PLAYER_SWITZERLAND2,
                                             PlayerPresets::PLAYER_SWITZERLAND3,
                                             PlayerPresets::PLAYER_SWITZERLAND4,
                                             PlayerPresets::PLAYER_SWITZERLAND5,
                                             PlayerPresets::PLAYER_LATVIA,
                                             PlayerPresets::PLAYER_LATVIA1,
                                             PlayerPresets::PLAYER_LATVIA2,
                                             PlayerPresets::PLAYER_LATVIA3,
                                             PlayerPresets::PLAYER_LATVIA4,
                                             PlayerPresets::PLAYER_LATVIA5,
                                             PlayerPresets::PLAYER_GERMANY,
                                             PlayerPresets::PLAYER_GERMANY1,
                                             PlayerPresets::PLAYER_GERMANY2,
                                             PlayerPresets::PLAYER_GERMANY3,
                                             PlayerPresets::PLAYER_GERMANY4,
                                             PlayerPresets::PLAYER_GERMANY5,
                                             PlayerPresets::PLAYER_KAZAKHSTAN,
                                             PlayerPresets::PLAYER_KAZAKHSTAN1,
                                             PlayerPresets::PLAYER_KAZAKHSTAN2,
                                             PlayerPresets::PLAYER_KAZAKHSTAN3,
                                             PlayerPresets::PLAYER_KAZAKHSTAN4,
                                             PlayerPresets::PLAYER_KAZAKHSTAN5};
    EXPECT_EQ(constants, PlayerPresets::list());
    EXPECT_EQ(constants.size(), std::size_t(PlayerPresets::NUM_PLAYERS));
}

TEST_F(RosterTest, EveryCharacterBelongsToExactlyOneCountry) {
    struct Case {
        const char* player;
        const char* country;
    };
    // A character's id does not tell its country: the ITALY group belongs to AUSTRIA and the
    // KAZAKHSTAN group to SLOVENIA. So the owner has to be looked up, not cut from the id. An id
    // that is no character gives an empty string, and that includes a country id such as AUSTRIA
    // and a number past the end of a group such as CANADA6.
    const Case cases[] = {{"ITALY3", "AUSTRIA"},  {"KAZAKHSTAN", "SLOVENIA"},
                          {"NORWAY6", "NORWAY"},  {"USA6", "USA"},
                          {"DEFAULT", "DEFAULT"}, {"CANADA6", ""},
                          {"AUSTRIA", ""},        {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountryPresets::getPlayersCountryID(c.player), c.country) << c.player;
    }
    // A multiset keeps duplicates, so a character listed under two countries would raise its size
    // above that of the set built from it. Both being 99, the same as the player list, means no
    // character is shared.
    std::multiset<std::string> owners;
    for (const std::string& country : CountryPresets::list()) {
        for (const std::string& p : CountryPresets::getCountry(country)->players()) {
            owners.insert(p);
        }
    }
    EXPECT_EQ(owners.size(), 99u);
    EXPECT_EQ(std::set<std::string>(owners.begin(), owners.end()).size(), 99u);
    EXPECT_EQ(CountryPresets::getNumOfAvailablePlayers(), 99);
    EXPECT_EQ(PlayerPresets::list().size(), 99u);
    // These are the positions of the ITALY and KAZAKHSTAN groups in the player list, counting
    // DEFAULT as 0, so countries and character groups run in the same order.
    EXPECT_EQ(CountryPresets::list()[8], "AUSTRIA");
    EXPECT_EQ(CountryPresets::list()[16], "SLOVENIA");
}

TEST_F(RosterTest, ANewInstallHasTheFreeCharacterOfEachCountry) {
    std::vector<std::string> unlocked;
    // The ids are collected in list order, so the expected vector below must keep that order too.
    for (const std::string& id : PlayerPresets::list()) {
        if (!PlayerPresets::getPlayer(id)->locked()) {
            unlocked.push_back(id);
        }
    }
    // DEFAULT and one character from each of the 16 groups make 17. The free one is usually the id
    // without a number, but the Czech group starts with CZECH1, while CZECH is locked and costs
    // 10000 coins. Code that needs a free character must ask locked() and not rely on the form of
    // the id.
    EXPECT_EQ(unlocked,
              (std::vector<std::string>{"DEFAULT", "CANADA", "SWEDEN", "CZECH1", "FRANCE", "SLOVAKIA",
                                        "NORWAY", "DENMARK", "ITALY", "RUSSIA", "USA", "BELARUS", "FINLAND",
                                        "SWITZERLAND", "LATVIA", "GERMANY", "KAZAKHSTAN"}));
    EXPECT_EQ(CountryPresets::getNumOfUnlockedPlayers(), 17);
    auto czech = PlayerPresets::getPlayer("CZECH");
    EXPECT_TRUE(czech->locked());
    EXPECT_EQ(czech->coinPrice(), 10000);
    EXPECT_EQ(PlayerPresets::getPlayer("USA4")->coinPrice(), 200000);
}

TEST_F(RosterTest, ArtAndNamesOfTheTable) {
    // Texture names are stored as literal strings and need not follow the id. ITALY5 wears the
    // body of its country, body_austria, and KAZAKHSTAN4 has a head named head_gold04. Renaming a
    // character or a country therefore does not rename its art.
    auto finn = PlayerPresets::getPlayer("FINLAND2");
    EXPECT_EQ(finn->bodyTextureName(), "body_finlandia");
    EXPECT_EQ(finn->armTextureName(), "hand_finland");
    EXPECT_EQ(PlayerPresets::getPlayer("ITALY5")->bodyTextureName(), "body_austria");
    EXPECT_EQ(PlayerPresets::getPlayer("KAZAKHSTAN4")->headTextureName(), "head_gold04");
    EXPECT_EQ(CountryPresets::getPlayerFlagTextureName("NORWAY2"), "flag_normay");
    EXPECT_EQ(CountryPresets::getCountry("DEFAULT")->flagTextureName(), "flag_default");
    // The set drops repeated names, so a size of 99 proves that no two characters share one. The
    // id is printed only when a name is empty, which points straight at the row.
    std::set<std::string> names;
    for (const std::string& id : PlayerPresets::list()) {
        std::string name = PlayerPresets::getPlayerName(id);
        EXPECT_FALSE(name.empty()) << id;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 99u) << "every character has its own name";
    EXPECT_EQ(PlayerPresets::getPlayerName("DEFAULT"), "DEFAULT");
}

TEST_F(RosterTest, SteppingWrapsAndSkipsLockedCharacters) {
    struct Case {
        const char* from;
        bool forward;
        bool skipDefault;
        const char* expected;
    };
    // A start that is itself locked, such as KAZAKHSTAN5, is fine. Going forward from it wraps to
    // index 0, which is DEFAULT, or CANADA when DEFAULT is to be skipped. Going back from CANADA
    // passes DEFAULT, wraps to the end and runs over KAZAKHSTAN5 down to KAZAKHSTAN1, all locked,
    // before it stops at KAZAKHSTAN. From SWEDEN the step passes SWEDEN1 to SWEDEN5 and CZECH. An
    // unknown id does not fail but gives a free character from the end of the list where that
    // direction begins.
    const Case cases[] = {{"DEFAULT", true, true, "CANADA"},       {"CANADA", false, true, "KAZAKHSTAN"},
                          {"KAZAKHSTAN5", true, false, "DEFAULT"}, {"KAZAKHSTAN5", true, true, "CANADA"},
                          {"SWEDEN", true, true, "CZECH1"},        {"unknown", true, true, "CANADA"},
                          {"unknown", false, false, "KAZAKHSTAN"}};
    for (const Case& c : cases) {
        std::string got = c.forward ? PlayerPresets::getNextUnlockedPlayer(c.from, c.skipDefault)
                                    : PlayerPresets::getPrevUnlockedPlayer(c.from, c.skipDefault);
        EXPECT_EQ(got, c.expected) << c.from;
    }
}

TEST_F(RosterTest, ASoleUnlockedCharacterReturnsItselfAndNoneGivesDefault) {
    // Locks everything but LATVIA3, DEFAULT included. The search then has to go once round the
    // whole list and accept its own starting point, in both directions.
    for (const std::string& id : PlayerPresets::list()) {
        PlayerPresets::getPlayer(id)->setLocked(id != "LATVIA3");
    }
    EXPECT_EQ(PlayerPresets::getNextUnlockedPlayer("LATVIA3"), "LATVIA3");
    EXPECT_EQ(PlayerPresets::getPrevUnlockedPlayer("LATVIA3"), "LATVIA3");
    // With nothing unlocked the search must still end. It answers DEFAULT although that character
    // is locked here as well, so a caller always gets a usable id but cannot take it as proof of
    // an unlock.
    PlayerPresets::getPlayer("LATVIA3")->setLocked(true);
    EXPECT_EQ(PlayerPresets::getNextUnlockedPlayer("LATVIA3"), "DEFAULT");
}

// Stands in for the player's save file: one object per character id, plus a count of the flushes.
// It lives outside the character table, so its contents outlast a rebuild.
class MapSink : public rinkmash::IPlayerSaveSink {
public:
    // Makes the record on the first request, so a character that was never saved gets an empty
    // object to write into. What the caller writes must reach players, since the test later reads
    // the saved entries from there.
    platform::Value getPlayerDataObject(const std::string& id) override {
        if (!players.get(id).isObject()) {
            players.set(id, platform::Value::object());
        }
        return players.get(id);
    }
    void flushData() override { ++flushes; }
    platform::Value players = platform::Value::object();
    int flushes = 0;
};

TEST_F(RosterTest, AnUnlockIsSavedAndSurvivesARebuild) {
    auto sink = std::make_shared<MapSink>();
    rinkmash::IPlayerSaveSink::install(sink);
    // The sink has to be installed before this call, because the unlock is written and flushed at
    // once, with no separate save step.
    PlayerPresets::getPlayer("CANADA1")->setLocked(false);
    EXPECT_EQ(sink->flushes, 1);
    CountryPresets::initCountries(); // a new run
    // The rebuild alone does not read the sink, so CANADA1 is back to its starting lock. Only the
    // loadSavedData calls below bring the unlock back.
    EXPECT_TRUE(PlayerPresets::getPlayer("CANADA1")->locked());
    for (const auto& [id, saved] : sink->players.entries()) {
        PlayerPresets::getPlayer(id)->loadSavedData(saved);
    }
    EXPECT_FALSE(PlayerPresets::getPlayer("CANADA1")->locked());
    // CANADA1 follows CANADA in the list, so the loaded unlock changes stepping as well. On a new
    // install the next stop would be SWEDEN.
    EXPECT_EQ(PlayerPresets::getNextUnlockedPlayer("CANADA"), "CANADA1");
    // A saved value of the wrong type is ignored. SWEDEN starts unlocked and the string "no"
    // leaves it so, where treating any non-empty text as true would lock it.
    PlayerPresets::getPlayer("SWEDEN")->loadSavedData(platform::Value::object({{"locked", "no"}}));
    EXPECT_FALSE(PlayerPresets::getPlayer("SWEDEN")->locked());
}

TEST_F(RosterTest, CountryNamesComeFromTheLanguageFilesWhenTheyHaveOne) {
    // The lookup answers an empty string for a key it does not know, and the country id is then
    // shown in its place. AUSTRIA takes that path. ITALY2 does too, after its owner has been
    // found, so its team name is AUSTRIA and not ITALY.
    CountryPresets::setLocaleLookup(
        [](const std::string& key) { return key == "GERMANY" ? "Deutschland" : ""; });
    EXPECT_EQ(CountryPresets::getCountryName("GERMANY"), "Deutschland");
    EXPECT_EQ(CountryPresets::getCountryName("AUSTRIA"), "AUSTRIA");
    EXPECT_EQ(CountryPresets::getPlayerTeamName("ITALY2"), "AUSTRIA");
}

} // namespace
