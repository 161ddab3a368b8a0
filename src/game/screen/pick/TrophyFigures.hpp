#pragma once

namespace rinkmash {

// Every figure the trophy room shows, read from the model at once.
struct TrophyFigures {
    int stars = 0;
    int gold = 0;
    int silver = 0;
    int bronze = 0;
    int unlockedAchievements = 0;
    int allAchievements = 0;
    int matches = 0;
    int wins = 0;
    int draws = 0;
    int losses = 0;
    int scored = 0;
    int received = 0;
    int difference = 0;
    int points = 0;
    int unlockedPlayers = 0;
    int allPlayers = 0;

    static TrophyFigures read();
};

} // namespace rinkmash
