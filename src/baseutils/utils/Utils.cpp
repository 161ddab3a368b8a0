/*
 * Two layers of randomness: a uniform source in [0, 1), which a caller may replace, and a fast
 * 32-bit generator whose first state is drawn from it. The source's engine and its replacement
 * live in the current run's state, each keyed by its own local Block type.
 */
#include "baseutils/utils/Utils.hpp"

#include "platform/state/RunState.hpp"

#include <random>

namespace baseutils {

namespace {

std::mt19937_64& engine() {
    struct Block {
        std::mt19937_64 value{std::random_device{}()};
    };
    return platform::RunState::current().get<Block>().value;
}

std::function<double()>& sourceOverride() {
    struct Block {
        std::function<double()> value;
    };
    return platform::RunState::current().get<Block>().value;
}

// Each xor-shift can be undone, so a nonzero state never turns into 0. Worked through, 1 becomes
// 0x200001, then 0x240001, then 0x2640011.
std::uint32_t step(std::uint32_t s) {
    s ^= s << 21;
    s ^= s >> 3;
    s ^= s << 4;
    return s;
}

std::uint32_t initialSeed() {
    for (;;) {
        auto s = static_cast<std::uint32_t>(Utils::systemRandom() * 4294967295.0);
        if (s != 0) {
            return s;
        }
    }
}

} // namespace

std::uint32_t Utils::InitialSeed::initial() {
    return initialSeed();
}

double Utils::fastRandom() {
    fastrandomseed = step(fastrandomseed);
    return fastrandomseed.get() * FASTRANDOMTOFLOAT;
}

int Utils::fastIndex(int count) {
    if (count <= 0) {
        return 0;
    }
    // With count 3 a draw of 0.5 gives 1; a draw of exactly 1 gives 3, pulled back to 2.
    int i = static_cast<int>(fastRandom() * count);
    return i >= count ? count - 1 : i;
}

double Utils::fastRandomSeed(std::uint32_t seed) {
    return step(seed) * FASTRANDOMTOFLOAT;
}

std::uint32_t Utils::getNextFRSeed(std::uint32_t seed) {
    return step(seed);
}

double Utils::systemRandom() {
    if (auto& fn = sourceOverride()) {
        return fn();
    }
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void Utils::setSystemRandomSource(std::function<double()> source) {
    sourceOverride() = std::move(source);
}

} // namespace baseutils
