#pragma once

#include "game/gameSetup/game/ICupRecordStore.hpp"

#include <string>

namespace rinkmash {

// A source of later matches: a match or a group, whose places a knock-out side reads when asked.
// Country ids are "" while undecided.
class IMatch {
public:
    virtual ~IMatch() = default;

    virtual std::string winner() const = 0;
    virtual std::string looser() const = 0;
    virtual const std::string& matchID() const = 0;
    // The country at a named place ("winner", "looser", "place2", "place3", "place4"); "" while
    // undecided or for a place this source does not have.
    virtual std::string place(const std::string& placeName) const;
    // Writes the source's scores into its entries of the cup record.
    virtual void saveMatchData(ICupRecordStore& record) const = 0;
    virtual std::string toString(int indentLevel = 0) const = 0;
};

} // namespace rinkmash
