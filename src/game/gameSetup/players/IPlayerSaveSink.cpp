#include "game/gameSetup/players/IPlayerSaveSink.hpp"

#include <utility>

namespace rinkmash {

namespace {

std::weak_ptr<IPlayerSaveSink>& slot() {
    static std::weak_ptr<IPlayerSaveSink> s;
    return s;
}

} // namespace

void IPlayerSaveSink::install(std::weak_ptr<IPlayerSaveSink> sink) {
    slot() = std::move(sink);
}

std::shared_ptr<IPlayerSaveSink> IPlayerSaveSink::installed() {
    return slot().lock();
}

} // namespace rinkmash
