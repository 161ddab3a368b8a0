/*
 * Drives the slots through a cycle of testing, animating and moving on. checkObjectives tests the
 * ready slots; with an animator, a met slot stops being ready. The animator's first signal then
 * moves the stack to its next objective on a fresh display, and its second makes the slot ready
 * again. Without an animator, a met slot stays ready and the manager does not advance its stack.
 */
#include "veske/unlockables/objectives/ObjectiveManager.hpp"

#include <utility>

namespace veske {

ObjectiveManager::ObjectiveManager() {
    _factory = [] { return std::make_shared<ObjectiveDisplayAnimator>(NUM_OF_STACKS); };
}

ObjectiveManager::~ObjectiveManager() {
    // The animator is shared with the caller and its listeners capture this manager, so they must
    // be removed before the manager goes away.
    if (_animator) {
        _animator->dispose();
    }
}

bool ObjectiveManager::setObjectiveStack(int index, std::shared_ptr<ObjectiveStack> stack) {
    if (!validIndex(index)) {
        return false;
    }
    auto i = static_cast<std::size_t>(index);
    _stacks[i] = std::move(stack);
    // Set even for a null stack, so passing null for an unused slot still lets initialization
    // complete.
    _ready[i] = true;
    // A stack set while an animator exists takes over the slot's current display at once.
    if (_animator && _stacks[i]) {
        _stacks[i]->setObjectiveDisplay(_animator->getActiveDisplay(index));
        _stacks[i]->updateDisplay();
    }
    _initialized = true;
    for (bool r : _ready) {
        _initialized = _initialized && r;
    }
    return true;
}

bool ObjectiveManager::linkStackToDisplay(int index, std::shared_ptr<IObjectiveDisplay> display) {
    if (!validIndex(index) || !_stacks[static_cast<std::size_t>(index)]) {
        return false;
    }
    auto& s = _stacks[static_cast<std::size_t>(index)];
    s->setObjectiveDisplay(std::move(display));
    s->updateDisplay();
    return true;
}

std::shared_ptr<ObjectiveDisplayAnimator> ObjectiveManager::getDisplayObject() {
    _animator = _factory();
    static constexpr double kX[NUM_OF_STACKS] = {43, 255, 467};
    for (int i = 0; i < NUM_OF_STACKS; ++i) {
        _animator->setDisplayPosition(i, kX[i], 0);
    }
    _animator->onNewDisplayReady_Sig.add(
        [this](std::shared_ptr<IObjectiveDisplay> display, int index) { onNewDisplayReady(display, index); });
    _animator->onNextAnimationReady_Sig.add([this](int index) { onNewObjectiveReady(index); });
    for (int i = 0; i < NUM_OF_STACKS; ++i) {
        linkStackToDisplay(i, _animator->getActiveDisplay(i));
        // A slot still waiting on an earlier animator is tested again; its latched objective reads
        // as met at once and then waits for the new animator.
        _ready[static_cast<std::size_t>(i)] = true;
    }
    return _animator;
}

void ObjectiveManager::releaseDisplayObject() {
    // Detach the displays first, so that later updates from the stacks do not reach displays of a
    // disposed animator.
    for (auto& s : _stacks) {
        if (s) {
            s->setObjectiveDisplay(nullptr);
        }
    }
    if (_animator) {
        _animator->dispose();
        _animator.reset();
    }
}

int ObjectiveManager::checkObjectives() {
    for (std::size_t i = 0; i < _stacks.size(); ++i) {
        auto& s = _stacks[i];
        if (!s || !_ready[i]) {
            continue;
        }
        bool met = s->checkActiveObjective();
        s->updateDisplay();
        if (met && _animator) {
            // The latched objective would otherwise test as met again on each call while its
            // completion is being shown.
            _ready[i] = false;
        }
    }
    return 0;
}

void ObjectiveManager::onNewDisplayReady(const std::shared_ptr<IObjectiveDisplay>& display, int index) {
    if (!validIndex(index) || !_stacks[static_cast<std::size_t>(index)]) {
        return;
    }
    auto& s = _stacks[static_cast<std::size_t>(index)];
    // Advance before attaching, since attaching shows whatever objective is active at that moment.
    s->moveToNextObjective();
    s->setObjectiveDisplay(display);
    s->updateDisplay();
}

void ObjectiveManager::onNewObjectiveReady(int index) {
    if (!validIndex(index) || !_stacks[static_cast<std::size_t>(index)]) {
        return;
    }
    // A stack that has run out stays not ready, so checkObjectives skips it from then on.
    if (_stacks[static_cast<std::size_t>(index)]->activeObjective()) {
        _ready[static_cast<std::size_t>(index)] = true;
    }
}

void ObjectiveManager::clearStacks() {
    for (std::size_t i = 0; i < _stacks.size(); ++i) {
        if (_stacks[i]) {
            _stacks[i]->dispose();
        }
        _stacks[i].reset();
        _ready[i] = false;
    }
}

bool ObjectiveManager::allObjectivesCompleted() const {
    if (!_initialized) {
        return false;
    }
    for (std::size_t i = 0; i < _stacks.size(); ++i) {
        // A slot without a stack has nothing to complete.
        if (_ready[i] && _stacks[i] && !_stacks[i]->completed()) {
            return false;
        }
    }
    return true;
}

bool ObjectiveManager::ready(int index) const {
    return validIndex(index) && _ready[static_cast<std::size_t>(index)];
}

const std::shared_ptr<ObjectiveStack>& ObjectiveManager::stack(int index) const {
    // Gives the returned reference something to refer to when the index is out of range.
    static const std::shared_ptr<ObjectiveStack> none;
    return validIndex(index) ? _stacks[static_cast<std::size_t>(index)] : none;
}

} // namespace veske
