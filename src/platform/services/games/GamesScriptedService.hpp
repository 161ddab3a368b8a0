#pragma once

#include "platform/services/games/GamesService.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The games service of the tests: requests are recorded, answers are whatever the test sends with
// answer() (delivered on a later turn, as the real service's).
class GamesScriptedService : public GamesService {
public:
    bool supported = true;
    bool signedIn = false;
    int starts = 0;
    int signIns = 0;
    int loads = 0;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::string> unlocks;
    int achievementViews = 0;
    std::vector<std::optional<std::string>> leaderboardViews;

    bool isSupported() const override { return supported; }
    void start() override { ++starts; }
    bool isSignedIn() const override { return signedIn; }
    void signIn() override { ++signIns; }
    void submitScore(const std::string& id, std::int64_t score) override { scores.emplace_back(id, score); }
    void unlockAchievement(const std::string& id) override { unlocks.push_back(id); }
    void loadAchievements() override { ++loads; }
    void showAchievements() override { ++achievementViews; }
    void showLeaderboard(const std::optional<std::string>& id) override { leaderboardViews.push_back(id); }

    // Sends an answer; a sign-in answer also sets the signed-in state the service reports.
    void answer(GamesEvent event) {
        if (event.kind == GamesEvent::Kind::SignInSucceeded) {
            signedIn = true;
        } else if (event.kind == GamesEvent::Kind::SignInFailed ||
                   event.kind == GamesEvent::Kind::SignedOut) {
            signedIn = false;
        }
        post(std::move(event));
    }
};

} // namespace platform
