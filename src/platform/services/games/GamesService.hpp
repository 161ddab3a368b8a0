#pragma once

#include "platform/services/games/GamesEvent.hpp"
#include "platform/signals/Signal.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The phone's games-service extension: a support test, start, sign-in with a signed-in query,
// score submission by leaderboard id, achievement unlock by id, loading the player's achievements,
// the achievements and leaderboard views, and the answers on onEvent.
//
// Callback rule: onEvent is dispatched from the main loop's queue, on a later turn than the call
// that caused it, never inside a request; a listener may call back into the service.
class GamesService {
public:
    GamesService();
    virtual ~GamesService();
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;

    virtual bool isSupported() const = 0;
    virtual void start() = 0;
    virtual bool isSignedIn() const = 0;
    virtual void signIn() = 0;
    virtual void submitScore(const std::string& leaderboardID, std::int64_t score) = 0;
    virtual void unlockAchievement(const std::string& achievementID) = 0;
    virtual void loadAchievements() = 0;
    virtual void showAchievements() = 0;
    // One board, or every board without an id.
    virtual void showLeaderboard(const std::optional<std::string>& leaderboardID) = 0;

    Signal<const GamesEvent&> onEvent;

protected:
    // Queues the answer for a later turn; dropped when the service is gone by then. onDelivery runs
    // just before the answer is dispatched (the service's own state changes as the answer arrives).
    void post(GamesEvent event, std::function<void()> onDelivery = {});
    // Expires with the service: for callbacks handed out that may outlive it.
    std::weak_ptr<int> aliveToken() const { return _alive; }

private:
    std::shared_ptr<int> _alive;
};

} // namespace platform
