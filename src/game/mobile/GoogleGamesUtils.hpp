#pragma once

#include "platform/services/games/GamesAchievement.hpp"
#include "platform/services/games/GamesService.hpp"
#include "platform/signals/Connection.hpp"
#include "platform/signals/Signal.hpp"
#include "platform/state/RunState.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veske {
class AchievementManager;
class Button;
class IAchievement;
} // namespace veske

namespace rinkmash {

// The games-service client: sign-in, the game's achievements mirrored to the service (each new
// unlock, and a one-way sync of earlier unlocks after sign-in), scores on the two leaderboards,
// the service's two views, and every result on a signal. Every call but signIn needs the service
// to be supported and the user signed in; otherwise it reports failure at once and does nothing.
// Without a service (setService was never given one, as on a desktop without the configuration)
// everything is unsupported.
class GoogleGamesUtils {
public:
    using ServiceList = std::optional<std::vector<platform::GamesAchievement>>;

    // The client, made on first use, over the service given to setService.
    static GoogleGamesUtils& getInstance();
    // A second direct construction throws "Only one instance of GoogleGamesUtils class allowed!".
    GoogleGamesUtils();
    ~GoogleGamesUtils();
    GoogleGamesUtils(const GoogleGamesUtils&) = delete;
    GoogleGamesUtils& operator=(const GoogleGamesUtils&) = delete;

    // The service the next client is made over (start-up, tests); none: unsupported.
    static void setService(std::shared_ptr<platform::GamesService> service);
    static const std::shared_ptr<platform::GamesService>& service();
    bool supported() const;

    // A bare button (no textures, no roll-over look, no release event) whose release signs in;
    // none when the service is unsupported.
    std::shared_ptr<veske::Button> getSignInButton();
    // Unsupported: false at once. Signed in already: true at once, without asking the service.
    void signIn();
    bool signedIn() const;
    // False, with a failed score result, when unsupported or not signed in.
    bool submitScore(const std::string& leaderboardID, int score);
    // Mirrors each later unlock of the manager. Linking the same manager again changes nothing; a
    // new manager takes the place of the old one.
    void linkAchievementManager(const std::shared_ptr<veske::AchievementManager>& achManager);
    bool onAchUnlocked(const std::shared_ptr<veske::IAchievement>& achievement);
    bool unlockAchievement(const std::string& androidID);
    // Loads the service's achievements and unlocks there every standard one the game has unlocked;
    // reports (true, list) at once after asking, without waiting for the unlock answers. Fails at
    // once without a linked manager; a sync asked for while one waits for its load joins it.
    bool syncAchievementsToGoogle();
    bool loadAchievements();
    bool displayAchievements();
    // One board, or every board without an id.
    bool displayLeaderBoards(const std::optional<std::string>& leaderboardID = std::nullopt);

    // The five results.
    platform::Signal<bool> onSignInResult_Sig;
    platform::Signal<bool, const std::string&, int> onSubmitScoreResult_Sig;
    platform::Signal<bool, const ServiceList&> onAchievementLoadResult_Sig;
    platform::Signal<bool, const ServiceList&> onSyncToGoogleResult_Sig;
    platform::Signal<bool, const std::string&> onAchievementUnlockResult_Sig;
    // The success flag of every score result (kept for its older listeners).
    platform::Signal<bool> onScoreResult_Sig;

    const std::shared_ptr<veske::AchievementManager>& linkedAchievementManager() const { return _achManager; }

    // Drops the client made by getInstance (the end of a run, tests).
    static void resetInstance();

private:
    void onServiceEvent(const platform::GamesEvent& event);
    void syncStep(bool success, const ServiceList& list);
    void scoreResult(bool success, const std::string& leaderboardID, int score);
    bool ready() const;

    std::shared_ptr<platform::GamesService> _service;
    std::shared_ptr<veske::AchievementManager> _achManager;
    platform::Connection _serviceConnection;
    platform::Connection _unlockConnection;
    platform::Signal<> _onSignedOut_Sig;
    platform::Signal<> _onViewClosed_Sig;
    bool _syncPending = false;
};

// Leaderboard ids, configured values.
struct AndroidLeaderboardIDs {
    static constexpr platform::RunValue<std::string, struct LeaderboardStarScore> STAR_SCORE{};
    static constexpr platform::RunValue<std::string, struct LeaderboardBestTournamentScore>
        BEST_TOURNAMENT_SCORE{};
};

} // namespace rinkmash
