/*
 * Passes the game's requests to the games service and turns the service's events into signals. A
 * request that cannot be made fails at once through its return value and, for most kinds, its
 * signal; one that is made gets its result later through onServiceEvent. Achievements flow one
 * way, from the linked manager to the service, either as they unlock or through a sync that first
 * loads the service's list. The service is taken at construction, so setService has to come before
 * the first getInstance.
 */
#include "game/mobile/GoogleGamesUtils.hpp"

#include "platform/error/Error.hpp"
#include "platform/state/RunState.hpp"
#include "veske/display/button/Button.hpp"
#include "veske/unlockables/AchievementManager.hpp"
#include "veske/unlockables/IAchievement.hpp"

namespace rinkmash {

namespace {
// The instance of the run and the one alive, if any.
struct Instances {
    // Not owning: it also covers a client constructed directly, which the pointer below knows
    // nothing of.
    GoogleGamesUtils* living = nullptr;
    std::unique_ptr<GoogleGamesUtils> instance;
};
Instances& instances() {
    return platform::RunState::current().get<Instances>();
}
std::shared_ptr<platform::GamesService>& gService() {
    struct Block {
        std::shared_ptr<platform::GamesService> value;
    };
    return platform::RunState::current().get<Block>().value;
}
} // namespace

GoogleGamesUtils& GoogleGamesUtils::getInstance() {
    if (!instances().instance) {
        // The constructor throws if a directly made client is still alive, and then nothing is
        // stored here.
        instances().instance = std::make_unique<GoogleGamesUtils>();
    }
    return *instances().instance;
}

void GoogleGamesUtils::setService(std::shared_ptr<platform::GamesService> service) {
    gService() = std::move(service);
}

const std::shared_ptr<platform::GamesService>& GoogleGamesUtils::service() {
    return gService();
}

GoogleGamesUtils::GoogleGamesUtils() {
    if (instances().living != nullptr) {
        throw platform::IllegalOperationError("Only one instance of GoogleGamesUtils class allowed!");
    }
    instances().living = this;
    // The client keeps its own share of the service, so a later setService does not reach a client
    // that already exists.
    _service = gService();
    if (supported()) {
        _service->start();
        _serviceConnection =
            _service->onEvent.add([this](const platform::GamesEvent& event) { onServiceEvent(event); });
    }
}

GoogleGamesUtils::~GoogleGamesUtils() {
    // Both listeners capture this, so they must be gone before the object is.
    _serviceConnection.disconnect();
    _unlockConnection.disconnect();
    if (instances().living == this) {
        instances().living = nullptr;
    }
}

bool GoogleGamesUtils::supported() const {
    return _service && _service->isSupported();
}

bool GoogleGamesUtils::signedIn() const {
    return supported() && _service->isSignedIn();
}

bool GoogleGamesUtils::ready() const {
    return signedIn();
}

std::shared_ptr<veske::Button> GoogleGamesUtils::getSignInButton() {
    if (!supported()) {
        return nullptr;
    }
    auto button = veske::Button::create();
    button->setName("ggSignInBtn");
    button->setOverStateEnabled(false);
    // The client is looked up at the moment of release instead of being captured, so a button that
    // outlives the client does nothing, and after a reset it reaches the new one.
    button->setReleaseCallback([](const std::string&, const platform::Value&) {
        if (instances().instance) {
            instances().instance->signIn();
        }
    });
    return button;
}

void GoogleGamesUtils::signIn() {
    if (!supported()) {
        onSignInResult_Sig.dispatch(false);
        return;
    }
    if (_service->isSignedIn()) {
        onSignInResult_Sig.dispatch(true);
        return;
    }
    // The answer comes as a SignInSucceeded or SignInFailed event, which dispatches the same
    // signal as the two shortcuts above.
    _service->signIn();
}

void GoogleGamesUtils::scoreResult(bool success, const std::string& leaderboardID, int score) {
    // The detailed result goes out before the bare success flag; immediate refusals and service
    // answers share this path, so listeners see one order.
    onSubmitScoreResult_Sig.dispatch(success, leaderboardID, score);
    onScoreResult_Sig.dispatch(success);
}

bool GoogleGamesUtils::submitScore(const std::string& leaderboardID, int score) {
    if (!ready()) {
        scoreResult(false, leaderboardID, score);
        return false;
    }
    _service->submitScore(leaderboardID, score);
    return true;
}

void GoogleGamesUtils::linkAchievementManager(const std::shared_ptr<veske::AchievementManager>& achManager) {
    // The connection is checked too, so that the same manager is linked again if its listener has
    // been dropped.
    if (achManager == _achManager && _unlockConnection.connected()) {
        return;
    }
    // Without this, unlocks of the old manager would still be sent. A null manager simply leaves
    // the client unlinked.
    _unlockConnection.disconnect();
    _achManager = achManager;
    if (_achManager) {
        _unlockConnection = _achManager->onAchievementUnlocked_Sig.add(
            [this](const std::shared_ptr<veske::IAchievement>& a) { onAchUnlocked(a); });
    }
}

bool GoogleGamesUtils::onAchUnlocked(const std::shared_ptr<veske::IAchievement>& achievement) {
    // An achievement with an empty androidID has no counterpart on the service, so it is skipped
    // without a failure signal.
    if (!ready() || !achievement || achievement->androidID().empty()) {
        return false;
    }
    unlockAchievement(achievement->androidID());
    return true;
}

bool GoogleGamesUtils::unlockAchievement(const std::string& androidID) {
    if (!ready()) {
        onAchievementUnlockResult_Sig.dispatch(false, androidID);
        return false;
    }
    _service->unlockAchievement(androidID);
    return true;
}

bool GoogleGamesUtils::syncAchievementsToGoogle() {
    // Nothing to sync from without a manager: a failure, not a crash.
    if (!ready() || !_achManager) {
        onSyncToGoogleResult_Sig.dispatch(false, std::nullopt);
        return false;
    }
    // The load already under way will answer this request as well: two calls give one load and one
    // sync result.
    if (_syncPending) {
        return true;
    }
    // Set before the request, so that the answer finds the flag whenever it arrives.
    _syncPending = true;
    _service->loadAchievements();
    return true;
}

bool GoogleGamesUtils::loadAchievements() {
    if (!ready()) {
        onAchievementLoadResult_Sig.dispatch(false, std::nullopt);
        return false;
    }
    _service->loadAchievements();
    return true;
}

void GoogleGamesUtils::syncStep(bool success, const ServiceList& list) {
    // Cleared before any signal goes out, so a listener of the sync result can start another sync
    // at once.
    _syncPending = false;
    // The manager is checked again because it may have been unlinked while the load was under way.
    if (!success || !list || !_achManager) {
        onSyncToGoogleResult_Sig.dispatch(false, std::nullopt);
        return;
    }
    for (const auto& remote : *list) {
        // What the service sends is outside data: an entry it does not define is left alone.
        if (!remote.valid() || remote.type == platform::GamesAchievement::TYPE_INCREMENTAL ||
            remote.state == platform::GamesAchievement::STATE_UNLOCKED) {
            continue;
        }
        auto ach = _achManager->findAchWithAndroidID(remote.id);
        // Only unlocks the game knows of are sent; an id the manager does not find is passed over,
        // and nothing is unlocked in the game.
        if (ach && ach->unlocked()) {
            unlockAchievement(remote.id);
        }
    }
    onSyncToGoogleResult_Sig.dispatch(true, list);
}

bool GoogleGamesUtils::displayAchievements() {
    if (!ready()) {
        return false;
    }
    _service->showAchievements();
    return true;
}

bool GoogleGamesUtils::displayLeaderBoards(const std::optional<std::string>& leaderboardID) {
    if (!ready()) {
        return false;
    }
    _service->showLeaderboard(leaderboardID);
    return true;
}

void GoogleGamesUtils::onServiceEvent(const platform::GamesEvent& event) {
    using Kind = platform::GamesEvent::Kind;
    switch (event.kind) {
    case Kind::SignInSucceeded:
        onSignInResult_Sig.dispatch(true);
        break;
    case Kind::SignInFailed:
        onSignInResult_Sig.dispatch(false);
        break;
    case Kind::SignedOut:
        _onSignedOut_Sig.dispatch();
        break;
    case Kind::ScoreSubmitted:
    case Kind::ScoreFailed:
        scoreResult(event.kind == Kind::ScoreSubmitted, event.id, static_cast<int>(event.score));
        break;
    case Kind::AchievementUnlocked:
        onAchievementUnlockResult_Sig.dispatch(true, event.id);
        break;
    case Kind::AchievementUnlockFailed:
        onAchievementUnlockResult_Sig.dispatch(false, event.id);
        break;
    case Kind::AchievementsLoaded:
    case Kind::AchievementsLoadFailed: {
        const bool ok = event.kind == Kind::AchievementsLoaded;
        // A failed load hands on no list at all, which listeners can tell from a successful load
        // with an empty list.
        const ServiceList list = ok ? ServiceList(event.achievements) : std::nullopt;
        // The sync's step runs once, on the first load answer after it asked.
        if (_syncPending) {
            syncStep(ok, list);
        }
        // Sent after the sync's own result, and for each load answer, including a load that only a
        // sync asked for. Likewise a plain load's answer completes a waiting sync.
        onAchievementLoadResult_Sig.dispatch(ok, list);
        break;
    }
    case Kind::AchievementsViewDismissed:
    case Kind::LeaderboardViewDismissed:
        _onViewClosed_Sig.dispatch();
        break;
    }
}

void GoogleGamesUtils::resetInstance() {
    // Destroying the client also clears living, so the next getInstance can build a new one over
    // the current service.
    instances().instance.reset();
}

} // namespace rinkmash
