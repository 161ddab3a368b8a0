#pragma once

#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"

#include <ostream>

namespace platform {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static Matrix identity() { return {}; }
    static Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotation(double radians);

    // This transform followed by `m` (m applied last).
    Matrix& concat(const Matrix& m);
    // `m` followed by this transform (m applied first).
    Matrix& prepend(const Matrix& m);
    Matrix& translate(double dx, double dy);
    Matrix& scale(double sx, double sy);
    Matrix& rotate(double radians);

    double determinant() const { return a * d - b * c; }
    bool invertible() const;
    // The inverse; a singular matrix gives a matrix that maps everything to its translation.
    Matrix inverted() const;

    Point transformPoint(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point transformPoint(const Point& p) const { return transformPoint(p.x, p.y); }
    // The bounds of the transformed rectangle.
    Rectangle transformRect(const Rectangle& r) const;

    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    bool operator==(const Matrix& o) const = default;
};

// m1 then m2.
inline Matrix operator*(const Matrix& m1, const Matrix& m2) { return Matrix(m1).concat(m2); }

std::ostream& operator<<(std::ostream& os, const Matrix& m);

} // namespace platform
