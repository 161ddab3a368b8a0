#pragma once

#include "platform/display/DisplayObject.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// A display object with children, drawn in order (the last child on top).
//
// - addChild of a child that is already here moves it to the top; of a child of another
//   container moves it here. An object can't become a child of itself or of its descendants.
// - "added" (bubbling) is dispatched on the child after it is added, and "addedToStage" on its
//   whole subtree when this container is on the stage; "removed" / "removedFromStage" likewise
//   before a child leaves.
// - Removing never disposes unless asked to.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> child) {
        addChild(child);
        return child;
    }
    // Returns the removed child (nullptr when it was not a child).
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child, bool dispose = false) {
        return removeChild(child.get(), dispose);
    }
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes the children from `begin` to `end` inclusive (end < 0: to the last one).
    void removeChildren(int begin = 0, int end = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(_children.size()); }
    // A negative index counts from the top (-1 is the topmost child). RangeError when out of range.
    const DisplayObjectPtr& getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // Moves a child to the top.
    void raiseChild(DisplayObject* child) { setChildIndex(child, numChildren() - 1); }
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // True for the container itself and for any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return _children; }

    // Dispatches the event, without bubbling, on this container and every descendant, parents
    // before their children and children in drawing order. The set of objects is taken before the
    // first listener runs: one added during the broadcast waits for the next, one removed during it
    // still gets this one. "enterFrame" reaches only the objects that listen for it when it starts.
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type, Value data = {});

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Renderer& renderer) override;
    // Disposes the children too.
    void dispose() override;

    // Draws one child under the current renderer state: pushes the state, applies the child's
    // transform, alpha, blend mode and colour filter, renders it and pops the state. Custom
    // containers use it to draw children more than once.
    static void renderChild(Renderer& renderer, DisplayObject& child);

protected:
    // Called after a child was added or removed (layout containers re-arrange here).
    virtual void childrenChanged() {}

private:
    void collectSubtree(std::vector<std::shared_ptr<EventDispatcher>>& out);
    void collectFrameListeners(std::vector<std::shared_ptr<EventDispatcher>>& out);

    std::vector<DisplayObjectPtr> _children;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace platform
