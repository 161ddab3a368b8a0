#pragma once

#include <memory>

namespace veske {

class Objective;

// A display slot of one objective stack.
class IObjectiveDisplay {
public:
    virtual ~IObjectiveDisplay() = default;
    virtual void displayObjective(const std::shared_ptr<Objective>& objective) = 0;
    virtual void displayNoObjective() = 0;
    // The active objective's progress in whole percent, 0 to 100.
    virtual void setPercentageUnlocked(int percent) = 0;
};

} // namespace veske
