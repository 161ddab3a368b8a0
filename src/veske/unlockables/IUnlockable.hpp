#pragma once

#include "veske/unlockables/UnlockProgress.hpp"

namespace veske {

// Something that is met once and for good: an achievement, an objective or one of their requirements.
class IUnlockable {
public:
    virtual ~IUnlockable() = default;

    // Met once and for good.
    virtual bool unlocked() const = 0;
    // Tests now, latches, and answers unlocked().
    virtual bool checkUnlocked(bool deepCheck = false) = 0;
    // Progress from 0 to 1, exact.
    virtual UnlockProgress getUnlockedProgress() const = 0;

    double getUnlockedRatio() const { return getUnlockedProgress().ratio(); }
};

} // namespace veske
