/*
 * Assembles the game model in one pass: user data is loaded first, statistics are restored from it
 * or made new, and achievements are then built on those statistics. Each step reads what the one
 * before it produced, so the order is fixed. The returned model shares ownership of all three
 * parts.
 */
#include "game/model/GameModel.hpp"

#include "game/gameSetup/ModelReport.hpp"
#include "game/gameSetup/game/Cup.hpp"
#include "game/model/RinkmashAchievements.hpp"

namespace rinkmash {

std::unique_ptr<GameModel> GameModel::start(const Options& options) {
    auto model = std::make_unique<GameModel>();
    Cup::initCup();
    model->userData = std::make_shared<UserData>(options.gameID, options.userID, options.companionStoreIDs);
    IPlayerSaveSink::install(model->userData);
    model->userData->getAndLoadUser(options.userID);

    // The saved user map decides, not the initialised mark: statistics found are restored, and only a
    // user map without them gets the starting wallet.
    platform::Value saved = model->userData->getGameStatsSaveObject();
    if (saved.isObject()) {
        // Has to exist before GameStats is constructed, because reported() is asked about problems
        // raised during that construction.
        ModelReport::Watch watch;
        model->stats = std::make_shared<GameStats>(saved);
        if (watch.reported()) {
            model->userData->reportDamaged("the saved statistics were damaged (reported above)");
        }
    } else {
        model->stats = std::make_shared<GameStats>();
        model->freshStatistics = true;
    }
    model->userData->linkGameStats(model->stats);
    bool markMissing = !model->userData->isUserInitialized(options.userID);

    model->achievements = std::make_shared<veske::AchievementManager>(options.timers);
    if (options.addUnlockListeners) {
        options.addUnlockListeners(*model->achievements);
    }
    RinkmashAchievements::initAchievements(*model->achievements, *model->stats);
    // A weak pointer keeps the unlock listener from extending the user data's life; once that is
    // gone, an unlock is not saved.
    std::weak_ptr<UserData> user = model->userData;
    model->achievements->onAchievementUnlocked_Sig.add([user](std::shared_ptr<veske::IAchievement> a) {
        if (auto u = user.lock()) {
            u->saveUnlockedAchievement(a);
        }
    });
    // Needs the achievements already on the manager, since saved unlocks are applied to them.
    model->userData->loadUnlockedAchievements(*model->achievements);

    // Either condition is enough: a user marked as initialized but without statistics is still
    // flushed.
    if (markMissing || model->freshStatistics) {
        std::optional<platform::Value> entry = model->userData->gameData().storedValue(options.userID);
        if (entry && entry->isObject()) {
            entry->set("initialized", true);
        }
        model->userData->flushData();
    }
    return model;
}

} // namespace rinkmash
