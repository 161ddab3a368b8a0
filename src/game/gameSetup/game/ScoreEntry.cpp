/*
 * Validates one saved score pair, telling an unplayed match from a damaged entry.
 */
#include "game/gameSetup/game/ScoreEntry.hpp"

#include "game/gameSetup/game/Match.hpp"

#include <cmath>

namespace rinkmash {

namespace {

// Writes out only on success. The range test comes before the cast, as converting an out-of-range
// double to int is undefined; 3.0 passes, 2.5 fails.
bool wholeIn(const platform::Value& v, int low, int high, int& out) {
    if (!v.isNumber()) {
        return false;
    }
    double n = v.asNumber();
    if (!std::isfinite(n) || std::floor(n) != n || n < low || n > high) {
        return false;
    }
    out = static_cast<int>(n);
    return true;
}

} // namespace

ScoreEntry ScoreEntry::read(const platform::Value& entry, bool needsWinner) {
    ScoreEntry bad{-1, -1, false};
    if (!entry.isObject()) {
        return bad;
    }
    int s1 = 0;
    int s2 = 0;
    if (!wholeIn(entry.get("s1"), -1, Match::MAX_SAVED_GOALS, s1) ||
        !wholeIn(entry.get("s2"), -1, Match::MAX_SAVED_GOALS, s2)) {
        return bad;
    }
    // Has to precede the negative test below, which then rejects a lone -1 such as {-1, 3}.
    if (s1 == -1 && s2 == -1) {
        return ScoreEntry{};
    }
    if (s1 < 0 || s2 < 0 || (needsWinner && s1 == s2)) {
        return bad;
    }
    return ScoreEntry{s1, s2, true};
}

} // namespace rinkmash
