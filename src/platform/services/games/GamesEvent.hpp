#pragma once

#include "platform/services/games/GamesAchievement.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One answer of the games service.
struct GamesEvent {
    enum class Kind {
        SignInSucceeded,
        SignInFailed,
        SignedOut,
        ScoreSubmitted,
        ScoreFailed,
        AchievementUnlocked,
        AchievementUnlockFailed,
        AchievementsLoaded,
        AchievementsLoadFailed,
        AchievementsViewDismissed,
        LeaderboardViewDismissed,
    };
    Kind kind = Kind::SignInFailed;
    // The leaderboard of a score answer, the achievement of an unlock answer.
    std::string id;
    std::int64_t score = 0;
    // The player's achievements of AchievementsLoaded.
    std::vector<GamesAchievement> achievements;

    static GamesEvent of(Kind kind, std::string id = {}, std::int64_t score = 0) {
        GamesEvent e;
        e.kind = kind;
        e.id = std::move(id);
        e.score = score;
        return e;
    }
};

} // namespace platform
