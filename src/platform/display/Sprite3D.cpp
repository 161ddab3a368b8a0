/*
 * Tilts a flat container in depth and shows it in perspective. Rendering paints the children flat
 * into a cached texture, then projects a grid over it and hands that to the renderer as triangles.
 * Bounds and hit tests go through the same placement and eye, forwards in localToParent and
 * backwards in parentToLocal, so a change to the projection has to be made in all three places.
 * While is3D() is false, these calls fall through to the container.
 */
#include "platform/display/Sprite3D.hpp"

#include "platform/display/RenderTexture.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int MAX_GRID = 10;       // subdivisions per side: hides the affine texture distortion
constexpr double CELL_PIXELS = 32; // ...but cells no smaller than this (tiny cells rasterise badly)
constexpr double MIN_DEPTH = 1.0;  // points in front of the eye below which nothing is drawn
} // namespace

Sprite3D::Sprite3D() = default;
Sprite3D::~Sprite3D() = default;

// Applies pivot, scale, the x, y and z rotations and then the position, in that order;
// parentToLocal relies on the result being affine in the local point.
Sprite3D::Vec3 Sprite3D::toParent3D(const Point& local) const {
    double x = (local.x - pivotX()) * scaleX();
    double y = (local.y - pivotY()) * scaleY();
    double z = 0;
    // About x.
    double cx = std::cos(_rotationX), sx = std::sin(_rotationX);
    double y1 = y * cx - z * sx;
    double z1 = y * sx + z * cx;
    // About y.
    double cy = std::cos(_rotationY), sy = std::sin(_rotationY);
    double x2 = x * cy + z1 * sy;
    double z2 = -x * sy + z1 * cy;
    // About z (the plain rotation).
    double cz = std::cos(rotation()), sz = std::sin(rotation());
    double x3 = x2 * cz - y1 * sz;
    double y3 = x2 * sz + y1 * cz;
    return {x3 + this->x(), y3 + this->y(), z2 + _z};
}

Sprite3D::View Sprite3D::view() const {
    View v;
    v.parentToStage = parent() ? parent()->getTransformationMatrix(nullptr) : Matrix{};
    const Stage* s = stage();
    double w = s ? s->stageWidth() : 0, h = s ? s->stageHeight() : 0;
    double fov = s ? s->fieldOfView() : 1.0;
    v.cx = w / 2;
    v.cy = h / 2;
    // Chosen so that the stage width exactly fills the field of view at z = 0: width 800 and fov
    // 1.0 give about 732. Without a stage, 1000 stands in for the width.
    v.focal = (w > 0 ? w : 1000.0) / (2.0 * std::tan(fov / 2.0));
    return v;
}

Point Sprite3D::localToParent(const Point& p) const {
    if (!is3D()) {
        return DisplayObjectContainer::localToParent(p);
    }
    View v = view();
    Vec3 q = toParent3D(p);
    Point s = v.parentToStage.transformPoint(q.x, q.y);
    // At z = 0 the factor is 1 and nothing moves; at z equal to the focal length it is one half.
    // The clamp keeps the divisor positive for points at or behind the eye.
    double k = v.focal / std::max(MIN_DEPTH, v.focal + q.z);
    Point proj{v.cx + (s.x - v.cx) * k, v.cy + (s.y - v.cy) * k};
    // The projection happens in stage space, so the point is taken back to the parent's space,
    // where callers expect it.
    return v.parentToStage.inverted().transformPoint(proj);
}

// Casts a ray from the eye through the touched stage point and finds where it meets the sprite's
// plane. Three transformed points (origin, unit x, unit y) describe that plane, so the solved u
// and w are already local coordinates.
std::optional<Point> Sprite3D::parentToLocal(const Point& p) const {
    if (!is3D()) {
        return DisplayObjectContainer::parentToLocal(p);
    }
    View v = view();
    auto toStage = [&](const Vec3& q) {
        Point s = v.parentToStage.transformPoint(q.x, q.y);
        return Vec3{s.x, s.y, q.z};
    };
    Vec3 o = toStage(toParent3D({0, 0}));
    Vec3 ux = toStage(toParent3D({1, 0}));
    Vec3 vy = toStage(toParent3D({0, 1}));
    Vec3 U{ux.x - o.x, ux.y - o.y, ux.z - o.z};
    Vec3 V{vy.x - o.x, vy.y - o.y, vy.z - o.z};
    Point sp = v.parentToStage.transformPoint(p);
    Vec3 eye{v.cx, v.cy, -v.focal};
    Vec3 D{sp.x - eye.x, sp.y - eye.y, 0 - eye.z};
    // Solve o + u U + w V = eye + t D for (u, w, t): columns U, V, -D.
    Vec3 rhs{eye.x - o.x, eye.y - o.y, eye.z - o.z};
    auto det3 = [](const Vec3& a, const Vec3& b, const Vec3& c) {
        return a.x * (b.y * c.z - b.z * c.y) - b.x * (a.y * c.z - a.z * c.y) + c.x * (a.y * b.z - a.z * b.y);
    };
    Vec3 nD{-D.x, -D.y, -D.z};
    double det = det3(U, V, nD);
    // The ray runs along the plane, as when the sprite is seen edge-on, so there is no single hit.
    if (std::abs(det) < 1e-9) {
        return std::nullopt;
    }
    double u = det3(rhs, V, nD) / det;
    double w = det3(U, rhs, nD) / det;
    double t = det3(U, V, rhs) / det;
    // t is 0 at the eye and 1 on the stage plane; at zero or below, the plane is met at or behind
    // the eye.
    if (t <= 0) {
        return std::nullopt;
    }
    return Point{u, w};
}

Rectangle Sprite3D::getBounds(const DisplayObject* targetSpace) const {
    if (!is3D() || targetSpace == this) {
        return DisplayObjectContainer::getBounds(targetSpace);
    }
    // Local bounds are taken flat, then their four corners are projected one by one, since
    // perspective cannot be expressed as a Matrix.
    Rectangle local = DisplayObjectContainer::getBounds(this);
    Matrix parentToTarget = parent() ? parent()->getTransformationMatrix(targetSpace) : Matrix{};
    Point c[4] = {{local.x, local.y}, {local.right(), local.y}, {local.x, local.bottom()}, {local.right(), local.bottom()}};
    Rectangle r;
    for (int i = 0; i < 4; ++i) {
        Point q = parentToTarget.transformPoint(localToParent(c[i]));
        Rectangle pt{q.x, q.y, 0, 0};
        r = i == 0 ? pt : r.unionWith(pt);
    }
    return r;
}

void Sprite3D::render(Renderer& r) {
    if (!is3D()) {
        // The container did not apply our transform (is3D() may have changed since it asked).
        DisplayObjectContainer::render(r);
        return;
    }
    Rectangle b = DisplayObjectContainer::getBounds(this);
    if (b.isEmpty()) {
        return;
    }
    double scale = std::max(0.01, r.contentScale());
    int pw = int(std::ceil(b.width * scale)), ph = int(std::ceil(b.height * scale));
    // Only the texture is reused between frames, its contents are redrawn each time. A change of
    // pixel size or scale replaces it.
    if (!_cache || int(_cache->root()->pixelWidth()) != pw || int(_cache->root()->pixelHeight()) != ph ||
        _cache->scale() != scale) {
        _cache = RenderTexture::create(b.width, b.height, false, scale);
        if (!_cache) {
            return;
        }
    }
    r.beginTarget(*_cache, true, 0);
    // Moves the top left of the bounds to the texture's origin, so children at negative
    // coordinates are kept.
    r.setMatrix(Matrix::translation(-b.x, -b.y));
    for (std::size_t i = 0; i < children().size(); ++i) {
        DisplayObjectPtr c = children()[i];
        renderChild(r, *c);
    }
    r.endTarget();

    // The grid, projected into stage points. The renderer's matrix is the parent's (a custom
    // container may have replaced it); the eye is the one hit tests use.
    const Matrix parentToStage = r.matrix();
    View eye = view();
    if (!stage()) {
        eye.cx = r.stageWidth() / 2;
        eye.cy = r.stageHeight() / 2;
        eye.focal = r.focalLength();
    }
    double cx = eye.cx, cy = eye.cy, f = eye.focal;
    // Without a tilt the projection is a plain scale about the centre: one quad is exact.
    int GRID = 1;
    if (_rotationX != 0.0 || _rotationY != 0.0) {
        // A 200 x 100 pixel texture gives ceil(6.25) = 7 cells per side; from 289 pixels on the
        // longer side it stays at 10.
        GRID = std::clamp(int(std::ceil(std::max(pw, ph) / CELL_PIXELS)), 2, MAX_GRID);
    }
    std::vector<Vertex> verts;
    verts.reserve(std::size_t((GRID + 1) * (GRID + 1)));
    for (int j = 0; j <= GRID; ++j) {
        for (int i = 0; i <= GRID; ++i) {
            double u = double(i) / GRID, v = double(j) / GRID;
            Vec3 q = toParent3D({b.x + b.width * u, b.y + b.height * v});
            // One such vertex drops the whole sprite, and the divisor below is therefore at least
            // MIN_DEPTH.
            if (f + q.z < MIN_DEPTH) {
                return; // part of it is behind the eye: nothing sensible to draw
            }
            Point s = parentToStage.transformPoint(q.x, q.y);
            double k = f / (f + q.z);
            verts.push_back({float(cx + (s.x - cx) * k), float(cy + (s.y - cy) * k), 0xFFFFFFFF, float(u), float(v)});
        }
    }
    std::vector<int> idx;
    idx.reserve(std::size_t(GRID * GRID * 6));
    for (int j = 0; j < GRID; ++j) {
        for (int i = 0; i < GRID; ++i) {
            // Vertices lie row by row, GRID + 1 to a row. With GRID 2 the first cell has corners
            // 0, 1, 3, 4 and becomes triangles 0, 1, 4 and 0, 4, 3.
            int a = j * (GRID + 1) + i, bb = a + 1, c = a + GRID + 1, d = c + 1;
            idx.insert(idx.end(), {a, bb, d, a, d, c});
        }
    }
    r.pushState();
    // The vertices are stage points already; the parent's matrix would transform them twice.
    r.setMatrix(Matrix{});
    r.drawTriangles(_cache.get(), verts.data(), verts.size(), idx.data(), idx.size(), true);
    r.popState();
}

void Sprite3D::dispose() {
    if (_cache) {
        _cache->dispose();
        // With the pointer cleared, a later render creates a new texture instead of using the
        // disposed one.
        _cache.reset();
    }
    DisplayObjectContainer::dispose();
}

bool Sprite3D::tweenGet(std::string_view p, double& out) const {
    if (p == "z") out = _z;
    else if (p == "rotationX") out = _rotationX;
    else if (p == "rotationY") out = _rotationY;
    else return DisplayObjectContainer::tweenGet(p, out);
    return true;
}

bool Sprite3D::tweenSet(std::string_view p, double v) {
    if (p == "z") _z = v;
    else if (p == "rotationX") _rotationX = v;
    else if (p == "rotationY") _rotationY = v;
    else return DisplayObjectContainer::tweenSet(p, v);
    return true;
}

} // namespace platform
