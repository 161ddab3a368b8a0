/*
 * Combines a list of requirements into one latched result and one averaged progress.
 */
#include "veske/unlockables/objectives/Objective.hpp"

#include <utility>

namespace veske {

Objective::Objective(std::string title, std::string description, int rewardDollars, int rewardStars,
                     std::shared_ptr<void> graphic)
    : _title(std::move(title)), _description(std::move(description)), _rewardDollars(rewardDollars),
      _rewardStars(rewardStars), _graphic(std::move(graphic)) {}

bool Objective::checkUnlocked(bool deepCheck) {
    if (_unlocked) {
        return true;
    }
    // A deep check tests the requirements in order and stops at the first unmet one, so later ones
    // are not tested or latched in that pass. A shallow check only reads their latches.
    for (const auto& req : _requirements) {
        if (!(deepCheck ? req->checkUnlocked(true) : req->unlocked())) {
            return false;
        }
    }
    // Also reached with no requirements, so an empty objective is met at its first check.
    _unlocked = true;
    return true;
}

UnlockProgress Objective::getUnlockedProgress() const {
    std::vector<UnlockProgress> parts;
    parts.reserve(_requirements.size());
    for (const auto& req : _requirements) {
        parts.push_back(req->getUnlockedProgress());
    }
    return UnlockProgress::mean(parts);
}

void Objective::addUnlockable(std::shared_ptr<IUnlockable> requirement) {
    if (requirement) {
        _requirements.push_back(std::move(requirement));
    }
}

void Objective::dispose() {
    _requirements.clear();
    _graphic.reset();
    _groups.clear();
}

} // namespace veske
