#pragma once

#include <string>
#include <vector>

namespace veske {

// Where the engine keeps unlocked achievement ids when a game uses the manager's own persistence (the
// user data's achievement store). This game keeps its unlocks by title in its own user data instead.
class IUnlockStore {
public:
    virtual ~IUnlockStore() = default;
    virtual void saveUnlockedID(const std::string& achievementID) = 0;
    virtual std::vector<std::string> unlockedIDs() const = 0;
};

} // namespace veske
