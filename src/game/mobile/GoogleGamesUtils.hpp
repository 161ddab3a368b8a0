#pragma once

#include "platform/signals/Signal.hpp"

#include <memory>
#include <string>

namespace rinkmash {

// The games-service client. There is no games service on the desktop (supported is false): a
// sign-in answers false and no score is submitted.
class GoogleGamesUtils {
public:
    static constexpr bool supported = false;

    // The client, made on first use.
    static GoogleGamesUtils& getInstance();
    // A second direct construction throws "Only one instance of GoogleGamesUtils class allowed!".
    GoogleGamesUtils();
    ~GoogleGamesUtils();
    GoogleGamesUtils(const GoogleGamesUtils&) = delete;
    GoogleGamesUtils& operator=(const GoogleGamesUtils&) = delete;

    // Answers on onSignInResult_Sig: false where the service is unsupported.
    void signIn();
    bool signedIn() const { return _signedIn; }
    // False, with a false score result, when unsupported or not signed in.
    bool submitScore(const std::string& leaderboardID, int score);

    platform::Signal<bool> onSignInResult_Sig;
    platform::Signal<bool> onScoreResult_Sig;

    // Drops the client made by getInstance (the end of a run, tests).
    static void resetInstance();

private:
    bool _signedIn = false;
};

// Leaderboard ids, configured values.
struct AndroidLeaderboardIDs {
    static inline std::string STAR_SCORE;
    static inline std::string BEST_TOURNAMENT_SCORE;
};

} // namespace rinkmash
