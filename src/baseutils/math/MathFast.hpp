#pragma once

#include "platform/display/Point.hpp"

#include <cstdint>
#include <optional>

namespace baseutils {

// Small numeric helpers built from comparisons and plain arithmetic. "int conversion" truncates
// toward zero; results that do not fit a 32-bit int are clamped to its range.
class MathFast {
public:
    using Point = platform::Point;

    // a when a <= b, else b: with a NaN argument the second one wins.
    static double _min(double a, double b) { return a <= b ? a : b; }
    static double _max(double a, double b) { return a >= b ? a : b; }
    static int _maxInt(int a, int b) { return a >= b ? a : b; }
    static int _minInt(int a, int b) { return a <= b ? a : b; }
    static std::uint32_t _maxUInt(std::uint32_t a, std::uint32_t b) { return a >= b ? a : b; }
    static std::uint32_t _minUInt(std::uint32_t a, std::uint32_t b) { return a <= b ? a : b; }
    static double _abs(double v) { return v >= 0 ? v : -v; }
    // The most negative int has no positive counterpart; it stays as it is.
    static int _absInt(int v);

    static double _floor(double v);
    static double _ceil(double v);
    // Half away from zero: 2.5 gives 3, -2.5 gives -3.
    static int _round(double v);
    static double _twoDigitRound(double v);

    static int _calculateIntPointDistanceSquared(const Point& a, const Point& b);
    // (goal - start) / its length; NaN coordinates for equal points.
    static Point _getNormalVectorByPoints(const Point& start, const Point& goal);
    static Point _getNormalizedVectorByIntPoints(const Point& start, const Point& goal);
    static double _calculatePointDistance(const Point& a, const Point& b);
    static int _calculateIntDistanceSquared(int x1, int y1, int x2, int y2);
    static double _calculateNumberDistanceSquared(double x1, double y1, double x2, double y2);
    static double _calculateIntDistance(int x1, int y1, int x2, int y2);
    // The unit normal (dy, -dx) of the whole-number differences; none when both are 0.
    static std::optional<Point> _getNormalizedOrthogonalVectorByIntPoints(const Point& start,
                                                                          const Point& end);
    static Point _normalizeVector(const Point& v);
    static double _distanceToNumber(double a, double b) { return a > b ? a - b : b - a; }
    static bool _isRange(int found, int from, int to) { return from <= found && found <= to; }
    static bool _isRangeNumber(double found, double from, double to) { return from <= found && found <= to; }
    // low + r * (high - low), r from the system source (not the shared fast stream).
    static double _randomRange(double start, double end);
    static double _rangeByT(double t, double start, double end) { return t * (end - start) + start; }
    static double _getT(double tStart, double tEnd, double tCurrent) {
        return (tCurrent - tStart) / (tEnd - tStart);
    }
    static double _twoPointNormalization(double x, const Point& p1, const Point& p2);
    static int numOfDigitsInInteger(int n);
    static bool isPowerOfTwo(int n);

    // Truncation toward zero into the int range (NaN gives 0).
    static int toInt(double v);
};

} // namespace baseutils
