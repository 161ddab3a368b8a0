/*
 * Hands out random numbers from a source kept in the current RunState, falling back to the shared
 * fast stream while that std::function is empty.
 */
#include "game/gameSetup/game/SimRandom.hpp"

#include "baseutils/utils/Utils.hpp"
#include "platform/state/RunState.hpp"

#include <utility>

namespace rinkmash {

namespace {

SimRandom::Source& source() {
    struct Block {
        SimRandom::Source value;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

double SimRandom::next() {
    return source() ? source()() : baseutils::Utils::fastRandom();
}

void SimRandom::setSource(Source s) {
    source() = std::move(s);
}

} // namespace rinkmash
