/*
 * Walks a list of objectives with one active at a time and mirrors the active one to an optional
 * display. Checking an objective does not advance the stack; the owner calls moveToNextObjective
 * for that, then attaches or updates the display.
 */
#include "veske/unlockables/objectives/ObjectiveStack.hpp"

#include <utility>

namespace veske {

void ObjectiveStack::addObjective(std::shared_ptr<Objective> objective) {
    if (!objective) {
        return;
    }
    stack.push_back(std::move(objective));
    if (stack.size() == 1) {
        _activeIndex = 0;
        _activeObjective = stack.front();
    }
}

std::shared_ptr<Objective> ObjectiveStack::moveToNextObjective() {
    ++_activeIndex;
    if (_activeIndex >= static_cast<int>(stack.size())) {
        // With two objectives the index goes 0, 1 and then back to 0 when circular, or to -1 with
        // no active objective otherwise.
        _activeIndex = (isCircular && !stack.empty()) ? 0 : -1;
    }
    _activeObjective = _activeIndex >= 0 ? stack[static_cast<std::size_t>(_activeIndex)] : nullptr;
    return _activeObjective;
}

bool ObjectiveStack::checkActiveObjective() {
    return _activeObjective && _activeObjective->checkUnlocked(true);
}

int ObjectiveStack::percentageUnlocked() const {
    return _activeObjective ? _activeObjective->getUnlockedProgress().percentTruncated() : 0;
}

void ObjectiveStack::updateDisplay() {
    // Refreshes the percentage only; the objective itself, or the lack of one, is shown when a
    // display is attached.
    if (_objectiveDisplay && _activeObjective) {
        _objectiveDisplay->setPercentageUnlocked(percentageUnlocked());
    }
}

void ObjectiveStack::setObjectiveDisplay(std::shared_ptr<IObjectiveDisplay> display) {
    _objectiveDisplay = std::move(display);
    if (!_objectiveDisplay) {
        return;
    }
    if (_activeObjective) {
        _objectiveDisplay->displayObjective(_activeObjective);
        _objectiveDisplay->setPercentageUnlocked(percentageUnlocked());
    } else {
        _objectiveDisplay->displayNoObjective();
    }
}

void ObjectiveStack::dispose() {
    for (auto& o : stack) {
        // Disposes the objectives themselves, so other holders of these shared pointers see them
        // emptied too.
        o->dispose();
    }
    stack.clear();
    _activeObjective.reset();
    _activeIndex = -1;
    _objectiveDisplay.reset();
}

} // namespace veske
