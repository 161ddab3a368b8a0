/*
 * Tests achievements group by group and moves each one that unlocks from the groups to the
 * unlocked lists. Checks come from the one-second timer, the per-frame call or an on-demand call,
 * and all pass through checkAchievements. Unlocks by title or id skip the test and go through
 * unlockFound; both ways meet in record, and the _recorded set keeps an achievement from being
 * recorded twice. Membership is held twice, in the group lists and in each achievement's own list
 * of group numbers, so changes have to keep the two in step.
 */
#include "veske/unlockables/AchievementManager.hpp"

#include "platform/error/Error.hpp"

#include <algorithm>

namespace veske {

AchievementManager::AchievementManager(platform::TimerQueue* timers) : oneSecondTimer(1000, 0, timers) {
    // The handler captures this, so the manager must stay at one address; its copy operations are
    // deleted.
    oneSecondTimer.onTimer.add([this](int) { checkAchievements(GLOBAL_1S_TIMER_GROUP); });
    oneSecondTimer.start();
}

void AchievementManager::addAchievement(const AchievementPtr& achievement) {
    if (!achievement) {
        return;
    }
    // Compares pointers, not ids: two objects with the same id are both kept.
    if (std::find(_achievements.begin(), _achievements.end(), achievement) == _achievements.end()) {
        _achievements.push_back(achievement);
    }
}

void AchievementManager::addToGroup(const AchievementPtr& achievement, int group) {
    // The range test comes before the null test, so a bad group throws even for a null
    // achievement.
    if (!validGroup(group)) {
        throw platform::RangeError("[AchievementManager] group " + std::to_string(group) +
                                   " is out of range 0 - " + std::to_string(NUM_GROUPS - 1));
    }
    if (!achievement) {
        return;
    }
    // Membership is read from the achievement's own list, which avoids a search through the group.
    // The change is made on a copy and written back through setGroups.
    std::vector<int> own = achievement->groups();
    if (std::find(own.begin(), own.end(), group) != own.end()) {
        return;
    }
    own.push_back(group);
    achievement->setGroups(std::move(own));
    groups[static_cast<std::size_t>(group)].push_back(achievement);
}

void AchievementManager::removeFromGroup(const AchievementPtr& achievement, int group) {
    if (!validGroup(group) || !achievement) {
        return;
    }
    auto& members = groups[static_cast<std::size_t>(group)];
    members.erase(std::remove(members.begin(), members.end(), achievement), members.end());
    std::vector<int> own = achievement->groups();
    own.erase(std::remove(own.begin(), own.end(), group), own.end());
    achievement->setGroups(std::move(own));
}

void AchievementManager::removeFromAllGroups(const AchievementPtr& achievement) {
    if (!achievement) {
        return;
    }
    // The loop reads the achievement's own list by reference, so that list is emptied only after
    // the loop.
    for (int g : achievement->groups()) {
        if (validGroup(g)) {
            auto& members = groups[static_cast<std::size_t>(g)];
            members.erase(std::remove(members.begin(), members.end(), achievement), members.end());
        }
    }
    achievement->setGroups({});
}

int AchievementManager::checkAchievements(int achievementGroup) {
    if (!validGroup(achievementGroup)) {
        return 0;
    }
    // A snapshot: every member is tested once even when an unlock changes the list.
    std::vector<AchievementPtr> members = groups[static_cast<std::size_t>(achievementGroup)];
    int count = 0;
    for (const AchievementPtr& a : members) {
        // The deep test also brings the requirements up to date, so they need not be in a group
        // themselves.
        if (a->checkUnlocked(true)) {
            auto& live = groups[static_cast<std::size_t>(achievementGroup)];
            live.erase(std::remove(live.begin(), live.end(), a), live.end());
            // An achievement recorded earlier, by id for example, leaves the group here but is not
            // counted, and achievementUnlocked then ignores it.
            if (_recorded.count(a.get()) == 0) {
                ++count;
            }
            achievementUnlocked(a);
        }
    }
    return count;
}

void AchievementManager::doEnterFrameCheck() {
    if (!groups[LEVEL_EACH_FRAME_GROUP].empty()) {
        checkAchievements(LEVEL_EACH_FRAME_GROUP);
    }
    ++_frameCouter15;
    ++_frameCouter60;
    // The counter reaches 15 on the 15th call and restarts at 0. On the 60th call both counters
    // are due, so group 8 is tested and then group 9.
    if (_frameCouter15 >= 15) {
        _frameCouter15 = 0;
        checkAchievements(LEVEL_15_FRAMES_GROUP);
    }
    if (_frameCouter60 >= 60) {
        _frameCouter60 = 0;
        checkAchievements(LEVEL_60_FRAMES_GROUP);
    }
}

void AchievementManager::record(const AchievementPtr& achievement) {
    // Raw pointers can serve as keys because _unlockedAchievements holds a shared pointer to the
    // same object, so its address is not reused.
    _recorded.insert(achievement.get());
    _justUnlocked.push_back(achievement);
    _unlockedAchievements.push_back(achievement);
    removeFromAllGroups(achievement);
}

void AchievementManager::achievementUnlocked(const AchievementPtr& achievement) {
    if (!achievement || _recorded.count(achievement.get()) != 0) {
        return;
    }
    // Recorded before the signal goes out, so a listener that starts another check cannot cause a
    // second announcement.
    record(achievement);
    onAchievementUnlocked_Sig.dispatch(achievement);
}

void AchievementManager::unlockFound(const AchievementPtr& achievement, bool dispatchSignal) {
    if (!achievement || _recorded.count(achievement.get()) != 0) {
        return;
    }
    // No test has run on this path, so the latch is set by hand, whatever the state of the
    // requirements.
    achievement->unlock();
    record(achievement);
    if (dispatchSignal) {
        onAchievementUnlocked_Sig.dispatch(achievement);
    }
}

void AchievementManager::unlockAchievementWithTitle(const std::string& achievementTitle,
                                                    bool dispatchSignal) {
    // With equal titles only the first one registered is considered; if it is already recorded,
    // the later ones are not tried.
    auto it = std::find_if(_achievements.begin(), _achievements.end(),
                           [&](const AchievementPtr& a) { return a->title() == achievementTitle; });
    if (it != _achievements.end()) {
        unlockFound(*it, dispatchSignal);
    }
}

void AchievementManager::unlockAchievement(const std::string& achievementID, bool dispatchSignal) {
    auto it = std::find_if(_achievements.begin(), _achievements.end(),
                           [&](const AchievementPtr& a) { return a->ID() == achievementID; });
    if (it != _achievements.end()) {
        unlockFound(*it, dispatchSignal);
    }
}

std::vector<AchievementManager::AchievementPtr> AchievementManager::groupMembers(int group) const {
    if (!validGroup(group)) {
        return {};
    }
    return groups[static_cast<std::size_t>(group)];
}

namespace {

template <class Get>
AchievementManager::AchievementPtr findBy(const std::vector<AchievementManager::AchievementPtr>& list,
                                          const std::string& id, Get get) {
    for (const auto& a : list) {
        // The getter arrives as a pointer to an IAchievement member function, so one search serves
        // all three store ids.
        if ((a.get()->*get)() == id) {
            return a;
        }
    }
    return nullptr;
}

} // namespace

AchievementManager::AchievementPtr AchievementManager::findAchWithAndroidID(const std::string& id) const {
    return findBy(_achievements, id, &IAchievement::androidID);
}

AchievementManager::AchievementPtr AchievementManager::findAchWithAMAZONID(const std::string& id) const {
    return findBy(_achievements, id, &IAchievement::amazonID);
}

AchievementManager::AchievementPtr AchievementManager::findAchWithIOSID(const std::string& id) const {
    return findBy(_achievements, id, &IAchievement::iosID);
}

void AchievementManager::setSuspendTimerCheck(bool suspend) {
    // Without a change of state the running timer is left alone. Suspending stops only the clock;
    // an explicit check of group 6 still works.
    if (suspend == _suspendTimerCheck) {
        return;
    }
    _suspendTimerCheck = suspend;
    if (suspend) {
        oneSecondTimer.stop();
    } else {
        oneSecondTimer.start();
    }
}

void AchievementManager::saveUnlockedAchievement(const AchievementPtr& achievement) {
    // record() does not write to the store, so saving an unlock takes a call here.
    if (_unlockStore && achievement) {
        _unlockStore->saveUnlockedID(achievement->ID());
    }
}

void AchievementManager::loadUnlockedAchievements() {
    if (!_unlockStore) {
        return;
    }
    for (const std::string& id : _unlockStore->unlockedIDs()) {
        // Loaded unlocks are not announced, though they do enter justUnlocked(). Achievements must
        // be registered before loading, because an id without a match is skipped.
        unlockAchievement(id, false);
    }
}

} // namespace veske
