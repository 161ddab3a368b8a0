/*
 * Implements placement, coordinate conversion and lifetime for a node of the display tree. Setters
 * store the parts of the transform and mark the matrix dirty; transformationMatrix() rebuilds it
 * on the next read, and bounds and size are derived from it. Conversions between spaces walk the
 * parent pointers, which DisplayObjectContainer maintains. Each node also keeps a count of frame
 * listeners in its subtree, updated up the same chain, which lets broadcasts skip quiet branches.
 */
#include "platform/display/DisplayObject.hpp"

#include "platform/display/BitmapFilter.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/Stage.hpp"

#include <cmath>
#include <limits>
#include <numbers>

namespace platform {

std::shared_ptr<EventDispatcher> holdDispatcher(EventDispatcher* d) {
    if (auto s = d->weak_from_this().lock()) {
        return s;
    }
    // The aliasing constructor with an empty owner gives a pointer that owns nothing, so an object
    // outside any shared_ptr must outlive the use of the result.
    return std::shared_ptr<EventDispatcher>(std::shared_ptr<void>(), d);
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double v) {
    // An unchanged value keeps the cached matrix valid.
    if (v != _x) {
        _x = v;
        invalidateMatrix();
    }
}
void DisplayObject::setY(double v) {
    if (v != _y) {
        _y = v;
        invalidateMatrix();
    }
}
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}
void DisplayObject::setPivotX(double v) {
    _pivotX = v;
    invalidateMatrix();
}
void DisplayObject::setPivotY(double v) {
    _pivotY = v;
    invalidateMatrix();
}
void DisplayObject::setPivot(double x, double y) {
    setPivotX(x);
    setPivotY(y);
}
void DisplayObject::setScaleX(double v) {
    _scaleX = v;
    invalidateMatrix();
}
void DisplayObject::setScaleY(double v) {
    _scaleY = v;
    invalidateMatrix();
}
void DisplayObject::setScale(double s) {
    setScaleX(s);
    setScaleY(s);
}

void DisplayObject::setRotation(double radians) {
    constexpr double pi = std::numbers::pi;
    // Infinity and NaN have no remainder to wrap, so they become 0.
    if (!std::isfinite(radians)) {
        radians = 0.0;
    }
    // fmod keeps the sign and leaves a value within one turn of 0, so a single correction is
    // enough: 1.5 pi becomes -0.5 pi, and -pi becomes pi.
    double r = std::fmod(radians, 2.0 * pi);
    if (r > pi) {
        r -= 2.0 * pi;
    } else if (r <= -pi) {
        r += 2.0 * pi;
    }
    _rotation = r;
    invalidateMatrix();
}

void DisplayObject::alignPivot(double h, double v) {
    // Bounds in the object's own space do not depend on its pivot, so repeated calls give the same
    // result. With x = 10, width = 100 and h = 0.5 the pivot goes to 60; _x and _y stay, so the
    // picture shifts.
    Rectangle b = getBounds(this);
    setPivot(b.x + b.width * h, b.y + b.height * v);
}

void DisplayObject::setAlpha(double a) { _alpha = a < 0.0 ? 0.0 : (a > 1.0 ? 1.0 : a); }

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->_parent) {
        o = o->_parent;
    }
    return o;
}

Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(root()); }

const Stage* DisplayObject::stage() const { return const_cast<DisplayObject*>(this)->stage(); }

const Matrix& DisplayObject::transformationMatrix() const {
    // Rebuilt only after invalidateMatrix(); whatever feeds this calculation, contentOffset()
    // included, must call it on change.
    if (_matrixDirty) {
        double cs = 1.0, sn = 0.0;
        if (_rotation != 0.0) {
            cs = std::cos(_rotation);
            sn = std::sin(_rotation);
        }
        Matrix& m = _matrix;
        Point off = contentOffset();
        double px = _pivotX + off.x, py = _pivotY + off.y;
        m.a = _scaleX * cs;
        m.b = _scaleX * sn;
        m.c = -_scaleY * sn;
        m.d = _scaleY * cs;
        // Chosen so that the pivot lands on (_x, _y): with _x = 100, pivot 10, scale 2 and no
        // rotation, tx is 80, and local 10 maps to 20 + 80 = 100.
        m.tx = _x - px * m.a - py * m.c;
        m.ty = _y - px * m.b - py * m.d;
        _matrixDirty = false;
    }
    return _matrix;
}

void DisplayObject::setTransformationMatrix(const Matrix& m) {
    double sx = std::hypot(m.a, m.b);
    double sy = std::hypot(m.c, m.d);
    // A negative determinant means a mirror, which is always put into scaleY. A plain x flip (a =
    // -1, d = 1) therefore comes back as scaleY -1 with rotation pi, which rebuilds the same
    // matrix.
    if (m.determinant() < 0) {
        sy = -sy;
    }
    _scaleX = sx;
    _scaleY = sy;
    setRotation(std::atan2(m.b, m.a));
    // Keep the pivot: it must land where the matrix puts it.
    _x = m.a * _pivotX + m.c * _pivotY + m.tx;
    _y = m.b * _pivotX + m.d * _pivotY + m.ty;
    invalidateMatrix();
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const {
    if (targetSpace == this) {
        return {};
    }
    if (targetSpace != nullptr && targetSpace == _parent) {
        return transformationMatrix();
    }
    // Climbs toward the root and stops early if the target is an ancestor. With a null target the
    // root's own matrix is included.
    Matrix toRoot = transformationMatrix();
    for (const DisplayObject* p = _parent; p; p = p->_parent) {
        if (p == targetSpace) {
            return toRoot;
        }
        toRoot.concat(p->transformationMatrix());
    }
    if (!targetSpace) {
        return toRoot;
    }
    // The target is not above this object, so both are taken to the root's parent space and the
    // target's path is undone from there.
    Matrix targetToRoot = targetSpace->getTransformationMatrix(nullptr);
    return toRoot.concat(targetToRoot.inverted());
}

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(localBounds());
}

double DisplayObject::width() const { return getBounds(_parent ? _parent : nullptr).width; }
double DisplayObject::height() const { return getBounds(_parent ? _parent : nullptr).height; }

void DisplayObject::setWidth(double w) {
    // Scales by the ratio of wanted to current width: scale 2, width 200 and w = 50 give 0.5.
    double actual = width();
    if (actual != 0.0 && _scaleX != 0.0) {
        setScaleX(_scaleX * w / actual);
    } else {
        // At zero scale there is no ratio to use, so the unscaled local width serves instead. An
        // object without any width keeps its scale.
        double local = getBounds(this).width;
        if (local != 0.0) {
            setScaleX(w / local);
        }
    }
}

void DisplayObject::setHeight(double h) {
    double actual = height();
    if (actual != 0.0 && _scaleY != 0.0) {
        setScaleY(_scaleY * h / actual);
    } else {
        double local = getBounds(this).height;
        if (local != 0.0) {
            setScaleY(h / local);
        }
    }
}

DisplayObject* DisplayObject::hitTest(const Point& local) {
    if (!_visible || !_touchable) {
        return nullptr;
    }
    return localBounds().contains(local) ? this : nullptr;
}

std::optional<Point> DisplayObject::parentToLocal(const Point& p) const {
    const Matrix& m = transformationMatrix();
    // A zero scale flattens the object, so no single local point matches.
    if (!m.invertible()) {
        return std::nullopt;
    }
    return m.inverted().transformPoint(p);
}

Point DisplayObject::localToParent(const Point& p) const { return transformationMatrix().transformPoint(p); }

Point DisplayObject::localToGlobal(const Point& local) const {
    Point p = localToParent(local);
    for (const DisplayObject* o = _parent; o; o = o->_parent) {
        p = o->localToParent(p);
    }
    return p;
}

Point DisplayObject::globalToLocal(const Point& global) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->_parent) {
        chain.push_back(o);
    }
    Point p = global;
    // The chain was gathered from this object upward, but the point has to enter the root first,
    // hence the reverse walk.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto q = (*it)->parentToLocal(p);
        if (!q) {
            // NaN marks a point with no image, because (0, 0) would look like a real answer.
            double nan = std::numeric_limits<double>::quiet_NaN();
            return {nan, nan};
        }
        p = *q;
    }
    return p;
}

void DisplayObject::removeFromParent(bool dispose) {
    if (_parent) {
        _parent->removeChild(this, dispose);
    } else if (dispose) {
        this->dispose();
    }
}

// Leaves the object linked to its parent; detaching is the job of removeFromParent().
void DisplayObject::dispose() {
    _disposed = true;
    removeEventListeners();
    _filter.reset();
}

void DisplayObject::collectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& out) {
    // Ordered from the nearest parent to the root, without this object itself.
    for (DisplayObjectContainer* p = _parent; p; p = static_cast<DisplayObject*>(p)->_parent) {
        out.push_back(holdDispatcher(p));
    }
}

void DisplayObject::listenedTypeChanged(const std::string& type, bool listened) {
    // Only a real switch between listening and not listening may pass, or the counts up the chain
    // would drift.
    if (type != Event::ENTER_FRAME || listened == _listensToFrames) {
        return;
    }
    _listensToFrames = listened;
    addFrameListenersToChain(listened ? 1 : -1);
}

void DisplayObject::addFrameListenersToChain(int delta) {
    // Keeps each node's count equal to its own listener plus those of its children. Containers
    // call this with a whole subtree's count when it is attached or detached.
    for (DisplayObject* o = this; o; o = o->_parent) {
        o->_frameListeners += delta;
    }
}

// "scale" reads scaleX alone, though setting it writes both axes. An unknown name returns false
// and leaves `out` untouched.
bool DisplayObject::tweenGet(std::string_view p, double& out) const {
    if (p == "x") out = _x;
    else if (p == "y") out = _y;
    else if (p == "alpha") out = _alpha;
    else if (p == "rotation") out = _rotation;
    else if (p == "scaleX") out = _scaleX;
    else if (p == "scaleY") out = _scaleY;
    else if (p == "scale") out = _scaleX;
    else if (p == "pivotX") out = _pivotX;
    else if (p == "pivotY") out = _pivotY;
    else if (p == "width") out = width();
    else if (p == "height") out = height();
    else return false;
    return true;
}

// Goes through the setters, so their limits apply: a rotation set to 1.5 pi reads back as -0.5 pi.
bool DisplayObject::tweenSet(std::string_view p, double v) {
    if (p == "x") setX(v);
    else if (p == "y") setY(v);
    else if (p == "alpha") setAlpha(v);
    else if (p == "rotation") setRotation(v);
    else if (p == "scaleX") setScaleX(v);
    else if (p == "scaleY") setScaleY(v);
    else if (p == "scale") setScale(v);
    else if (p == "pivotX") setPivotX(v);
    else if (p == "pivotY") setPivotY(v);
    else if (p == "width") setWidth(v);
    else if (p == "height") setHeight(v);
    else return false;
    return true;
}

} // namespace platform
