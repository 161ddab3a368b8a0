#pragma once

#include "game/gameSetup/game/ICupRecordStore.hpp"

namespace rinkmash {

// The cup's saved form: state, level, match index and id, the character id and the {s1, s2} scores of
// the 8 knock-out and 56 group matches (69 keys). Only ids and scores are kept; the rest is derived
// again on loading. Cup::saveCupData and Cup::loadCupData use it.
class CupRecord {
public:
    static void save(ICupRecordStore& record);
    static void load(ICupRecordStore& record);
};

} // namespace rinkmash
