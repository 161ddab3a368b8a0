/*
 * Keeps one display slot per stack, all empty until a derived class fills them, and clears slots
 * and listeners on disposal.
 */
#include "veske/unlockables/objectives/ObjectiveDisplayAnimator.hpp"

namespace veske {

// Negative counts become 0 before the cast, which would otherwise turn them into a huge size.
ObjectiveDisplayAnimator::ObjectiveDisplayAnimator(int nOfObjectives)
    : _activeDisplays(static_cast<std::size_t>(nOfObjectives > 0 ? nOfObjectives : 0)),
      _nOfObjectives(nOfObjectives > 0 ? nOfObjectives : 0) {}

void ObjectiveDisplayAnimator::setDisplayPosition(int, double, double) {}

std::shared_ptr<IObjectiveDisplay> ObjectiveDisplayAnimator::getActiveDisplay(int index) const {
    if (index < 0 || index >= static_cast<int>(_activeDisplays.size())) {
        return nullptr;
    }
    return _activeDisplays[static_cast<std::size_t>(index)];
}

void ObjectiveDisplayAnimator::dispose() {
    onNewDisplayReady_Sig.removeAll();
    onNextAnimationReady_Sig.removeAll();
    // The slots are emptied but not removed, so valid indexes still answer with null.
    for (auto& d : _activeDisplays) {
        d.reset();
    }
    platform::Sprite::dispose();
}

} // namespace veske
