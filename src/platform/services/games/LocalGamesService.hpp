#pragma once

#include "platform/services/games/GamesService.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::services {
class ConfigSection;
}

namespace platform {

// The desktop's games service, the section "gamesService" of the configuration file:
//
//     "gamesService": {"supported": true, "failSignIn": false,
//                      "incremental": ["..."], "hidden": ["..."]}
//
// A sign-in succeeds on the next turn of the main loop (or fails, with "failSignIn"); the player
// is signed out at every start. The catalogue is the game's achievement ids, standard and revealed
// unless the section lists them as incremental or hidden; unlocks and the best score of each
// leaderboard are kept in the store STORE_ID in the data folder, so they outlive the run. The two
// views are drawn by whoever sets the view handler (the game, as its own windows); without one a
// view is dismissed at once.
class LocalGamesService : public GamesService {
public:
    static constexpr const char* SECTION = "gamesService";
    static constexpr const char* STORE_ID = "localGamesService";

    enum class View { Achievements, Leaderboard };
    // Shows a view; `dismissed` is to be called once when it goes away.
    using ViewHandler = std::function<void(View view, const std::optional<std::string>& leaderboardID,
                                           std::function<void()> dismissed)>;

    struct Options {
        bool supported = false;
        bool failSignIn = false;
        std::vector<std::string> incremental;
        std::vector<std::string> hidden;
        static Options fromSection(const services::ConfigSection& section);
    };

    LocalGamesService(Options options, std::vector<std::string> achievementIDs);

    bool isSupported() const override { return _options.supported; }
    // Reads the store.
    void start() override;
    bool isSignedIn() const override { return _signedIn; }
    void signIn() override;
    void submitScore(const std::string& leaderboardID, std::int64_t score) override;
    void unlockAchievement(const std::string& achievementID) override;
    void loadAchievements() override;
    void showAchievements() override;
    void showLeaderboard(const std::optional<std::string>& leaderboardID) override;

    void setViewHandler(ViewHandler handler) { _viewHandler = std::move(handler); }
    void setFailSignIn(bool fail) { _options.failSignIn = fail; }
    // The catalogue in the game's order, with the states kept.
    const std::vector<GamesAchievement>& achievements() const { return _achievements; }
    std::optional<std::int64_t> bestScore(const std::string& leaderboardID) const;
    const std::map<std::string, std::int64_t>& bestScores() const { return _scores; }

private:
    void save();
    void show(View view, const std::optional<std::string>& leaderboardID, GamesEvent::Kind dismissedKind);

    Options _options;
    std::vector<GamesAchievement> _achievements;
    std::map<std::string, std::int64_t> _scores;
    ViewHandler _viewHandler;
    bool _signedIn = false;
    bool _signingIn = false;
};

} // namespace platform
