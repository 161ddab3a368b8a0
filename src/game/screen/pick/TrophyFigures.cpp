/*
 * Gathers cup, achievement and player figures into one plain snapshot, so a caller reads the model
 * once. Figures whose source is absent keep their default of 0.
 */
#include "game/screen/pick/TrophyFigures.hpp"

#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/statistics/CupStats.hpp"
#include "game/statistics/CupStatsData.hpp"
#include "game/statistics/GameStats.hpp"
#include "veske/engine/Game.hpp"
#include "veske/unlockables/AchievementManager.hpp"

namespace rinkmash {

TrophyFigures TrophyFigures::read() {
    TrophyFigures f;
    // Has to come before the cup figures, since the star total below adds the unlocked
    // achievements.
    if (const auto& ach = veske::Game::achievementsManager()) {
        f.unlockedAchievements = static_cast<int>(ach->unlockedAchievements().size());
        f.allAchievements = static_cast<int>(ach->achievements().size());
    }
    if (auto stats = veske::Game::statsAs<GameStats>(); stats && stats->cupStats()) {
        const auto& cup = *stats->cupStats();
        const auto& d = *stats->cupStats()->data();
        // Each unlocked achievement is worth one star: 12 from cups and 3 achievements make 15.
        // Without cup statistics the total stays 0.
        f.stars = cup.stars() + f.unlockedAchievements;
        f.gold = d.goldCupWon;
        f.silver = d.silverCupWon;
        f.bronze = d.bronzeCupWon;
        f.matches = d.matchesPlayed;
        f.wins = d.matchesWon;
        f.draws = d.matchesTied;
        f.losses = d.matchesLost;
        f.scored = d.goalsScored;
        f.received = d.goalsReceived;
        f.difference = cup.goalsDifference();
        f.points = cup.points();
    }
    // The placeholder character is always unlocked and is no one's to pick.
    f.unlockedPlayers = CountryPresets::getNumOfUnlockedPlayers() - 1;
    f.allPlayers = CountryPresets::getNumOfAvailablePlayers() - 1;
    return f;
}

} // namespace rinkmash
