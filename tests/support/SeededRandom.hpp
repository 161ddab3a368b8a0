#pragma once

#include "baseutils/utils/Utils.hpp"

#include <cstdint>
#include <random>

namespace testsupport {

// Seeds both random sources every draw of the game comes from (the shared fast stream and the
// system source behind it), so that a test sees the same draws on every run and in any order.
// The system source goes back to the real one when the guard ends.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) { reseed(seed); }
    ~SeededRandom() { baseutils::Utils::setSystemRandomSource({}); }
    SeededRandom(const SeededRandom&) = delete;
    SeededRandom& operator=(const SeededRandom&) = delete;

    void reseed(std::uint32_t seed) {
        // 0 is the fast stream's fixed point: every draw would be 0.
        baseutils::Utils::fastrandomseed = seed == 0 ? 1 : seed;
        _engine.seed(seed);
        baseutils::Utils::setSystemRandomSource([this] { return _unit(_engine); });
    }

private:
    std::mt19937_64 _engine;
    std::uniform_real_distribution<double> _unit{0.0, 1.0};
};

} // namespace testsupport
