/*
 * Plays a games service on the desktop, with its state in memory and a copy in a shared object.
 * start() merges the stored unlocks and scores into that state, and save() writes the whole state
 * back, so start() has to come before any score or unlock, or the stored values are replaced.
 * Scores, unlocks and views depend on the signed-in flag, which changes only when a sign-in answer
 * is delivered. Answers travel through the inherited post(), so even an immediate refusal arrives
 * on a later turn.
 */
#include "platform/services/games/LocalGamesService.hpp"

#include "platform/services/ConfigSection.hpp"
#include "platform/storage/SharedObject.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool listed(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A whole number that a score can be; anything else in the store is left out.
std::optional<std::int64_t> wholeScore(const Value& v) {
    if (!v.isNumber()) {
        return std::nullopt;
    }
    const double n = v.asNumber();
    // Up to 9.0e15, just under 2^53, a double holds each whole number exactly, so the cast loses
    // nothing. 12.0 becomes 12; 12.5 is refused.
    if (!std::isfinite(n) || n != std::floor(n) || std::fabs(n) > 9.0e15) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(n);
}

} // namespace

LocalGamesService::Options LocalGamesService::Options::fromSection(const services::ConfigSection& section) {
    Options o;
    o.supported = section.getBool("supported", false);
    o.failSignIn = section.getBool("failSignIn", false);
    o.incremental = section.getStringList("incremental");
    o.hidden = section.getStringList("hidden");
    return o;
}

// Empty ids are skipped, and a repeated id keeps its first place, so each id names one catalogue
// entry.
LocalGamesService::LocalGamesService(Options options, std::vector<std::string> achievementIDs)
    : _options(std::move(options)) {
    for (auto& id : achievementIDs) {
        if (id.empty() || std::any_of(_achievements.begin(), _achievements.end(),
                                      [&](const GamesAchievement& a) { return a.id == id; })) {
            continue;
        }
        GamesAchievement a;
        a.type = listed(_options.incremental, id) ? GamesAchievement::TYPE_INCREMENTAL
                                                  : GamesAchievement::TYPE_STANDARD;
        a.state =
            listed(_options.hidden, id) ? GamesAchievement::STATE_HIDDEN : GamesAchievement::STATE_REVEALED;
        // Moved last, because the two lookups above still read id.
        a.id = std::move(id);
        _achievements.push_back(std::move(a));
    }
}

void LocalGamesService::start() {
    if (!isSupported()) {
        return;
    }
    auto store = SharedObject::getLocal(STORE_ID);
    const Value kept = store->data().get("achievements");
    if (kept.isObject()) {
        // Goes through the catalogue rather than the store, so a stored id the game does not list
        // is ignored, and the next save drops it. The fallback of -1 matches no state, whereas 0
        // would mean unlocked.
        for (auto& a : _achievements) {
            // Only an unlock is kept: the catalogue's type and starting state come from the game.
            if (kept.get(a.id).isObject() &&
                kept.get(a.id).get("state").asInt(-1) == GamesAchievement::STATE_UNLOCKED) {
                a.state = GamesAchievement::STATE_UNLOCKED;
            }
        }
    }
    const Value scores = store->data().get("scores");
    if (scores.isObject()) {
        for (const auto& [board, value] : scores.entries()) {
            if (auto s = wholeScore(value); s && !board.empty()) {
                _scores[board] = *s;
            }
        }
    }
}

// Rebuilds both objects from memory and replaces the stored ones whole.
void LocalGamesService::save() {
    auto store = SharedObject::getLocal(STORE_ID);
    Value achievements = Value::object();
    for (const auto& a : _achievements) {
        achievements.set(a.id, Value::object({{"type", a.type}, {"state", a.state}}));
    }
    Value scores = Value::object();
    for (const auto& [board, best] : _scores) {
        scores.set(board, static_cast<double>(best));
    }
    store->data().set("achievements", achievements);
    store->data().set("scores", scores);
    // A failed write is reported by the store and tried again with the next save.
    store->flush();
}

void LocalGamesService::signIn() {
    if (!isSupported() || _signedIn) {
        // Already signed in, the request simply succeeds again; unsupported, it fails. Neither
        // touches the flags.
        post(GamesEvent::of(_signedIn ? GamesEvent::Kind::SignInSucceeded : GamesEvent::Kind::SignInFailed));
        return;
    }
    if (_signingIn) {
        return;
    }
    // One answer for the requests made while it is on its way.
    _signingIn = true;
    // Copied now, so a setFailSignIn() call made while the answer is queued affects the next
    // request, not this one.
    const bool fail = _options.failSignIn;
    post(GamesEvent::of(fail ? GamesEvent::Kind::SignInFailed : GamesEvent::Kind::SignInSucceeded),
         [this, fail] {
             // Both flags change just before listeners hear the answer, so a listener sees the new
             // state and may call signIn() again after a failure.
             _signingIn = false;
             _signedIn = !fail;
         });
}

void LocalGamesService::submitScore(const std::string& leaderboardID, std::int64_t score) {
    auto answer = GamesEvent::of(GamesEvent::Kind::ScoreFailed, leaderboardID, score);
    if (_signedIn && !leaderboardID.empty()) {
        auto it = _scores.find(leaderboardID);
        // With a best of 500, a 400 changes nothing and a 600 is stored and saved; both are
        // answered with ScoreSubmitted and the score that was sent. The first score of a board is
        // kept whatever its value.
        if (it == _scores.end() || score > it->second) {
            _scores[leaderboardID] = score;
            save();
        }
        answer.kind = GamesEvent::Kind::ScoreSubmitted;
    }
    post(std::move(answer));
}

void LocalGamesService::unlockAchievement(const std::string& achievementID) {
    auto answer = GamesEvent::of(GamesEvent::Kind::AchievementUnlockFailed, achievementID);
    auto it = std::find_if(_achievements.begin(), _achievements.end(),
                           [&](const GamesAchievement& a) { return a.id == achievementID; });
    // Signed out or with an unknown id the prepared failure goes out. Unlocking twice succeeds
    // both times but writes the store once.
    if (_signedIn && it != _achievements.end()) {
        if (it->state != GamesAchievement::STATE_UNLOCKED) {
            it->state = GamesAchievement::STATE_UNLOCKED;
            save();
        }
        answer.kind = GamesEvent::Kind::AchievementUnlocked;
    }
    post(std::move(answer));
}

void LocalGamesService::loadAchievements() {
    auto answer = GamesEvent::of(_signedIn ? GamesEvent::Kind::AchievementsLoaded
                                           : GamesEvent::Kind::AchievementsLoadFailed);
    if (_signedIn) {
        // A copy taken now; an unlock made before delivery does not appear in this answer.
        answer.achievements = _achievements;
    }
    post(std::move(answer));
}

std::optional<std::int64_t> LocalGamesService::bestScore(const std::string& leaderboardID) const {
    auto it = _scores.find(leaderboardID);
    return it == _scores.end() ? std::nullopt : std::optional<std::int64_t>(it->second);
}

void LocalGamesService::show(View view, const std::optional<std::string>& leaderboardID,
                             GamesEvent::Kind dismissedKind) {
    // Signed out, no view opens and no dismissal is sent, so a caller must not wait for one.
    if (!_signedIn) {
        return;
    }
    // The handler may hold this callback longer than the service lives, so it carries the token
    // and does nothing once that has expired.
    auto dismissed = [this, alive = aliveToken(), dismissedKind] {
        if (!alive.expired()) {
            post(GamesEvent::of(dismissedKind));
        }
    };
    if (_viewHandler) {
        _viewHandler(view, leaderboardID, dismissed);
    } else {
        dismissed();
    }
}

void LocalGamesService::showAchievements() {
    show(View::Achievements, std::nullopt, GamesEvent::Kind::AchievementsViewDismissed);
}

void LocalGamesService::showLeaderboard(const std::optional<std::string>& leaderboardID) {
    show(View::Leaderboard, leaderboardID, GamesEvent::Kind::LeaderboardViewDismissed);
}

} // namespace platform
