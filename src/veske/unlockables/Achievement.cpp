/*
 * Decides whether an achievement is met by walking its requirements, and latches the answer so
 * that later tests skip the walk. Requirements may have requirements of their own, so a deep test
 * and the progress figure both recurse.
 */
#include "veske/unlockables/Achievement.hpp"

#include <utility>

namespace veske {

Achievement::Achievement(std::string ID, std::string title, std::string description, int rewardDollars,
                         int rewardStars, std::shared_ptr<void> graphic)
    : _title(std::move(title)), _description(std::move(description)), _graphic(std::move(graphic)),
      _ID(std::move(ID)), _rewardDollars(rewardDollars), _rewardStars(rewardStars) {}

bool Achievement::checkUnlocked(bool deepCheck) {
    if (_unlocked) {
        return true;
    }
    for (const auto& req : reqs) {
        // A deep test can latch the requirements it visits; a shallow one only reads flags that
        // earlier tests or unlocks set.
        bool met = deepCheck ? req->checkUnlocked(true) : req->unlocked();
        if (!met) {
            return false;
        }
    }
    _unlocked = true;
    return true;
}

UnlockProgress Achievement::getUnlockedProgress() const {
    if (_unlocked) {
        return UnlockProgress::full();
    }
    std::vector<UnlockProgress> parts;
    parts.reserve(reqs.size());
    for (const auto& req : reqs) {
        parts.push_back(req->getUnlockedProgress());
    }
    // Each direct requirement weighs the same: progress of 1 and 0.5 gives 0.75.
    return UnlockProgress::mean(parts);
}

void Achievement::addUnlockable(std::shared_ptr<IUnlockable> unlockable) {
    if (unlockable) {
        reqs.push_back(std::move(unlockable));
    }
}

} // namespace veske
