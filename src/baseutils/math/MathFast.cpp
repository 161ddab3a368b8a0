/*
 * Provides rounding, distance, vector and number helpers that work largely through int conversion.
 * toInt and clampInt saturate at the int limits instead of wrapping, and the functions built on
 * them inherit that: rounding results stop at the int range and squared int distances stop at its
 * maximum. The plain double versions have no such limit.
 */
#include "baseutils/math/MathFast.hpp"

#include "baseutils/utils/Utils.hpp"

#include <cmath>
#include <limits>

namespace baseutils {

namespace {
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();

int clampInt(long long v) {
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}
} // namespace

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. NaN and out-of-range values are handled
// first because casting them to int is undefined behaviour.
int MathFast::toInt(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    if (v >= kIntMax) {
        return std::numeric_limits<int>::max();
    }
    if (v <= kIntMin) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

int MathFast::_absInt(int v) {
    // The lowest int is returned unchanged, since its negation does not fit in an int.
    return v >= 0 || v == std::numeric_limits<int>::min() ? v : -v;
}

double MathFast::_floor(double v) {
    if (v < 0) {
        // Truncation moves negatives up, so a fraction is first shifted down by one: -2.5 becomes
        // -3.5, then -3. Whole values skip the shift.
        return v == static_cast<double>(toInt(v)) ? v : toInt(v - 1);
    }
    return toInt(v);
}

double MathFast::_ceil(double v) {
    if (v > 0) {
        // Mirrors _floor: 2.1 becomes 3.1, then 3.
        return v == static_cast<double>(toInt(v)) ? v : toInt(v + 1);
    }
    return toInt(v);
}

int MathFast::_round(double v) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return v > 0 ? toInt(v + 0.5) : toInt(v - 0.5);
}

double MathFast::_twoDigitRound(double v) {
    // 3.14159 becomes 314.159, then 314, then 3.14. The int step limits results to about 21474836
    // either way.
    return _round(100 * v) / 100.0;
}

int MathFast::_calculateIntPointDistanceSquared(const Point& a, const Point& b) {
    // Each difference loses its fraction before squaring, so offsets of 3.9 and 4.2 count as 3 and
    // 4 and give 25.
    long long dx = toInt(a.x - b.x), dy = toInt(a.y - b.y);
    return clampInt(dx * dx + dy * dy);
}

// The points must differ: equal ones divide 0 by 0 and give NaN components.
MathFast::Point MathFast::_getNormalVectorByPoints(const Point& start, const Point& goal) {
    Point d = goal - start;
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    return {d.x / len, d.y / len};
}

MathFast::Point MathFast::_getNormalizedVectorByIntPoints(const Point& start, const Point& goal) {
    // Points less than 1 apart on both axes truncate to a zero vector, and the division then gives
    // NaN.
    Point d{static_cast<double>(toInt(goal.x - start.x)), static_cast<double>(toInt(goal.y - start.y))};
    double len = std::sqrt(d.x * d.x + d.y * d.y);
    return {d.x / len, d.y / len};
}

double MathFast::_calculatePointDistance(const Point& a, const Point& b) {
    double dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

int MathFast::_calculateIntDistanceSquared(int x1, int y1, int x2, int y2) {
    long long dx = static_cast<long long>(x1) - x2, dy = static_cast<long long>(y1) - y2;
    // Offsets of 50000 and 0 give 2500000000, which is returned as 2147483647.
    return clampInt(dx * dx + dy * dy);
}

double MathFast::_calculateNumberDistanceSquared(double x1, double y1, double x2, double y2) {
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}

// Works on the clamped square, so the result does not exceed about 46341.
double MathFast::_calculateIntDistance(int x1, int y1, int x2, int y2) {
    return std::sqrt(static_cast<double>(_calculateIntDistanceSquared(x1, y1, x2, y2)));
}

std::optional<MathFast::Point> MathFast::_getNormalizedOrthogonalVectorByIntPoints(const Point& start,
                                                                                   const Point& end) {
    // (a, b) is the truncated difference turned by a right angle: from (0, 0) to (3, 4) it is (4,
    // -3), giving (0.8, -0.6).
    const double a = toInt(end.y - start.y);
    const double b = toInt(start.x - end.x);
    if (a == 0 && b == 0) {
        return std::nullopt;
    }
    const double len = std::sqrt(a * a + b * b);
    return Point{a / len, b / len};
}

MathFast::Point MathFast::_normalizeVector(const Point& v) {
    double len = std::sqrt(v.x * v.x + v.y * v.y);
    return {v.x / len, v.y / len};
}

double MathFast::_randomRange(double start, double end) {
    // The bounds may come in either order: 10 and 4 give low 4 and high 10, and a draw of 0.5
    // gives 7.
    const double low = start <= end ? start : end;
    const double high = start <= end ? end : start;
    return low + Utils::systemRandom() * (high - low);
}

// Evaluates the line through p1 and p2 at x, also beyond the two points: x = 5 with (0, 0) and
// (10, 100) gives 50. The points need different x values.
double MathFast::_twoPointNormalization(double x, const Point& p1, const Point& p2) {
    return (x - p1.x) / (p2.x - p1.x) * (p2.y - p1.y) + p1.y;
}

// Expects n of 0 or more; 0 counts as one digit. At most four comparisons are made.
int MathFast::numOfDigitsInInteger(int n) {
    // Comparisons only: first against 100000, then within each half.
    if (n < 100000) {
        if (n < 100) {
            return n < 10 ? 1 : 2;
        }
        if (n < 1000) {
            return 3;
        }
        return n < 10000 ? 4 : 5;
    }
    if (n < 10000000) {
        return n < 1000000 ? 6 : 7;
    }
    if (n < 100000000) {
        return 8;
    }
    return n < 1000000000 ? 9 : 10;
}

bool MathFast::isPowerOfTwo(int n) {
    if (n == 0) {
        return false;
    }
    const auto u = static_cast<std::uint32_t>(n);
    // u & (u - 1) clears the lowest set bit: 8 & 7 is 0, while 12 & 11 leaves 8. Zero would also
    // pass, hence the earlier return.
    return (u & (u - 1)) == 0;
}

} // namespace baseutils
