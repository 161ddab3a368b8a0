#include "game/gameSetup/game/SimRandom.hpp"

#include "baseutils/utils/Utils.hpp"

#include <utility>

namespace rinkmash {

namespace {

SimRandom::Source& source() {
    static SimRandom::Source s;
    return s;
}

} // namespace

double SimRandom::next() {
    return source() ? source()() : baseutils::Utils::fastRandom();
}

void SimRandom::setSource(Source s) {
    source() = std::move(s);
}

} // namespace rinkmash
