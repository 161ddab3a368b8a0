#pragma once

#include "platform/value/Value.hpp"

namespace rinkmash {

// One {s1, s2} entry of the cup record, checked: a sound entry holds both -1 (unplayed) or two whole
// numbers from 0 to Match::MAX_SAVED_GOALS; a knock-out entry must also have a winner. Anything else
// reads as unplayed with valid = false.
struct ScoreEntry {
    int s1 = -1;
    int s2 = -1;
    bool valid = true;

    static ScoreEntry read(const platform::Value& entry, bool needsWinner);
};

} // namespace rinkmash
