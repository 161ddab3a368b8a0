#pragma once

#include "platform/state/RunState.hpp"

#include <memory>
#include <typeinfo>
#include <utility>

namespace baseutils {
class LocaleManager;
}

namespace veske {

class AchievementManager;
class AUserData;
class ObjectiveManager;
class ScreenManager;
class UpgradeManager;

// The static service locator: the long-lived services of the run. Each is set once by its owner
// during start-up (the engine: screen and locale managers; the main class: user data, statistics,
// achievements) and lives until reset(), which releases them in the reverse order of their creation.
class Game {
public:
    static const std::shared_ptr<AchievementManager>& achievementsManager() {
        return slots().achievementsManager;
    }
    static const std::shared_ptr<ObjectiveManager>& objectivesManager() { return slots().objectivesManager; }
    static const std::shared_ptr<UpgradeManager>& upgradesManager() { return slots().upgradesManager; }
    static const std::shared_ptr<baseutils::LocaleManager>& localeManager() { return slots().localeManager; }
    static const std::shared_ptr<ScreenManager>& screenManager() { return slots().screenManager; }
    static const std::shared_ptr<AUserData>& userData() { return slots().userData; }
    // The statistics object, untyped here (the game's GameStats); statsAs answers none for another type.
    static const std::shared_ptr<void>& stats() { return slots().stats; }
    template <class T> static std::shared_ptr<T> statsAs() {
        const auto& s = slots();
        if (!s.stats || s.statsType == nullptr || *s.statsType != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(s.stats);
    }

    static void setAchievementsManager(std::shared_ptr<AchievementManager> m) {
        slots().achievementsManager = std::move(m);
    }
    static void seObjectivesManager(std::shared_ptr<ObjectiveManager> m) {
        slots().objectivesManager = std::move(m);
    }
    static void setUpgradesManager(std::shared_ptr<UpgradeManager> m) {
        slots().upgradesManager = std::move(m);
    }
    static void setLocales(std::shared_ptr<baseutils::LocaleManager> m) {
        slots().localeManager = std::move(m);
    }
    static void setScreenManager(std::shared_ptr<ScreenManager> m) { slots().screenManager = std::move(m); }
    static void setUserData(std::shared_ptr<AUserData> u) { slots().userData = std::move(u); }
    template <class T> static void setStats(std::shared_ptr<T> stats) {
        slots().statsType = stats ? &typeid(T) : nullptr;
        slots().stats = std::move(stats);
    }

    template <class T>
    static void init(std::shared_ptr<AchievementManager> aManager, std::shared_ptr<ObjectiveManager> oManager,
                     std::shared_ptr<UpgradeManager> uManager, std::shared_ptr<T> stats) {
        setAchievementsManager(std::move(aManager));
        seObjectivesManager(std::move(oManager));
        setUpgradesManager(std::move(uManager));
        setStats(std::move(stats));
    }

    // Releases every service, latest first: achievements, upgrades, objectives, statistics, user data,
    // languages, screens.
    static void reset() {
        auto& s = slots();
        s.achievementsManager.reset();
        s.upgradesManager.reset();
        s.objectivesManager.reset();
        s.stats.reset();
        s.statsType = nullptr;
        s.userData.reset();
        s.localeManager.reset();
        s.screenManager.reset();
    }

private:
    struct Slots {
        std::shared_ptr<AchievementManager> achievementsManager;
        std::shared_ptr<ObjectiveManager> objectivesManager;
        std::shared_ptr<UpgradeManager> upgradesManager;
        std::shared_ptr<baseutils::LocaleManager> localeManager;
        std::shared_ptr<ScreenManager> screenManager;
        std::shared_ptr<void> stats;
        const std::type_info* statsType = nullptr;
        std::shared_ptr<AUserData> userData;

        ~Slots() {
            // The services go latest first, as reset() releases them.
            achievementsManager.reset();
            upgradesManager.reset();
            objectivesManager.reset();
            stats.reset();
            userData.reset();
            localeManager.reset();
            screenManager.reset();
        }
    };
    // The slots of the current run.
    static Slots& slots() { return platform::RunState::current().get<Slots>(); }
};

} // namespace veske
