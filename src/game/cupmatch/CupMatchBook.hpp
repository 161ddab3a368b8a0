#pragma once

#include "game/gameSetup/game/CupMatchResult.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veske {
class AchievementManager;
}

namespace rinkmash {

class CupStatsData;
class GameStats;
class UserData;

// The bookkeeping of one cup match level: what each goal pays and counts, what the after-match panel
// is told at the whistle, what a surrender and a paid restart take back, and the one after-match
// update that records the user's result in the cup, moves the cup on, pays the match, group, medal
// and place prizes, submits the leaderboard scores and saves. The user is the human side (player 2
// of the cup match), the opponent the computer.
//
// The update runs once per level: a second call (the rate prompt's early record, then Continue)
// does nothing, and from then on a restart is no longer for sale.
class CupMatchBook {
public:
    struct Submission {
        std::string leaderboardID;
        int score = 0;
        bool operator==(const Submission&) const = default;
    };
    struct Update {
        // False when the update had run before in this level.
        bool ran = false;
        CupMatchResult result;
        int coinsPaid = 0;
        // The leaderboard scores handed to the games service, in order.
        std::vector<Submission> submitted;
    };
    struct PanelLines {
        // The result amount, shown on the online-bonus line.
        int onlineCash = 0;
        // The result amount plus the coins gained since the kick-off (the panel's coin line).
        int bonusCash = 0;
    };

    CupMatchBook(std::shared_ptr<GameStats> stats, std::shared_ptr<UserData> userData,
                 std::shared_ptr<veske::AchievementManager> achievements);
    // A match left unrecorded no longer holds goals in play.
    ~CupMatchBook();
    CupMatchBook(const CupMatchBook&) = delete;
    CupMatchBook& operator=(const CupMatchBook&) = delete;

    // The user scored: counted, 10 coins at once and the cash sound. `frozen` and `inBubbleGum` are
    // the user's character's states at that moment.
    void userGoal(bool frozen, bool inBubbleGum);
    void computerGoal();
    // Takes the match's goals off the goal counts and counts a 0 : 3 loss in their place; the goal
    // coins stay paid. The caller sets the score to 0 : 3.
    void surrender(int userGoals, int opponentGoals);
    // A paid restart replaces the match on the score: its goals come off the counts (after a surrender
    // that is the 0 : 3), the per-match counters start again, and the user data is saved.
    void restart(int userGoals, int opponentGoals);
    bool surrendered() const { return _surrendered; }

    PanelLines matchEnded(int userGoals, int opponentGoals, int startingCash) const;

    Update afterMatchDataUpdate(int userGoals, int opponentGoals);
    bool afterMatchUpdateDone() const { return _updateDone; }
    // Restart is sold only while the result is not recorded.
    bool restartForSale() const { return !_updateDone; }

    // Plays a sound by name, skipping names that are not registered (the engine's sound manager when
    // unset).
    std::function<void(const std::string&)> playSound;

private:
    CupStatsData& cup() const;
    void pay(int coins, Update& update);
    void sound(const std::string& name) const;
    void checkGroup(int group) const;
    void submit(const std::string& id, int score, Update& update) const;
    // Tells the user data the goals counted but not yet in the cup record (UserData::setGoalsInPlay).
    void setGoalsInPlay(int scored, int received);

    std::shared_ptr<GameStats> _stats;
    std::shared_ptr<UserData> _userData;
    std::shared_ptr<veske::AchievementManager> _achievements;
    bool _surrendered = false;
    bool _updateDone = false;
    int _scoredInPlay = 0;
    int _receivedInPlay = 0;
};

} // namespace rinkmash
