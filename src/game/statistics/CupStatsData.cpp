/*
 * Ties the name of each cup counter to its field in one table, through which reading by name,
 * setting by name, saving and restoring all go. The four methods hold no field list of their own,
 * so a counter is added or renamed for all of them in one place. The table holds member pointers,
 * not values, so it serves any number of records.
 */
#include "game/statistics/CupStatsData.hpp"

#include "game/statistics/StatFieldTable.hpp"

namespace rinkmash {

namespace {

const StatFieldTable<CupStatsData>& table() {
    using C = CupStatsData;
    using V = StatField<C>::IntVector;
    // Built on the first call and shared from then on; a function-local static is ready whenever
    // it is first asked for, whatever the order in which other globals start. The strings are what
    // callers pass to statValue() and setStatValue(), so renaming one breaks those callers even
    // though the field still compiles. The three vector entries take their lengths from the same
    // constants that size the default vectors in the class, which keeps both in agreement.
    static const StatFieldTable<C> t({
        {"matchesPlayed", &C::matchesPlayed},
        {"matchesWon", &C::matchesWon},
        {"matchesTied", &C::matchesTied},
        {"matchesLost", &C::matchesLost},
        {"groupsWon", &C::groupsWon},
        {"goldCupWon", &C::goldCupWon},
        {"silverCupWon", &C::silverCupWon},
        {"bronzeCupWon", &C::bronzeCupWon},
        {"potatoCupWon", &C::potatoCupWon},
        {"cupsPlayed", &C::cupsPlayed},
        {"goalsScored", &C::goalsScored},
        {"goalsReceived", &C::goalsReceived},
        {"scoredWhenFrozen", &C::scoredWhenFrozen},
        {"scoredWhenBubbleGummed", &C::scoredWhenBubbleGummed},
        {"powerUpsCollected", &C::powerUpsCollected},
        {"opponentSlimmed", &C::opponentSlimmed},
        {"opponentFrozen", &C::opponentFrozen},
        {"opponentBubbleGummed", &C::opponentBubbleGummed},
        {"opponentGypsumed", &C::opponentGypsumed},
        {"collectedBallEnlarge", &C::collectedBallEnlarge},
        {"collectedBallShrink", &C::collectedBallShrink},
        {"collectedCoinBonus", &C::collectedCoinBonus},
        {"collectedStrengthBonus", &C::collectedStrengthBonus},
        {"pixelsTravelled", &C::pixelsTravelled},
        {"matchesWith0ReceivedGoals", &C::matchesWith0ReceivedGoals},
        {"matchWonWith10MoreGoals", &C::matchWonWith10MoreGoals},
        {"cupWonWith0ReceivedGoals", &C::cupWonWith0ReceivedGoals},
        {"cupWonWith3PointsDifference", &C::cupWonWith3PointsDifference},
        {"perCup_stillWith3PointsDifference", &C::perCup_stillWith3PointsDifference},
        {"perCup_scoredGoals", &C::perCup_scoredGoals},
        {"perCup_receivedGoals", &C::perCup_receivedGoals},
        {"perCup_sharedKO", &C::perCup_sharedKO},
        {"perCup_sharedGroup", &C::perCup_sharedGroup},
        {"perCup_sharedMatch", &C::perCup_sharedMatch},
        {"perCup_sharedCup", &C::perCup_sharedCup},
        {"perMatch_powerUpsCollected", &C::perMatch_powerUpsCollected},
        {"cupWonForCountry", V{&C::cupWonForCountry, CountryPresets::NUM_COUNTRIES, true, false}},
        {"cupWonForGroups", V{&C::cupWonForGroups, GroupPresets::NUM_GROUPS, true, false}},
        {"last10matchResults", V{&C::last10matchResults, C::LAST_RESULTS, false, true, true}},
    });
    return t;
}

} // namespace

std::optional<platform::Value> CupStatsData::statValue(const std::string& name) const {
    return table().get(*this, name);
}

bool CupStatsData::setStatValue(const std::string& name, const platform::Value& value) {
    return table().set(*this, name, value);
}

platform::Value CupStatsData::toValue() const {
    return table().toValue(*this);
}

// The record is put back to its defaults first, so nothing from an earlier game survives in a
// field the saved map lacks. Defaults aren't all zero: perCup_stillWith3PointsDifference starts
// true. The assignment is in place, so holders of a shared pointer to this record see the restored
// values.
void CupStatsData::restore(const platform::Value& saved) {
    *this = CupStatsData{};
    table().restore(*this, saved, "cupStats");
}

} // namespace rinkmash
