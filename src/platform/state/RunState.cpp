#include "platform/state/RunState.hpp"

namespace platform {

namespace {
// The store a Scope installed; null means the process's own.
RunState* gInstalled = nullptr;
} // namespace

RunState& RunState::current() {
    // Never destroyed: objects of static duration (a test's shared fixture) may still reach it while
    // the process exits. A run's app ends it before that.
    static RunState* const processStore = new RunState();
    return gInstalled != nullptr ? *gInstalled : *processStore;
}

void RunState::end() {
    // A destructor may look up a block that goes later in this loop: what it remembers is forgotten
    // as each block goes.
    _generation = nextGeneration();
    while (!_order.empty()) {
        const void* key = _order.back();
        _order.pop_back();
        // Out of the store before it goes: while it is destroyed the block reads as not made.
        auto it = _blocks.find(key);
        std::unique_ptr<Block> block = std::move(it->second);
        _blocks.erase(it);
        block.reset();
        _generation = nextGeneration();
    }
}

RunState::Scope::Scope(RunState& store) : _previous(gInstalled) {
    gInstalled = &store;
}

RunState::Scope::~Scope() {
    gInstalled = _previous;
}

} // namespace platform
