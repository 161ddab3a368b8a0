/*
 * Counts reports about the game model and passes each to the chosen sink, or to stderr without
 * one. Both the sink and the count live in the current RunState.
 */
#include "game/gameSetup/ModelReport.hpp"

#include "platform/state/RunState.hpp"

#include <iostream>
#include <utility>

namespace rinkmash {

namespace {

ModelReport::Sink& sink() {
    // Each function's local Block is a type of its own, which keeps the two states apart.
    struct Block {
        ModelReport::Sink value;
    };
    return platform::RunState::current().get<Block>().value;
}

unsigned long& reportCount() {
    struct Block {
        unsigned long value = 0;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

void ModelReport::setSink(Sink s) {
    sink() = std::move(s);
}

unsigned long ModelReport::count() {
    return reportCount();
}

void ModelReport::report(const std::string& where, const std::string& message) {
    // Counted before the sink runs, so the sink already sees the new count.
    ++reportCount();
    if (sink()) {
        sink()(where, message);
        return;
    }
    std::cerr << "[" << where << "] " << message << '\n';
}

} // namespace rinkmash
