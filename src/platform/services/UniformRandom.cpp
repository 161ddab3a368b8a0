/*
 * Draws uniform numbers from an injected source or, without one, from a generator held in the run
 * state, and forces the result into [0, 1).
 */
#include "platform/services/UniformRandom.hpp"

#include "platform/state/RunState.hpp"

#include <cmath>
#include <random>

namespace platform::services {

namespace {

struct State {
    UniformRandom::Source source;
    std::mt19937_64 engine{std::random_device{}()};
};

State& state() {
    struct Block {
        State value;
    };
    return platform::RunState::current().get<Block>().value;
}

} // namespace

double UniformRandom::uniform01() {
    auto& s = state();
    const double u = s.source ? s.source() : std::uniform_real_distribution<double>(0.0, 1.0)(s.engine);
    if (!(u > 0.0)) {
        return 0.0; // also NaN
    }
    // A draw of 1.0 or more becomes the largest double below 1.
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

void UniformRandom::setSource(Source source) {
    state().source = std::move(source);
}

// An injected source keeps precedence, so the seed has no effect on draws until that source is
// removed.
void UniformRandom::seed(std::uint64_t seed) {
    state().engine.seed(seed);
}

} // namespace platform::services
