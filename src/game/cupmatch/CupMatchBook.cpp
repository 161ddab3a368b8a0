/*
 * Goals go into the cup's shared counters the moment they fall, so surrender and restart work by
 * subtracting the current score again, and the caller must pass the score those counters were
 * built from. A second pair of numbers, the goals in play, is mirrored to the user data until the
 * result is recorded. afterMatchDataUpdate then turns the result into counters, coins, scores and
 * a save, reading the returned CupMatchResult because the cup itself has moved on by then.
 */
#include "game/cupmatch/CupMatchBook.hpp"

#include "game/assets/SoundAssets.hpp"
#include "game/gameSetup/game/CupCoins.hpp"
#include "game/cupmatch/NetworkState.hpp"
#include "game/gameSetup/countries/CountryPresets.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/gameSetup/game/GroupPresets.hpp"
#include "game/mobile/GoogleGamesUtils.hpp"
#include "game/mobile/Tracker.hpp"
#include "game/model/UserData.hpp"
#include "game/statistics/GameStats.hpp"
#include "platform/error/Error.hpp"
#include "platform/framework/Engine.hpp"
#include "veske/unlockables/AchievementManager.hpp"

#include <algorithm>

namespace rinkmash {

namespace {

// Gives -1 for an id that is not in the list, so callers must test the index before using it.
int indexIn(const std::vector<std::string>& list, const std::string& id) {
    auto it = std::find(list.begin(), list.end(), id);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

} // namespace

CupMatchBook::CupMatchBook(std::shared_ptr<GameStats> stats, std::shared_ptr<UserData> userData,
                           std::shared_ptr<veske::AchievementManager> achievements)
    : _stats(std::move(stats)), _userData(std::move(userData)), _achievements(std::move(achievements)) {
    if (!_stats) {
        throw platform::ArgumentError("[CupMatchBook] the statistics are required");
    }
}

CupMatchBook::~CupMatchBook() {
    // Writes to the user data only when something is still in play; after a recorded match both
    // numbers are already 0.
    if (_scoredInPlay != 0 || _receivedInPlay != 0) {
        setGoalsInPlay(0, 0);
    }
}

void CupMatchBook::setGoalsInPlay(int scored, int received) {
    _scoredInPlay = scored;
    _receivedInPlay = received;
    if (_userData) {
        _userData->setGoalsInPlay(scored, received);
    }
}

// Dereferences without a check, so the statistics must already hold cup stats with data. Changes
// through the reference land directly in the shared counters.
CupStatsData& CupMatchBook::cup() const {
    return *_stats->cupStats()->data();
}

void CupMatchBook::sound(const std::string& name) const {
    // A set playSound replaces the engine completely; with neither a hook nor an engine the call
    // is silent.
    if (playSound) {
        playSound(name);
    } else if (auto* engine = platform::Engine::instance()) {
        if (engine->sound().getSound(name)) {
            engine->sound().play(name);
        }
    }
}

void CupMatchBook::checkGroup(int group) const {
    if (_achievements) {
        _achievements->checkAchievements(group);
    }
}

// Adds to the balance and to the update's total together, so coinsPaid covers the after-match
// coins but not the goal coins, which userGoal adds to the balance itself. Zero or negative
// amounts are ignored, so callers can pass a prize of 0 unchecked.
void CupMatchBook::pay(int coins, Update& update) {
    if (coins <= 0) {
        return;
    }
    _stats->setCurrency_Coin(_stats->currency_Coin() + coins);
    update.coinsPaid += coins;
}

void CupMatchBook::submit(const std::string& id, int score, Update& update) const {
    update.submitted.push_back({id, score});
    GoogleGamesUtils::getInstance().submitScore(id, score);
}

void CupMatchBook::userGoal(bool frozen, bool inBubbleGum) {
    auto& c = cup();
    ++c.perCup_scoredGoals;
    ++c.goalsScored;
    setGoalsInPlay(_scoredInPlay + 1, _receivedInPlay);
    _stats->setCurrency_Coin(_stats->currency_Coin() + CupCoins::GOAL);
    sound(SoundAssets::Effect_Cash);
    if (frozen) {
        ++c.scoredWhenFrozen;
    }
    if (inBubbleGum) {
        ++c.scoredWhenBubbleGummed;
    }
}

void CupMatchBook::computerGoal() {
    auto& c = cup();
    ++c.perCup_receivedGoals;
    ++c.goalsReceived;
    setGoalsInPlay(_scoredInPlay, _receivedInPlay + 1);
}

// Example: the cup counts stand at 7 scored and 4 received, 2 : 1 of them from this match. Taking
// the match off leaves 5 and 3, and the 0 : 3 makes them 5 and 6. The score must then really be 0
// : 3, because a later restart subtracts whatever is on the board.
void CupMatchBook::surrender(int userGoals, int opponentGoals) {
    auto& c = cup();
    c.perCup_scoredGoals -= userGoals;
    c.perCup_receivedGoals -= opponentGoals;
    c.goalsScored -= userGoals;
    c.goalsReceived -= opponentGoals;
    c.goalsReceived += 3;
    c.perCup_receivedGoals += 3;
    _surrendered = true;
    setGoalsInPlay(0, 3);
}

// Undoes the match by its score: after the surrender example, restart(0, 3) brings 5 and 6 back to
// 5 and 3, the counts before the kick-off. Coins are not touched. The method does not test whether
// the update has run, so ask restartForSale() first: a recorded result is not taken back here.
void CupMatchBook::restart(int userGoals, int opponentGoals) {
    _stats->cupStats()->resetStatsForNewMatch();
    auto& c = cup();
    c.perCup_scoredGoals -= userGoals;
    c.perCup_receivedGoals -= opponentGoals;
    c.goalsScored -= userGoals;
    c.goalsReceived -= opponentGoals;
    _surrendered = false;
    setGoalsInPlay(0, 0);
    if (_userData) {
        _userData->flushData();
    }
}

// A preview that pays nothing. With a balance of 100 at the kick-off and 130 now, a result worth
// 20 gives onlineCash 20 and bonusCash 50. The result coins must not be paid yet, or they would be
// counted twice in bonusCash.
CupMatchBook::PanelLines CupMatchBook::matchEnded(int userGoals, int opponentGoals, int startingCash) const {
    PanelLines lines;
    lines.onlineCash = CupCoins::result(userGoals, opponentGoals);
    lines.bonusCash = lines.onlineCash + (_stats->currency_Coin() - startingCash);
    return lines;
}

CupMatchBook::Update CupMatchBook::afterMatchDataUpdate(int userGoals, int opponentGoals) {
    Update update;
    if (_updateDone) {
        return update;
    }
    // Set before any work, so a repeated call cannot pay or count again.
    _updateDone = true;
    update.ran = true;
    // Everything below reaches the device together: the result, the cup's new state and the coins.
    std::unique_ptr<UserData::FlushBatch> batch;
    // The batch has to be declared outside this block: it must live until the function returns,
    // and a local inside the braces would end at once.
    if (_userData) {
        batch = std::make_unique<UserData::FlushBatch>(*_userData);
    }
    const CupMatchResult r = Cup::recordUserMatch(userGoals, opponentGoals);
    update.result = r;
    // In the record now (or, without a next match, never to be): the counts are saved whole.
    setGoalsInPlay(0, 0);
    // A result that was not recorded changes no counters and pays nothing, but still falls through
    // to the save at the end.
    if (r.recorded) {
        auto& c = cup();
        ++c.matchesPlayed;
        // A surrendered match counts as played and lost, yet its 0 : 3 is kept out of the
        // goal-difference record.
        if (!_surrendered) {
            _stats->cupStats()->recordMatchResult(r.userGoals - r.opponentGoals);
        }
        if (r.won) {
            ++c.matchesWon;
            // stateBefore and level describe the match just played; asking the cup for its present
            // state would describe the next step.
            const bool lastLevel = r.stateBefore == Cup::KO_STATE && r.level == Cup::NUM_LEVELS - 1;
            sound(lastLevel ? SoundAssets::Tournament_Won : SoundAssets::Match_Won);
            // A win by less than three goals clears the flag: 5 : 3 gives 2 < 3, while 6 : 3 gives
            // 3 < 3 and keeps it. Only wins are tested here.
            if (r.userGoals - 3 < r.opponentGoals) {
                c.perCup_stillWith3PointsDifference = false;
            }
            // Ten goals ahead is enough: 10 : 0 gives 0 >= 0.
            if (r.userGoals - 10 >= r.opponentGoals) {
                c.matchWonWith10MoreGoals = true;
            }
            if (r.opponentGoals == 0) {
                ++c.matchesWith0ReceivedGoals;
            }
        } else if (r.lost) {
            ++c.matchesLost;
            sound(SoundAssets::Match_Lost);
        } else {
            ++c.matchesTied;
        }

        const int resultCoins = CupCoins::result(r.userGoals, r.opponentGoals);
        pay(resultCoins, update);
        // The online bonus is the result amount paid a second time, decided by the connection at
        // this moment and not at the whistle.
        if (NetworkState::connected()) {
            pay(resultCoins, update);
        }

        if (r.stateBefore == Cup::GROUP_STATE) {
            // A cup that ends in the group stage is counted as played here; one that goes on to
            // the knock-out is counted when it ends, so each is counted once.
            if (r.groupStageEnded) {
                pay(r.groupReward, update);
                if (r.enteredKnockOut) {
                    ++c.groupsWon;
                } else {
                    ++c.cupsPlayed;
                }
            }
        } else if (r.cupEnded) {
            if (_userData) {
                _userData->globalStats().set("inviteRewarded", false);
            }
            ++c.cupsPlayed;
            const std::string& country = Cup::currentTeamID();
            // Offset by 100 for the tracker: 20 scored and 12 received give 108. The leaderboard
            // below gets the plain difference, 8, with negative values raised to 0.
            const int cupScore = 100 + c.perCup_scoredGoals - c.perCup_receivedGoals;
            // Medals and the star score need the last level to have been played. An earlier
            // knock-out skips to the place prize and the tournament score.
            if (r.lastLevelPlayed) {
                pay(CupCoins::medal(r.medal), update);
                switch (r.medal) {
                case CupMedal::Gold: {
                    ++c.goldCupWon;
                    if (c.perCup_stillWith3PointsDifference) {
                        c.cupWonWith3PointsDifference = true;
                    }
                    if (c.perCup_receivedGoals == 0) {
                        c.cupWonWith0ReceivedGoals = true;
                    }
                    const int countryIndex = indexIn(CountryPresets::list(), country);
                    // Guards both an unknown country (-1) and a counter array shorter than the
                    // country list; in either case just this counter is skipped. The group below
                    // is handled alike.
                    if (countryIndex >= 0 && countryIndex < static_cast<int>(c.cupWonForCountry.size())) {
                        ++c.cupWonForCountry[static_cast<std::size_t>(countryIndex)];
                    }
                    const int groupIndex = indexIn(GroupPresets::list(), Cup::currentGroupID());
                    if (groupIndex >= 0 && groupIndex < static_cast<int>(c.cupWonForGroups.size())) {
                        ++c.cupWonForGroups[static_cast<std::size_t>(groupIndex)];
                    }
                    Tracker::trackEvent("tournament_won", "Gold", country, cupScore);
                    break;
                }
                case CupMedal::Silver:
                    ++c.silverCupWon;
                    Tracker::trackEvent("tournament_won", "Silver", country, cupScore);
                    break;
                case CupMedal::Bronze:
                    ++c.bronzeCupWon;
                    Tracker::trackEvent("tournament_won", "Bronze", country, cupScore);
                    break;
                case CupMedal::Potato:
                    ++c.potatoCupWon;
                    break;
                case CupMedal::None:
                    break;
                }
                const int unlocked =
                    _achievements ? static_cast<int>(_achievements->unlockedAchievements().size()) : 0;
                // The number of unlocked achievements is read before the group check that follows,
                // so the score does not wait for its outcome.
                submit(AndroidLeaderboardIDs::STAR_SCORE, _stats->cupStats()->stars() + unlocked, update);
                checkGroup(veske::AchievementManager::GLOBAL_ON_DEMAND_GROUP_1);
            }
            pay(CupCoins::placePrize(r.finalPlace), update);
            submit(AndroidLeaderboardIDs::BEST_TOURNAMENT_SCORE,
                   std::max(0, c.perCup_scoredGoals - c.perCup_receivedGoals), update);
        }
    }
    if (_userData) {
        _userData->flushData();
    }
    return update;
}

} // namespace rinkmash
