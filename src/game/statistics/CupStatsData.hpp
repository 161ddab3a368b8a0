#pragma once

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "veske/unlockables/IStatHolder.hpp"

#include <vector>

namespace rinkmash {

// The cup and match counters of the user (the human side of a cup match). Changed by name from the
// cup match, the power-up receivers and the screens.
class CupStatsData : public veske::IStatHolder {
public:
    static constexpr std::size_t LAST_RESULTS = 10;

    int matchesPlayed = 0;
    int matchesWon = 0;
    int matchesTied = 0;
    int matchesLost = 0;
    int groupsWon = 0;
    int goldCupWon = 0;
    int silverCupWon = 0;
    int bronzeCupWon = 0;
    int potatoCupWon = 0;
    int cupsPlayed = 0;
    int goalsScored = 0;
    int goalsReceived = 0;
    int scoredWhenFrozen = 0;
    int scoredWhenBubbleGummed = 0;
    int powerUpsCollected = 0;
    int opponentSlimmed = 0;
    int opponentFrozen = 0;
    int opponentBubbleGummed = 0;
    int opponentGypsumed = 0;
    int collectedBallEnlarge = 0;
    int collectedBallShrink = 0;
    int collectedCoinBonus = 0;
    int collectedStrengthBonus = 0;
    int pixelsTravelled = 0;
    int matchesWith0ReceivedGoals = 0;
    bool matchWonWith10MoreGoals = false;
    bool cupWonWith0ReceivedGoals = false;
    bool cupWonWith3PointsDifference = false;
    bool perCup_stillWith3PointsDifference = true;
    int perCup_scoredGoals = 0;
    int perCup_receivedGoals = 0;
    bool perCup_sharedKO = false;
    bool perCup_sharedGroup = false;
    bool perCup_sharedMatch = false;
    bool perCup_sharedCup = false;
    int perMatch_powerUpsCollected = 0;
    // Cups won per country, by the country's index in CountryPresets::list().
    std::vector<int> cupWonForCountry = std::vector<int>(CountryPresets::NUM_COUNTRIES, 0);
    // Cups won per group, by the group's index in GroupPresets::list().
    std::vector<int> cupWonForGroups = std::vector<int>(GroupPresets::NUM_GROUPS, 0);
    // Goal differences of the last ten cup matches not surrendered, oldest first.
    std::vector<int> last10matchResults = std::vector<int>(LAST_RESULTS, 0);

    std::optional<platform::Value> statValue(const std::string& name) const override;
    bool setStatValue(const std::string& name, const platform::Value& value) override;

    platform::Value toValue() const;
    // Back to the defaults, then every usable field of the saved map; the vectors are brought to their
    // lengths (17, 2 and 10; the last results keep the newest).
    void restore(const platform::Value& saved);
};

} // namespace rinkmash
