#pragma once

#include "platform/framework/GameObject.hpp"
#include "platform/framework/View.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A game state (a level, a backdrop scene): holds objects, updates them once per frame while the
// engine plays, and destroys them with itself.
class State : public std::enable_shared_from_this<State> {
public:
    State();
    virtual ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Called by the engine once the state is current: makes the view (createView) and the art of
    // every object added so far.
    virtual void initialize();
    // Updates every object with updateCallEnabled in the order they were added, then removes and
    // destroys the killed ones, then lets the view place the art.
    virtual void update(double timeDelta);
    // Destroys the objects, then the view.
    virtual void destroy();

    bool initialized() const { return _initialized; }
    bool destroyed() const { return _destroyed; }

    // Adds an object; safe during an update (it is first updated on the next frame).
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> object) {
        addObject(object);
        return object;
    }
    void addObject(const GameObjectPtr& object);
    // Marks the object for removal at the next update.
    void remove(GameObject& object);

    GameObjectPtr getObjectByName(const std::string& name) const;
    template <class T>
    std::shared_ptr<T> getFirstObjectByType() const {
        for (const auto& o : _objects) {
            if (auto t = std::dynamic_pointer_cast<T>(o); t && !o->kill()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<std::shared_ptr<T>> getObjectsByType() const {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& o : _objects) {
            if (auto t = std::dynamic_pointer_cast<T>(o); t && !o->kill()) {
                out.push_back(t);
            }
        }
        return out;
    }
    const std::vector<GameObjectPtr>& objects() const { return _objects; }

    View* view() const { return _view.get(); }
    // The display the engine shows for this state (the view's root), or nullptr before initialize.
    std::shared_ptr<DisplayObjectContainer> display() const { return _view ? _view->root() : nullptr; }

protected:
    virtual std::unique_ptr<View> createView();
    void removeKilled();

private:
    std::vector<GameObjectPtr> _objects;
    // The kill count when the last look found no killed object, and whether one was added since
    // (it may come killed): while neither changed, there is nothing to look for.
    std::uint64_t _killsSeen = 0;
    bool _killsToScan = true;
    std::unique_ptr<View> _view;
    // While objects update, a destroy keeps what it took out of the list here until the loop is
    // over, so that the object being updated outlives its own update.
    int _updateDepth = 0;
    std::vector<GameObjectPtr> _heldThroughUpdate;
    bool _initialized = false;
    bool _destroyed = false;
};

using StatePtr = std::shared_ptr<State>;

} // namespace platform
