#pragma once

#include <cstdint>

namespace artgen {

// Small seeded generator of our own, so the art is the same on every machine and library.
class Random {
public:
    explicit Random(std::uint32_t seed) : s_(seed * 2654435761u + 0x9E3779B9u) { next(); }
    std::uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); }
    double range(double a, double b) { return a + (b - a) * uniform(); }
    int pick(int n) { return static_cast<int>(uniform() * n) % n; }

private:
    std::uint32_t s_;
};

} // namespace artgen
