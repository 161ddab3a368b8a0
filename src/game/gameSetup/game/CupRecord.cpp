/*
 * Writes the cup's progress into a key-value record and rebuilds it from one. Loading goes in
 * stages: scores first, then state, level and character id, then the character is chosen, and only
 * then are the match index and id read and the current and next match looked up. The readers share
 * one damage flag, which is tested before the values are put to use. If a stage fails, the whole
 * cup goes back to its empty state, so a half-restored cup is not left behind.
 */
#include "game/gameSetup/game/CupRecord.hpp"

#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/gameSetup/game/ScoreEntry.hpp"
#include "game/gameSetup/players/PlayerPresets.hpp"

#include <cmath>
#include <optional>

namespace rinkmash {

namespace {

// The store reads a null back as a missing key, so an empty id saved this way makes load skip the
// setter instead of setting an empty string.
platform::Value idOrNull(const std::string& id) {
    return id.empty() ? platform::Value::null() : platform::Value(id);
}

// A whole number in [low, high]; nothing for a missing key; `damaged` set for any other value.
std::optional<int> readInt(const ICupRecordStore& record, const char* key, int low, int high, bool& damaged) {
    platform::Value v = record.read(key);
    if (v.isNone()) {
        return std::nullopt;
    }
    // A value that is not a number becomes NAN, so the single test below rejects it together with
    // infinities, fractions such as 2.5 and numbers out of range. The range is checked before the
    // cast, which therefore can't overflow.
    double n = v.isNumber() ? v.asNumber() : NAN;
    if (!std::isfinite(n) || std::floor(n) != n || n < low || n > high) {
        ModelReport::report("cup", std::string("the saved ") + key + " is damaged");
        // The flag is set but not cleared here, so one flag can gather the outcome of several
        // reads.
        damaged = true;
        return std::nullopt;
    }
    return static_cast<int>(n);
}

std::optional<std::string> readID(const ICupRecordStore& record, const char* key, bool& damaged) {
    platform::Value v = record.read(key);
    if (v.isNone()) {
        return std::nullopt;
    }
    if (!v.isString()) {
        ModelReport::report("cup", std::string("the saved ") + key + " is damaged");
        damaged = true;
        return std::nullopt;
    }
    return v.asString();
}

// The choices are cleared before the reset because the reset has to find no country chosen.
void fallBack() {
    Cup::setCurrentGroup(nullptr);
    Cup::setCurrentTeam(nullptr);
    Cup::setCurrentPlayer(nullptr);
    Cup::setCurrentGroupID("");
    Cup::setCurrentTeamID("");
    Cup::setCurrentPlayerID("");
    Cup::reset(); // no country: NONE_STATE, level and index -1, every score -1
}

} // namespace

void CupRecord::save(ICupRecordStore& record) {
    record.write("cupState", Cup::cupState());
    record.write("currentCupLevel", Cup::currentCupLevel());
    record.write("currentMatchIndex", Cup::currentMatchIndex());
    record.write("currentMatchID", idOrNull(Cup::currentMatchID()));
    record.write("currentPlayerID", idOrNull(Cup::currentPlayerID()));
    for (const auto& m : Cup::matches()) {
        m->saveMatchData(record);
    }
    for (const std::string& id : GroupPresets::list()) {
        GroupPresets::getGroup(id)->saveMatchData(record);
    }
}

void CupRecord::load(ICupRecordStore& record) {
    bool damaged = false;
    for (const auto& m : Cup::matches()) {
        platform::Value entry = record.read(m->matchID());
        if (entry.isNone()) {
            continue;
        }
        // A damaged score is reported but leaves the flag alone: it costs this one match its score
        // and does not by itself drop the whole cup.
        ScoreEntry score = ScoreEntry::read(entry, true);
        if (!score.valid) {
            ModelReport::report("cup",
                                "the saved score of " + m->matchID() + " is damaged; it loads as unplayed");
        }
        m->setScores(score.s1, score.s2);
    }
    for (const std::string& id : GroupPresets::list()) {
        GroupPresets::getGroup(id)->loadMatchData(record);
    }

    // GROUP_STATE and NONE_STATE serve as the lowest and highest state. A state numbered outside
    // them would be treated as damage on loading.
    if (auto state = readInt(record, "cupState", Cup::GROUP_STATE, Cup::NONE_STATE, damaged)) {
        Cup::setCupState(*state);
    }
    if (auto level = readInt(record, "currentCupLevel", -1, Cup::NUM_LEVELS - 1, damaged)) {
        Cup::setCurrentCupLevel(*level);
    }
    if (auto playerID = readID(record, "currentPlayerID", damaged)) {
        Cup::setCurrentPlayerID(*playerID);
    }
    if (damaged) {
        fallBack();
        return;
    }
    // Reached with a missing or null id as well as an empty one. In NONE_STATE that is a normal
    // record with no cup under way, so nothing more is restored.
    if (Cup::currentPlayerID().empty()) {
        if (Cup::cupState() != Cup::NONE_STATE) {
            // A running cup without a character can't go on.
            ModelReport::report("cup", "the saved cup has no character; it starts afresh");
            fallBack();
        }
        return;
    }
    if (!PlayerPresets::getPlayer(Cup::currentPlayerID())) {
        ModelReport::report("cup", "the saved character \"" + Cup::currentPlayerID() + "\" does not exist");
        // Clearing the stored id keeps the next load from meeting the same unknown character
        // again.
        record.write("currentPlayerID", platform::Value::null());
        fallBack();
        return;
    }
    if (!Cup::choosePlayer(Cup::currentPlayerID())) {
        fallBack();
        return;
    }
    if (auto index = readInt(record, "currentMatchIndex", -1, Cup::MAX_USER_MATCHES - 1, damaged)) {
        Cup::setCurrentMatchIndex(*index);
    }
    if (auto matchID = readID(record, "currentMatchID", damaged)) {
        Cup::setCurrentMatchID(*matchID);
    }
    if (damaged) {
        fallBack();
        return;
    }

    Cup::setCurrentMatch(nullptr);
    Cup::setNextMatch(nullptr);
    const int state = Cup::cupState();
    // No user match has been played yet, so there is only a next match, and it is a group match.
    if (Cup::currentMatchIndex() == -1) {
        Cup::setNextMatch(Cup::getNextGroupMatch());
    } else if (!Cup::currentMatchID().empty()) {
        if (state == Cup::GROUP_STATE) {
            Cup::setCurrentMatch(Cup::currentGroup()->getMatch2(Cup::currentMatchID()));
            Cup::setNextMatch(Cup::getNextGroupMatch());
        } else if (state == Cup::KO_STATE) {
            // Level -1 in the knock-out state means that the last match played was still a group
            // match, so its id is looked up in the group. The next match is then at level 0; after
            // a match at level 1 it would be at level 2.
            Cup::setCurrentMatch(Cup::currentCupLevel() == -1
                                     ? Cup::currentGroup()->getMatch2(Cup::currentMatchID())
                                     : Cup::getKOMatch(Cup::currentMatchID()));
            Cup::setNextMatch(Cup::getLevelMatch(Cup::currentCupLevel() + 1, Cup::currentTeamID()));
        }
    }
    // Each value may be sound alone and still contradict the others, so the rebuilt cup is checked
    // as a whole at the end.
    if (!Cup::isConsistent()) {
        ModelReport::report("cup", "the saved cup does not fit together; it starts afresh");
        fallBack();
    }
}

} // namespace rinkmash
