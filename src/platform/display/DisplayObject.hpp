#pragma once

#include "platform/display/BlendMode.hpp"
#include "platform/display/EventDispatcher.hpp"
#include "platform/display/Matrix.hpp"
#include "platform/display/Point.hpp"
#include "platform/display/Rectangle.hpp"
#include "platform/tween/ITweenTarget.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class BitmapFilter;
class DisplayObjectContainer;
class Renderer;
class Stage;

// The base of everything on the display list.
//
// The transform places the object in its parent: the pivot point (in local coordinates) lands on
// (x, y), scaled by scaleX / scaleY (negative mirrors) and rotated by `rotation` radians, which is
// kept in (-pi, pi]. Alpha, visibility and touchability apply to the whole subtree.
//
// Objects live in std::shared_ptr; a container holds its children and a child knows its parent
// only by a plain pointer that the parent clears. Removing an object never disposes it; dispose()
// releases listeners and resources explicitly and may be called from the object's own listener.
class DisplayObject : public EventDispatcher, public ITweenTarget {
public:
    DisplayObject();
    ~DisplayObject() override;

    // Transform.
    double x() const { return _x; }
    double y() const { return _y; }
    double pivotX() const { return _pivotX; }
    double pivotY() const { return _pivotY; }
    double scaleX() const { return _scaleX; }
    double scaleY() const { return _scaleY; }
    double rotation() const { return _rotation; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setPivotX(double v);
    void setPivotY(double v);
    void setPivot(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double s);
    // Normalised into (-pi, pi].
    void setRotation(double radians);
    // Moves the pivot to a point of the local bounds: h 0 / 0.5 / 1 for left / centre / right,
    // v likewise for top / centre / bottom.
    void alignPivot(double h = 0.5, double v = 0.5);

    double alpha() const { return _alpha; }
    void setAlpha(double a);
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }
    bool touchable() const { return _touchable; }
    void setTouchable(bool t) { _touchable = t; }
    const std::string& name() const { return _name; }
    void setName(std::string n) { _name = std::move(n); }
    BlendMode blendMode() const { return _blendMode; }
    void setBlendMode(BlendMode m) { _blendMode = m; }
    // Shown as the hand cursor while the pointer hovers the object or its children.
    bool useHandCursor() const { return _useHandCursor; }
    void setUseHandCursor(bool v) { _useHandCursor = v; }

    // One filter slot. A colour-matrix filter tints what the subtree draws; text fields apply
    // every bitmap filter to their text. Other objects keep the filter as data.
    const std::shared_ptr<BitmapFilter>& filter() const { return _filter; }
    void setFilter(std::shared_ptr<BitmapFilter> f) { _filter = std::move(f); }

    // Links. The stage is the root when the root is a Stage, else nullptr.
    DisplayObjectContainer* parent() const { return _parent; }
    DisplayObject* root();
    Stage* stage();
    const Stage* stage() const;
    std::shared_ptr<DisplayObject> sharedFromThis() {
        return std::static_pointer_cast<DisplayObject>(weak_from_this().lock());
    }

    // The object's own transform (local to parent), and the transform from local coordinates into
    // `targetSpace` (nullptr: the root's parent space, which is stage space for objects on stage).
    const Matrix& transformationMatrix() const;
    void setTransformationMatrix(const Matrix& m);
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;

    // Bounds in another object's coordinates (nullptr: the root's parent space).
    virtual Rectangle getBounds(const DisplayObject* targetSpace) const;
    // Width and height: the bounds in the parent's space, scale included. Setting them changes the
    // scale (objects with an own size, like nine-slice images and text fields, change that size).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);
    void setSize(double w, double h) {
        setWidth(w);
        setHeight(h);
    }

    // The topmost touchable object under a point of local coordinates, or nullptr. Invisible and
    // untouchable objects are skipped with their subtrees; alpha is not looked at.
    virtual DisplayObject* hitTest(const Point& local);

    // Point conversion through every parent, the projection of 3D containers included.
    Point localToGlobal(const Point& local) const;
    Point globalToLocal(const Point& global) const;
    // One step of the chain: a point of the parent's space into this object's space and back.
    // nullopt when the point has no image (a container seen edge-on).
    virtual std::optional<Point> parentToLocal(const Point& p) const;
    virtual Point localToParent(const Point& p) const;

    void removeFromParent(bool dispose = false);
    // Releases listeners (and, in subclasses, textures and children). Safe to call twice and from
    // the object's own listeners.
    virtual void dispose();
    bool disposed() const { return _disposed; }

    // Draws the object; the renderer's state already holds this object's transform and alpha.
    virtual void render(Renderer& renderer) = 0;
    // True while the object draws projected in 3D (see Sprite3D).
    virtual bool is3D() const { return false; }
    bool hasVisibleArea() const { return _visible && _alpha > 0.0 && _scaleX != 0.0 && _scaleY != 0.0; }

    // Tweens: x, y, alpha, rotation, scaleX, scaleY, scale, pivotX, pivotY, width, height.
    bool tweenGet(std::string_view prop, double& out) const override;
    bool tweenSet(std::string_view prop, double v) override;

protected:
    // Local-space rectangle of a leaf (used by getBounds and hitTest); empty at the origin by default.
    virtual Rectangle localBounds() const { return {}; }
    void collectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& out) override;
    void listenedTypeChanged(const std::string& type, bool listened) override;
    // Called when the transform changes.
    void invalidateMatrix() { _matrixDirty = true; }
    // Shifts the local coordinates under the transform: local point (offset) lands where (0, 0)
    // would. A scrolling container reports its scroll position here; call invalidateMatrix()
    // when it changes.
    virtual Point contentOffset() const { return {}; }

private:
    friend class DisplayObjectContainer;

    // Adds `delta` to the count of frame listeners of this object and of every parent.
    void addFrameListenersToChain(int delta);

    double _x = 0, _y = 0, _pivotX = 0, _pivotY = 0, _scaleX = 1, _scaleY = 1, _rotation = 0;
    double _alpha = 1;
    bool _visible = true;
    bool _touchable = true;
    bool _useHandCursor = false;
    bool _disposed = false;
    BlendMode _blendMode = BlendMode::Auto;
    std::string _name;
    std::shared_ptr<BitmapFilter> _filter;
    DisplayObjectContainer* _parent = nullptr;
    // Set by DisplayObjectContainer: walks over the tree need no cast to find containers.
    bool _isContainer = false;
    bool _listensToFrames = false;
    // Objects of this subtree, this one included, with an "enterFrame" listener: the frame's
    // broadcast visits only subtrees where it is not zero.
    int _frameListeners = 0;
    mutable Matrix _matrix;
    mutable bool _matrixDirty = true;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

// Keeps an object of any kind alive for a dispatch even when it is not owned by a shared_ptr.
std::shared_ptr<EventDispatcher> holdDispatcher(EventDispatcher* d);

} // namespace platform
