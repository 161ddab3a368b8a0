#pragma once

#include "veske/unlockables/objectives/IObjectiveDisplay.hpp"
#include "veske/unlockables/objectives/Objective.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// An ordered list of objectives worked through one at a time.
class ObjectiveStack {
public:
    static constexpr const char* NO_OBJECTIVES_MSG = "All Objectives Completed";

    // The first objective added becomes active.
    void addObjective(std::shared_ptr<Objective> objective);
    // The next objective (wrapping when circular), or none past the last.
    std::shared_ptr<Objective> moveToNextObjective();
    // False without an active objective, else its deep check.
    bool checkActiveObjective();
    // The active objective's progress in whole percent, cut (0 without an active objective).
    int percentageUnlocked() const;
    void updateDisplay();

    const std::shared_ptr<IObjectiveDisplay>& objectiveDisplay() const { return _objectiveDisplay; }
    // Attaching makes the display show the active objective and its percentage, or that none is left.
    void setObjectiveDisplay(std::shared_ptr<IObjectiveDisplay> display);

    // At least one objective and none active.
    bool completed() const { return !stack.empty() && !_activeObjective; }
    const std::shared_ptr<Objective>& activeObjective() const { return _activeObjective; }
    int activeIndex() const { return _activeIndex; }
    const std::vector<std::shared_ptr<Objective>>& objectives() const { return stack; }
    void dispose();

    bool isCircular = false;

private:
    std::vector<std::shared_ptr<Objective>> stack;
    std::shared_ptr<Objective> _activeObjective;
    int _activeIndex = -1;
    std::shared_ptr<IObjectiveDisplay> _objectiveDisplay;
};

} // namespace veske
