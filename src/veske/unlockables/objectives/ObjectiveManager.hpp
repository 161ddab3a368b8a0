#pragma once

#include "veske/unlockables/objectives/ObjectiveDisplayAnimator.hpp"
#include "veske/unlockables/objectives/ObjectiveStack.hpp"

#include <array>
#include <functional>
#include <memory>

namespace veske {

// Runs three objective stacks side by side. Each frame it tests the active objective of every ready
// slot; with a display animator a met slot waits until the animator has shown the change.
class ObjectiveManager {
public:
    static constexpr int NUM_OF_STACKS = 3;
    using AnimatorFactory = std::function<std::shared_ptr<ObjectiveDisplayAnimator>()>;

    ObjectiveManager();
    ~ObjectiveManager();
    ObjectiveManager(const ObjectiveManager&) = delete;
    ObjectiveManager& operator=(const ObjectiveManager&) = delete;

    // False for an index outside 0 ... 2.
    bool setObjectiveStack(int index, std::shared_ptr<ObjectiveStack> stack);
    // False for an index outside 0 ... 2 or an empty slot.
    bool linkStackToDisplay(int index, std::shared_ptr<IObjectiveDisplay> display);
    // A new animator (from the factory) for the three slots, linked to every stack; the caller releases
    // the previous one before asking again.
    std::shared_ptr<ObjectiveDisplayAnimator> getDisplayObject();
    void releaseDisplayObject();
    // The per-frame test; returns 0.
    int checkObjectives();
    void doEnterFrameCheck() { checkObjectives(); }
    void onNewDisplayReady(const std::shared_ptr<IObjectiveDisplay>& display, int index);
    void onNewObjectiveReady(int index);
    void clearStacks();

    // False until initialised; then whether every ready slot that holds a stack holds a completed one.
    bool allObjectivesCompleted() const;
    bool initialized() const { return _initialized; }
    bool ready(int index) const;
    const std::shared_ptr<ObjectiveStack>& stack(int index) const;
    const std::shared_ptr<ObjectiveDisplayAnimator>& objectivesDisplay() const { return _animator; }

    // What getDisplayObject builds; the engine's empty animator by default.
    void setAnimatorFactory(AnimatorFactory factory) { _factory = std::move(factory); }

private:
    static bool validIndex(int i) { return i >= 0 && i < NUM_OF_STACKS; }

    std::array<std::shared_ptr<ObjectiveStack>, NUM_OF_STACKS> _stacks;
    std::array<bool, NUM_OF_STACKS> _ready{};
    std::shared_ptr<ObjectiveDisplayAnimator> _animator;
    bool _initialized = false;
    AnimatorFactory _factory;
};

} // namespace veske
