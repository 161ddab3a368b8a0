#pragma once

#include "platform/display/Event.hpp"
#include "platform/signals/Connection.hpp"

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Listeners by event type, and dispatch with bubbling.
//
// - Listeners of one object run in the order they were added, over a snapshot: one added during a
//   dispatch waits for the next event, one removed during a dispatch is not called any more.
// - A member-function listener is keyed by object and method: adding it twice is a no-op, and it
//   can be removed by the same pair. Lambdas are told apart by the Connection they return.
// - A bubbling event visits the target and then every parent. The chain is copied, with strong
//   references, before the first listener runs, so listeners may rebuild or dispose the tree.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Connection addEventListener(const std::string& type, Listener fn);
    template <class T, class R>
    Connection addEventListener(const std::string& type, T* object, R (T::*method)(Event&)) {
        return insert(type, [object, method](Event& e) { (object->*method)(e); }, Key::of(object, method));
    }

    bool removeEventListener(const std::string& type, Connection connection);
    template <class T, class R>
    bool removeEventListener(const std::string& type, T* object, R (T::*method)(Event&)) {
        return removeKey(type, Key::of(object, method));
    }
    void removeEventListeners(const std::string& type);
    void removeEventListeners();

    bool hasEventListener(const std::string& type) const;
    template <class T, class R>
    bool hasEventListener(const std::string& type, T* object, R (T::*method)(Event&)) const {
        return findKey(type, Key::of(object, method)) != nullptr;
    }

    // Sets the event's target to this object and runs the listeners (bubbling when the event says so).
    void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, Value data = {});

protected:
    // The objects after this one in a bubbling dispatch, nearest first.
    virtual void collectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>& out);
    // A strong reference to this object when it is owned by a shared_ptr (else empty).
    std::shared_ptr<EventDispatcher> strongSelf() { return weak_from_this().lock(); }
    // Runs this object's listeners for the event as its current target.
    void invokeListeners(Event& event);
    // Called when the object gets its first listener of a type (true) or loses its last (false).
    virtual void listenedTypeChanged(const std::string& type, bool listened);

private:
    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 32> method{};
        bool keyed = false;
        template <class M>
        static Key of(const void* object, M method) {
            static_assert(sizeof(M) <= 32, "member pointer too large for a listener key");
            Key k;
            k.object = object;
            std::memcpy(k.method.data(), &method, sizeof(M));
            k.keyed = true;
            return k;
        }
        bool operator==(const Key& o) const { return keyed && o.keyed && object == o.object && method == o.method; }
    };
    struct Table;
    struct Slot;

    Connection insert(const std::string& type, Listener fn, Key key);
    Slot* findKey(const std::string& type, const Key& key) const;
    bool removeKey(const std::string& type, const Key& key);

    std::shared_ptr<Table> _table; // made on the first listener
};

} // namespace platform
