#pragma once

#include <cstdint>
#include <vector>

namespace veske {

// Progress towards a goal as an exact fraction num / den in 0 ... 1. Kept exact so that a progress
// shown in whole percent is never off by one through floating-point error (7 of 100 reads 7 %).
struct UnlockProgress {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static UnlockProgress none() { return {0, 1}; }
    static UnlockProgress full() { return {1, 1}; }
    // num / den clamped to 0 ... 1; a den of 0 or below gives none().
    static UnlockProgress of(std::int64_t num, std::int64_t den);
    // A real ratio, clamped to 0 ... 1; values within 1e-9 of a whole percent snap to it.
    static UnlockProgress fromRatio(double ratio);
    // The plain mean of the parts; none() for no parts.
    static UnlockProgress mean(const std::vector<UnlockProgress>& parts);

    double ratio() const { return static_cast<double>(num) / static_cast<double>(den); }
    // Whole percent, rounded up or cut, computed in integers.
    int percentRoundedUp() const;
    int percentTruncated() const;
    bool isFull() const { return num >= den; }

    friend bool operator==(const UnlockProgress& a, const UnlockProgress& b) {
        return a.num * b.den == b.num * a.den;
    }
};

} // namespace veske
