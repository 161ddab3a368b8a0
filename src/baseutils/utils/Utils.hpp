#pragma once

#include "platform/state/RunState.hpp"

#include <cstdint>
#include <functional>

namespace baseutils {

// The game's one shared fast pseudo-random stream (a 32-bit xorshift), and the system's uniform
// random source that seeds it.
class Utils {
public:
    // The state of the shared stream. Seeded once per run from the system source, never with 0:
    // 0 is a fixed point of the generator and would make every draw 0.
    struct InitialSeed {
        static std::uint32_t initial();
    };
    static constexpr platform::RunValue<std::uint32_t, InitialSeed> fastrandomseed{};

    // Advances the shared stream one step and returns the new state / (2^32 - 1): a value in
    // (0, 1], where 1 itself is possible.
    static double fastRandom();
    // An index in [0, count): floor(fastRandom() * count) with the value 1 kept in range. 0 when
    // count is 0 or less. Use this, not a product of fastRandom(), to pick an element.
    static int fastIndex(int count);
    // What fastRandom() would return from the state `seed`; the shared state is left alone.
    static double fastRandomSeed(std::uint32_t seed);
    // The state one step after `seed`: with fastRandomSeed it gives a private, reproducible stream.
    static std::uint32_t getNextFRSeed(std::uint32_t seed);

    // The system's uniform random value in [0, 1).
    static double systemRandom();
    // Replaces the system source (tests); an empty function restores it.
    static void setSystemRandomSource(std::function<double()> source);

    static constexpr double FASTRANDOMTOFLOAT = 1.0 / 4294967295.0;
};

} // namespace baseutils
