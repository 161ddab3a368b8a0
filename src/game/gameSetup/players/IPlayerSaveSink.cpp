/*
 * Keeps the save sink as a weak reference in the current RunState, so installing does not extend
 * its life and installed() gives null once it is destroyed.
 */
#include "game/gameSetup/players/IPlayerSaveSink.hpp"

#include "platform/state/RunState.hpp"

#include <utility>

namespace rinkmash {

namespace {

std::weak_ptr<IPlayerSaveSink>& slot() {
    struct Block {
        std::weak_ptr<IPlayerSaveSink> value;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

void IPlayerSaveSink::install(std::weak_ptr<IPlayerSaveSink> sink) {
    slot() = std::move(sink);
}

std::shared_ptr<IPlayerSaveSink> IPlayerSaveSink::installed() {
    return slot().lock();
}

} // namespace rinkmash
