#pragma once

#include "game/statistics/CupStatsData.hpp"
#include "veske/unlockables/IStatHolder.hpp"

#include <memory>

namespace rinkmash {

// The cup record with its derived values and its per-cup and per-match resets. The record object is
// created once and then kept: replacing it changes its contents in place, so whoever watches it (the
// achievement requirements) keeps watching the live record.
class CupStats : public veske::IStatHolder {
public:
    // The record, created first when there is none.
    const std::shared_ptr<CupStatsData>& data();
    bool hasData() const { return static_cast<bool>(_data); }
    // Replaces the record's contents.
    void setData(const CupStatsData& record);
    // A fresh record (zeroed vectors of their lengths) becomes the current one.
    const std::shared_ptr<CupStatsData>& createNewCupStats();

    // The per-match reset, then the per-cup fields: goals 0, the 3-goal flag true, the shared flags false.
    void resetStatsForNewCup();
    void resetStatsForNewMatch();
    // Drops the oldest of the last ten results and appends this one.
    void recordMatchResult(int difference);

    // -1 without a record.
    int cupsWon() const;
    int points() const;
    int stars() const;
    // 0 / false without a record.
    int goalsDifference() const;
    int cupWonForDifferentGroups() const;
    bool cupWonForAllGroups() const;

    // The derived values by name; they can't be set.
    std::optional<platform::Value> statValue(const std::string& name) const override;
    bool setStatValue(const std::string& name, const platform::Value& value) override;

private:
    std::shared_ptr<CupStatsData> _data;
};

} // namespace rinkmash
