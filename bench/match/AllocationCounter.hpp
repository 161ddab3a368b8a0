#pragma once

#include <cstdint>

// Counts the heap allocations of this program: the bench binary replaces the global operator new,
// so every allocation of the game's code passes through the counter.
class AllocationCounter {
public:
    static std::uint64_t count();
};
