/*
 * Builds progress fractions and averages them. Inputs are clamped and reduced in of(), which
 * fromRatio and the exact path of mean also end in, so den stays positive for the divisions in
 * ratio and the percent methods.
 */
#include "veske/unlockables/UnlockProgress.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace veske {

namespace {

constexpr std::int64_t kRatioScale = 1'000'000'000;
// Common denominators above this fall back to a rounded ratio, so that sums cannot overflow.
constexpr std::int64_t kMaxDen = 1'000'000'000'000;

// gcd(0, den) is den, so zero progress becomes 0 / 1.
UnlockProgress reduced(std::int64_t num, std::int64_t den) {
    std::int64_t g = std::gcd(num, den);
    if (g > 1) {
        num /= g;
        den /= g;
    }
    return {num, den};
}

} // namespace

UnlockProgress UnlockProgress::of(std::int64_t num, std::int64_t den) {
    if (den <= 0) {
        return none();
    }
    num = std::clamp<std::int64_t>(num, 0, den);
    return reduced(num, den);
}

UnlockProgress UnlockProgress::fromRatio(double ratio) {
    if (!(ratio > 0)) { // also NaN
        return none();
    }
    if (ratio >= 1) {
        return full();
    }
    double percent = ratio * 100.0;
    double whole = std::round(percent);
    // 0.07 * 100 comes out slightly above 7 in floating point; snapping makes it exactly 7 / 100.
    if (std::fabs(percent - whole) < 1e-9) {
        return of(static_cast<std::int64_t>(whole), 100);
    }
    return of(static_cast<std::int64_t>(std::llround(ratio * kRatioScale)), kRatioScale);
}

UnlockProgress UnlockProgress::mean(const std::vector<UnlockProgress>& parts) {
    if (parts.empty()) {
        return none();
    }
    std::int64_t den = 1;
    bool exact = true;
    for (const UnlockProgress& p : parts) {
        den = std::lcm(den, p.den);
        if (den > kMaxDen) {
            exact = false;
            break;
        }
    }
    if (!exact) {
        double sum = 0;
        for (const UnlockProgress& p : parts) {
            sum += p.ratio();
        }
        return fromRatio(sum / static_cast<double>(parts.size()));
    }
    std::int64_t num = 0;
    for (const UnlockProgress& p : parts) {
        // Each part is scaled to the common den: 1/2 and 1/3 give den 6 and num 3 + 2 = 5.
        // Dividing by the count then happens in the denominator, 5 / 12, so nothing is rounded.
        num += p.num * (den / p.den);
    }
    return of(num, den * static_cast<std::int64_t>(parts.size()));
}

int UnlockProgress::percentRoundedUp() const {
    // Adding den - 1 makes the integer division round up: 1/3 gives (100 + 2) / 3 = 34, where
    // cutting gives 33.
    std::int64_t scaled = num * 100;
    return static_cast<int>((scaled + den - 1) / den);
}

int UnlockProgress::percentTruncated() const {
    return static_cast<int>(num * 100 / den);
}

} // namespace veske
