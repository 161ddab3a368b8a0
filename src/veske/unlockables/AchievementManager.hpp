#pragma once

#include "platform/app/Timer.hpp"
#include "platform/signals/Signal.hpp"
#include "veske/unlockables/IAchievement.hpp"
#include "veske/unlockables/IUnlockStore.hpp"

#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace veske {

// The registry of achievements: sorts them into numbered check groups, tests a group when asked or on
// its own clock, records what unlocked and announces each unlock once on onAchievementUnlocked_Sig.
class AchievementManager {
public:
    using AchievementPtr = std::shared_ptr<IAchievement>;

    static constexpr int ALL = 0;
    static constexpr int ALL_LOCKED = 1;
    static constexpr int GLOBAL_ON_DEMAND_GROUP_1 = 2;
    static constexpr int GLOBAL_ON_DEMAND_GROUP_2 = 3;
    static constexpr int GLOBAL_ON_DEMAND_GROUP_3 = 4;
    static constexpr int GLOBAL_ON_DEMAND_GROUP_4 = 5;
    static constexpr int GLOBAL_1S_TIMER_GROUP = 6;
    static constexpr int LEVEL_EACH_FRAME_GROUP = 7;
    static constexpr int LEVEL_15_FRAMES_GROUP = 8;
    static constexpr int LEVEL_60_FRAMES_GROUP = 9;
    static constexpr int LEVEL_END_GROUP = 10;
    static constexpr int NUM_GROUPS = 11;

    // Starts the one-second timer that tests group 6, on `timers` or, when none is given, on the
    // running App's timer queue (platform::UninitializedError when there is neither).
    explicit AchievementManager(platform::TimerQueue* timers = nullptr);
    AchievementManager(const AchievementManager&) = delete;
    AchievementManager& operator=(const AchievementManager&) = delete;

    // Appends it to the registry unless it is there already.
    void addAchievement(const AchievementPtr& achievement);
    // Joins the group unless it is a member; RangeError for a group outside 0 ... 10.
    void addToGroup(const AchievementPtr& achievement, int group);
    void removeFromGroup(const AchievementPtr& achievement, int group);
    void removeFromAllGroups(const AchievementPtr& achievement);

    // Tests every member of the group as it stands now, records those that unlocked and returns their
    // number; 0 for a group outside 0 ... 10.
    int checkAchievements(int achievementGroup);
    // Once per level update: group 7 when it has members, group 8 every 15th and group 9 every 60th
    // call.
    void doEnterFrameCheck();
    int doOnDemandAchievements1Check() { return checkAchievements(GLOBAL_ON_DEMAND_GROUP_1); }
    int doOnDemandAchievements2Check() { return checkAchievements(GLOBAL_ON_DEMAND_GROUP_2); }
    int doOnDemandAchievements3Check() { return checkAchievements(GLOBAL_ON_DEMAND_GROUP_3); }
    int doOnDemandAchievements4Check() { return checkAchievements(GLOBAL_ON_DEMAND_GROUP_4); }
    int doOnLevelEndAchievementsCheck() { return checkAchievements(LEVEL_END_GROUP); }

    // Records an unlock found by a test: the unlocked lists, out of every group, then the signal. An
    // achievement already recorded is not recorded or announced again.
    void achievementUnlocked(const AchievementPtr& achievement);
    // The first registered achievement with that title or id is unlocked and recorded, and announced
    // only when asked. An unknown title or id, or one already unlocked, changes nothing.
    void unlockAchievementWithTitle(const std::string& achievementTitle, bool dispatchSignal = false);
    void unlockAchievement(const std::string& achievementID, bool dispatchSignal = false);

    const std::vector<AchievementPtr>& achievements() const { return _achievements; }
    const std::vector<AchievementPtr>& unlockedAchievements() const { return _unlockedAchievements; }
    const std::vector<AchievementPtr>& justUnlocked() const { return _justUnlocked; }
    // The members of a group, in order; empty for a group outside 0 ... 10.
    std::vector<AchievementPtr> groupMembers(int group) const;

    AchievementPtr findAchWithAndroidID(const std::string& id) const;
    AchievementPtr findAchWithAMAZONID(const std::string& id) const;
    AchievementPtr findAchWithIOSID(const std::string& id) const;

    bool suspendTimerCheck() const { return _suspendTimerCheck; }
    void setSuspendTimerCheck(bool suspend);

    // The engine's own persistence of unlocks by id; both do nothing without a store.
    void setUnlockStore(std::shared_ptr<IUnlockStore> store) { _unlockStore = std::move(store); }
    void saveUnlockedAchievement(const AchievementPtr& achievement);
    void loadUnlockedAchievements();

    int frameCouter15() const { return _frameCouter15; }
    int frameCouter60() const { return _frameCouter60; }

    platform::Signal<AchievementPtr> onAchievementUnlocked_Sig;

private:
    void record(const AchievementPtr& achievement);
    void unlockFound(const AchievementPtr& achievement, bool dispatchSignal);
    static bool validGroup(int group) { return group >= 0 && group < NUM_GROUPS; }

    std::vector<AchievementPtr> _achievements;
    std::array<std::vector<AchievementPtr>, NUM_GROUPS> groups;
    std::vector<AchievementPtr> _justUnlocked;
    std::vector<AchievementPtr> _unlockedAchievements;
    std::unordered_set<const IAchievement*> _recorded;
    bool _suspendTimerCheck = false;
    platform::Timer oneSecondTimer;
    int _frameCouter15 = 0;
    int _frameCouter60 = 0;
    std::shared_ptr<IUnlockStore> _unlockStore;
};

} // namespace veske
