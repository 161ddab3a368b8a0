/*
 * Owns an ordered list of children and carries events, bounds, hit tests and drawing through the
 * tree. List order is drawing order, so later children lie on top and are hit-tested first. Adding
 * and removing keep three things in step: the list, the child's parent pointer and the
 * frame-listener counts. Both also dispatch events whose listeners may change the tree again, so
 * the code rechecks its position after them. Broadcasts collect their receivers first and dispatch
 * afterwards.
 */
#include "platform/display/DisplayObjectContainer.hpp"

#include "platform/display/ColorMatrixFilter.hpp"
#include "platform/display/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/error/Error.hpp"

#include <algorithm>
#include <deque>

namespace platform {

DisplayObjectContainer::DisplayObjectContainer() {
    // The static_casts to DisplayObjectContainer in this code rely on this flag.
    _isContainer = true;
}

DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : _children) {
        // Children held elsewhere outlive the container and must not keep a dangling parent
        // pointer.
        c->_parent = nullptr;
    }
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) {
        throw ArgumentError("Parameter child must be non-null.", 2007);
    }
    int n = numChildren();
    // addChild() passes the child count as index, one past the last valid position for a child
    // already here, hence the clamp: re-adding the first of three children asks for 3 and moves it
    // to 2, the top.
    if (child->_parent == this) {
        // Already here: only the order changes.
        setChildIndex(child.get(), std::min(index, n - 1));
        return child;
    }
    if (index < 0 || index > n) {
        throw RangeError("Invalid child index", 2006);
    }
    // Starts at this container, so adding it to itself is caught too. The check comes before the
    // child leaves its old parent, so a refused call changes nothing.
    for (const DisplayObject* p = this; p; p = p->_parent) {
        if (p == child.get()) {
            throw ArgumentError("An object cannot be added as a child to itself or one of its children "
                                "(or children's children, etc.)", 2150);
        }
    }
    if (child->_parent) {
        child->_parent->removeChild(child.get());
        // A listener of "removed" may have changed this container.
        index = std::min(index, numChildren());
    }
    _children.insert(_children.begin() + index, child);
    child->_parent = this;
    // The child's count already covers its whole subtree, so one walk up from this container is
    // enough. It is done before any event, so listeners run with correct counts.
    if (child->_frameListeners != 0) {
        addFrameListenersToChain(child->_frameListeners);
    }
    child->dispatchEventWith(Event::ADDED, true);
    // A listener of "added" may have moved the child elsewhere, in which case this container no
    // longer announces it.
    if (stage() && child->_parent == this) {
        Event e(Event::ADDED_TO_STAGE);
        // The whole subtree reaches the stage together, so a container passes the event to all its
        // descendants.
        if (child->_isContainer) {
            static_cast<DisplayObjectContainer*>(child.get())->broadcastEvent(e);
        } else {
            child->dispatchEvent(e);
        }
    }
    childrenChanged();
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose) {
    int index = getChildIndex(child);
    if (index < 0) {
        return nullptr;
    }
    return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        throw RangeError("Invalid child index", 2006);
    }
    // This reference keeps the child alive after it is erased from the list, through disposal and
    // the return.
    DisplayObjectPtr child = _children[static_cast<std::size_t>(index)];
    // Sent while the child is still linked, so the event can bubble through this container and
    // listeners can still reach the stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) {
        Event e(Event::REMOVED_FROM_STAGE);
        if (child->_isContainer) {
            static_cast<DisplayObjectContainer*>(child.get())->broadcastEvent(e);
        } else {
            child->dispatchEvent(e);
        }
    }
    // Listeners may have moved it already.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        // Undoes what addChildAt() added, starting at this container because the child is already
        // unlinked.
        if (child->_frameListeners != 0) {
            addFrameListenersToChain(-child->_frameListeners);
        }
        childrenChanged();
    }
    // Disposal clears listeners, so it has to follow the removal events.
    if (dispose) {
        child->dispose();
    }
    return child;
}

void DisplayObjectContainer::removeChildren(int begin, int end, bool dispose) {
    // A negative or too large end means the last child.
    if (end < 0 || end >= numChildren()) {
        end = numChildren() - 1;
    }
    // Each removal shifts the rest down, so the same position is removed repeatedly: 1 to 2 of A,
    // B, C, D takes B, then C. The second condition stops the loop if listeners have shortened the
    // list.
    for (int i = begin; i <= end && begin < numChildren(); ++i) {
        removeChildAt(begin, dispose);
    }
}

const DisplayObjectPtr& DisplayObjectContainer::getChildAt(int index) const {
    int n = numChildren();
    // Negative indices count from the end: -1 is the last child, and with three children -4 still
    // throws.
    if (index < 0) {
        index += n;
    }
    if (index < 0 || index >= n) {
        throw RangeError("Invalid child index", 2006);
    }
    // The reference points into the list; copy it before adding or removing children.
    return _children[static_cast<std::size_t>(index)];
}

// Searches direct children only and returns the first match, or null.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : _children) {
        if (c->name() == name) {
            return c;
        }
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == child) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int old = getChildIndex(child);
    if (old < 0) {
        throw ArgumentError("Not a child of this container", 2025);
    }
    if (index < 0 || index >= numChildren()) {
        throw RangeError("Invalid child index", 2006);
    }
    if (old == index) {
        return;
    }
    DisplayObjectPtr keep = _children[static_cast<std::size_t>(old)];
    // The index is the position after the move: A in A, B, C moved to 2 leaves B, C, then gives B,
    // C, A. No added or removed events are sent, as the parent stays the same.
    _children.erase(_children.begin() + old);
    _children.insert(_children.begin() + index, keep);
    childrenChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a);
    int ib = getChildIndex(b);
    if (ia < 0 || ib < 0) {
        throw ArgumentError("Not a child of this container", 2025);
    }
    swapChildrenAt(ia, ib);
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        throw RangeError("Invalid child index", 2006);
    }
    std::swap(_children[static_cast<std::size_t>(a)], _children[static_cast<std::size_t>(b)]);
    childrenChanged();
}

void DisplayObjectContainer::sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    // Stable, so children that compare equal keep their drawing order. `less` must be a strict
    // ordering, false for equal objects.
    std::stable_sort(_children.begin(), _children.end(),
                     [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return less(*a, *b); });
    childrenChanged();
}

// Climbs from the object instead of searching the subtree. A container contains itself, and null
// gives false.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent()) {
        if (o == this) {
            return true;
        }
    }
    return false;
}

void DisplayObjectContainer::collectSubtree(std::vector<std::shared_ptr<EventDispatcher>>& out) {
    // Parents come before their children, so a container hears an event before its contents do.
    out.push_back(holdDispatcher(this));
    for (auto& c : _children) {
        if (c->_isContainer) {
            static_cast<DisplayObjectContainer*>(c.get())->collectSubtree(out);
        } else {
            out.push_back(c);
        }
    }
}

void DisplayObjectContainer::collectFrameListeners(std::vector<std::shared_ptr<EventDispatcher>>& out) {
    if (_listensToFrames) {
        out.push_back(holdDispatcher(this));
    }
    for (auto& c : _children) {
        // Zero rules out the whole branch; on a leaf, a non-zero count means the leaf itself
        // listens.
        if (c->_frameListeners == 0) {
            continue;
        }
        if (c->_isContainer) {
            static_cast<DisplayObjectContainer*>(c.get())->collectFrameListeners(out);
        } else {
            out.push_back(c);
        }
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // The lists are kept, one per nesting depth of broadcast (a listener of "addedToStage" may add
    // more children), so a broadcast allocates nothing once the largest tree was seen.
    static thread_local std::deque<std::vector<std::shared_ptr<EventDispatcher>>> lists;
    static thread_local std::size_t depth = 0;
    if (lists.size() <= depth) {
        lists.emplace_back();
    }
    auto& all = lists[depth];
    // Runs on every exit, exceptions included. Clearing drops the references to the receivers but
    // keeps the capacity for the next broadcast.
    struct Release {
        std::vector<std::shared_ptr<EventDispatcher>>& all;
        std::size_t& depth;
        ~Release() {
            all.clear();
            --depth;
        }
    } release{all, ++depth};
    // The frame goes only to the objects that listen for it, found through the subtree counts
    // without visiting the rest of the tree; it runs every frame over trees of hundreds of objects.
    if (event.type() == Event::ENTER_FRAME) {
        if (_frameListeners != 0) {
            collectFrameListeners(all);
        }
    } else {
        collectSubtree(all);
    }
    // The receivers were fixed above, so an object removed by an earlier listener still gets the
    // event, and one added meanwhile is not in this list.
    for (auto& d : all) {
        d->dispatchEvent(event);
    }
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, Value data) {
    Event e(type, false, std::move(data));
    broadcastEvent(e);
}

Rectangle DisplayObjectContainer::getBounds(const DisplayObject* targetSpace) const {
    if (_children.empty()) {
        // An empty container still has a place: a zero-size rectangle where its local origin
        // lands.
        Point p = getTransformationMatrix(targetSpace).transformPoint(0, 0);
        return {p.x, p.y, 0, 0};
    }
    // Starts from the first child, since starting from an empty rectangle could pull the origin
    // into the union. Invisible children count as well.
    Rectangle r = _children.front()->getBounds(targetSpace);
    for (std::size_t i = 1; i < _children.size(); ++i) {
        r = r.unionWith(_children[i]->getBounds(targetSpace));
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable()) {
        return nullptr;
    }
    // Back to front in the list, so the topmost child wins. The container itself is never the
    // result, only something inside it.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        DisplayObject& c = **it;
        if (!c.visible() || !c.touchable()) {
            continue;
        }
        // Each child tests in its own coordinates; one without an inverse transform cannot be hit.
        auto p = c.parentToLocal(local);
        if (!p) {
            continue;
        }
        if (DisplayObject* hit = c.hitTest(*p)) {
            return hit;
        }
    }
    return nullptr;
}

void DisplayObjectContainer::renderChild(Renderer& r, DisplayObject& child) {
    if (!child.hasVisibleArea()) {
        return;
    }
    // Transform, alpha, blend mode and colour matrix set below apply to this child's subtree;
    // popState() must match, or they would leak into the next sibling.
    r.pushState();
    // The flat matrix is left out for a child that draws projected in 3D.
    if (!child.is3D()) {
        r.prependMatrix(child.transformationMatrix());
    }
    r.multiplyAlpha(child.alpha());
    r.setBlendMode(child.blendMode());
    // Other filter types, or an empty slot, fail the cast and leave the state as it is.
    if (auto* cm = dynamic_cast<const ColorMatrixFilter*>(child.filter().get())) {
        r.concatColorMatrix(cm->matrix());
    }
    child.render(r);
    r.popState();
}

void DisplayObjectContainer::render(Renderer& r) {
    // Iterate over a copy only if a child changes the list while drawing; indices are stable here.
    for (std::size_t i = 0; i < _children.size(); ++i) {
        // Holds the child while it draws, even if it is taken off the list meanwhile.
        DisplayObjectPtr c = _children[i];
        renderChild(r, *c);
    }
}

void DisplayObjectContainer::dispose() {
    // Works on a copy, because a child's dispose() could change the list. The children stay
    // attached afterwards.
    auto kids = _children;
    for (auto& c : kids) {
        c->dispose();
    }
    DisplayObject::dispose();
}

} // namespace platform
