/*
 * Builds, combines and inverts 2D affine transforms, and maps rectangles through them. The
 * mutating operations change the matrix in place and return it, so calls chain in the order in
 * which the transforms apply to a point.
 */
#include "platform/display/Matrix.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Matrix Matrix::rotation(double radians) {
    double cs = std::cos(radians);
    double sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Matrix& Matrix::concat(const Matrix& m) {
    // The results go into a separate matrix because the formulas still need the old fields, also
    // when m is this very matrix. Scaling by 2, then translating by 5, takes x = 3 to 11; the
    // other order gives 16.
    Matrix r;
    r.a = a * m.a + b * m.c;
    r.b = a * m.b + b * m.d;
    r.c = c * m.a + d * m.c;
    r.d = c * m.b + d * m.d;
    r.tx = tx * m.a + ty * m.c + m.tx;
    r.ty = tx * m.b + ty * m.d + m.ty;
    *this = r;
    return *this;
}

Matrix& Matrix::prepend(const Matrix& m) {
    Matrix r = m;
    r.concat(*this);
    *this = r;
    return *this;
}

Matrix& Matrix::translate(double dx, double dy) {
    tx += dx;
    ty += dy;
    return *this;
}

Matrix& Matrix::scale(double sx, double sy) { return concat(scaling(sx, sy)); }

Matrix& Matrix::rotate(double radians) { return concat(rotation(radians)); }

bool Matrix::invertible() const {
    double det = determinant();
    // Scaling both axes by 1e-7 gives a determinant of 1e-14, which counts as singular; infinite
    // and NaN determinants do too.
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

Matrix Matrix::inverted() const {
    double det = determinant();
    if (!invertible()) {
        return {0, 0, 0, 0, -tx, -ty};
    }
    Matrix r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The old translation is carried through the inverted linear part: for scale 2 and tx 10, r.a
    // is 0.5 and r.tx is -5, so 16 goes back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rectangle Matrix::transformRect(const Rectangle& r) const {
    Point p[4] = {transformPoint(r.x, r.y), transformPoint(r.right(), r.y), transformPoint(r.x, r.bottom()),
                  transformPoint(r.right(), r.bottom())};
    // Taking the extremes of the corners keeps the size from going negative under mirroring:
    // scaling x by -1 turns 0..10 into -10..0.
    double l = p[0].x, t = p[0].y, rt = p[0].x, bt = p[0].y;
    for (const auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rt = std::max(rt, q.x);
        bt = std::max(bt, q.y);
    }
    return Rectangle::fromEdges(l, t, rt, bt);
}

std::ostream& operator<<(std::ostream& os, const Matrix& m) {
    return os << "[" << m.a << " " << m.c << " " << m.tx << "; " << m.b << " " << m.d << " " << m.ty << "]";
}

} // namespace platform
