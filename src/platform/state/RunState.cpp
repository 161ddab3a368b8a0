#include "platform/state/RunState.hpp"

#include <atomic>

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

std::size_t RunState::nextTypeNumber() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void RunState::end() {
    while (!_order.empty()) {
        const std::size_t n = _order.back();
        _order.pop_back();
        // Out of its slot before it goes: while it is destroyed the block reads as not made.
        std::unique_ptr<Block> block = std::move(_blocks[n]);
        block.reset();
    }
}

RunState::Scope::Scope(RunState& store) : _previous(gInstalled) {
    gInstalled = &store;
}

RunState::Scope::~Scope() {
    gInstalled = _previous;
}

} // namespace platform
