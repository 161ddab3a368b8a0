/*
 * Keeps the score of one match and works out its sides, its winner and a simulated result. A side
 * is either a fixed country or a named place of an earlier match or group, and it is resolved on
 * every request, so a new score there changes the sides here at once. Methods that take a country
 * id ignore an empty one, because an undecided side is empty too and would otherwise match it.
 */
#include "game/gameSetup/game/Match.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/SimRandom.hpp"
#include "game/gameSetup/players/PlayerSetup.hpp"

#include <cmath>
#include <utility>

namespace rinkmash {

namespace {

// The strength factor of a country: its first character's basic stats summed, / 300.
double strengthFactor(const std::string& countryID) {
    // An unknown country or one without characters gets 0, which makes its simulated goals 0.
    // Stats of 80, 70 and 60 give 210 / 300 = 0.7.
    auto country = CountryPresets::getCountry(countryID);
    if (!country || country->players().empty()) {
        return 0;
    }
    auto setup = PlayerSetup::getPlayerSetupCached(country->players().front());
    return (setup->speedBasic() + setup->jumpBasic() + setup->strengthBasic()) / 300.0;
}

// Rounds down: a draw of 0.5 with factor 0.7 and a maximum of 8 gives 2.8, so 2 goals.
int simulatedGoals(double factor, int maxGoals) {
    return static_cast<int>(std::floor(SimRandom::next() * factor * maxGoals));
}

std::string tabs(int n) {
    return std::string(static_cast<std::size_t>(n > 0 ? n : 0), '\t');
}

} // namespace

Match::Match(std::string matchID, Side team1, Side team2)
    : _matchID(std::move(matchID)), _team1(std::move(team1)), _team2(std::move(team2)) {}

// The source takes precedence over the fixed country. Its place may depend on sources of its own,
// so one call can walk back through several rounds.
std::string Match::sideID(const Side& side) {
    if (side.source) {
        return side.source->place(side.place);
    }
    return side.team;
}

std::string Match::team1ID() const {
    return sideID(_team1);
}
std::string Match::team2ID() const {
    return sideID(_team2);
}

// An unplayed match has equal scores as well, so an empty result means either a level score or no
// score yet.
std::string Match::winner() const {
    if (team1Score > team2Score) {
        return team1ID();
    }
    if (team2Score > team1Score) {
        return team2ID();
    }
    return {};
}

std::string Match::looser() const {
    if (team1Score < team2Score) {
        return team1ID();
    }
    if (team2Score < team1Score) {
        return team2ID();
    }
    return {};
}

bool Match::holds(const std::string& teamID) const {
    return !teamID.empty() && (team1ID() == teamID || team2ID() == teamID);
}

std::string Match::getOpponent(const std::string& teamID) const {
    if (teamID.empty()) {
        return {};
    }
    // Both sides are resolved once and kept, as each lookup may have to ask its source.
    std::string t1 = team1ID();
    std::string t2 = team2ID();
    if (teamID == t1) {
        return t2;
    }
    if (teamID == t2) {
        return t1;
    }
    return {};
}

int Match::getTeamScore(const std::string& teamID) const {
    if (!teamID.empty() && teamID == team1ID()) {
        return team1Score;
    }
    if (!teamID.empty() && teamID == team2ID()) {
        return team2Score;
    }
    // Not one of the two sides. The value differs from the -1 of an unplayed match, so callers can
    // tell the cases apart.
    return -2;
}

int Match::getOpponentScore(const std::string& teamID) const {
    if (!teamID.empty() && teamID == team1ID()) {
        return team2Score;
    }
    if (!teamID.empty() && teamID == team2ID()) {
        return team1Score;
    }
    return -2;
}

// A country that is not in the match changes nothing, and no error is given.
void Match::setTeamScore(const std::string& teamID, int score) {
    if (!teamID.empty() && teamID == team1ID()) {
        team1Score = score;
    } else if (!teamID.empty() && teamID == team2ID()) {
        team2Score = score;
    }
}

void Match::setOpponentTeamScore(const std::string& teamID, int score) {
    if (!teamID.empty() && teamID == team1ID()) {
        team2Score = score;
    } else if (!teamID.empty() && teamID == team2ID()) {
        team1Score = score;
    }
}

// Leaves an existing score alone, so it can be called on a whole list to fill only the gaps. The
// result tells whether a score was set.
bool Match::generateScore(int maxGoals) {
    if (played()) {
        return false;
    }
    return regenerateScore(maxGoals);
}

// Overwrites a score that is already there. With an undecided side it returns before any random
// number is drawn.
bool Match::regenerateScore(int maxGoals) {
    std::string t1 = team1ID();
    std::string t2 = team2ID();
    if (t1.empty() || t2.empty()) {
        return false;
    }
    // Separate statements fix the order of the draws, first side before second, so the same random
    // sequence gives the same score.
    int s1 = simulatedGoals(strengthFactor(t1), maxGoals);
    int s2 = simulatedGoals(strengthFactor(t2), maxGoals);
    setScores(s1, s2);
    return true;
}

void Match::saveMatchData(ICupRecordStore& record) const {
    platform::Value entry = record.read(_matchID);
    // A new entry goes into the store before it is filled. That works because containers are
    // shared by reference, so the two writes below reach the stored entry. Other keys of an
    // existing entry are kept.
    if (!entry.isObject()) {
        entry = platform::Value::object();
        record.write(_matchID, entry);
    }
    entry.set("s1", team1Score);
    entry.set("s2", team2Score);
}

// A side fed by group A reads "winner of (A_M)" while undecided; once known, the country id is put
// in front.
std::string Match::sideText(const Side& side) const {
    if (!side.source) {
        return side.team;
    }
    std::string known = side.source->place(side.place);
    return (known.empty() ? std::string() : known + " ") + side.place + " of (" + side.source->matchID() +
           ")";
}

std::string Match::toString(int indentLevel) const {
    std::string t = tabs(indentLevel);
    std::string text = t + "Match (ID:" + _matchID + ")\n";
    text += t + "\tTeam 1: " + sideText(_team1) + "\n";
    text += t + "\tTeam 2: " + sideText(_team2) + "\n";
    std::string w = winner();
    if (!w.empty()) {
        text += t + "Score " + std::to_string(team1Score) + ":" + std::to_string(team2Score) + "\n";
        text += t + "Winner: " + w + "\n";
    }
    return text;
}

} // namespace rinkmash
