/*
 * Stores listeners as slots in a table grouped by event type, and runs them when an event is
 * dispatched. Adding goes through insert, which hands back a Connection holding only a weak
 * reference to the slot. Removal, by connection, key or type, marks the slot dead as well as
 * taking it out of the table, because a running dispatch works on a copied list and checks that
 * mark. listenedTypeChanged tells subclasses when a type gains its first listener or loses its
 * last.
 */
#include "platform/display/EventDispatcher.hpp"

#include <deque>
#include <vector>

namespace platform {

struct EventDispatcher::Slot : detail::SlotBase {
    std::string type;
    Listener fn;
    Key key;
    // Weak because the table owns its slots: a strong pointer back would form a cycle and neither
    // would be freed.
    std::weak_ptr<Table> table;
    void detach() override;
};

struct EventDispatcher::Table {
    std::map<std::string, std::vector<std::shared_ptr<Slot>>, std::less<>> byType;
    // Cleared when the dispatcher goes: a slot may outlive it during a dispatch.
    EventDispatcher* owner = nullptr;
};

// Safe to repeat: the second call finds alive false and returns. The flag is cleared even if the
// table is already gone.
void EventDispatcher::Slot::detach() {
    if (!alive) {
        return;
    }
    alive = false;
    if (auto t = table.lock()) {
        auto it = t->byType.find(type);
        if (it == t->byType.end()) {
            return;
        }
        std::string gone = type; // erasing below may release this slot
        auto& v = it->second;
        for (auto s = v.begin(); s != v.end(); ++s) {
            if (s->get() == this) {
                v.erase(s);
                break;
            }
        }
        if (v.empty()) {
            t->byType.erase(it);
            // The owner is null once its destructor has begun, so the hook is not called on a
            // dying object.
            if (t->owner) {
                t->owner->listenedTypeChanged(gone, false);
            }
        }
    }
}

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    if (_table) {
        _table->owner = nullptr;
    }
    // Derived parts are already destroyed here, so the listenedTypeChanged calls made by this
    // reach the empty base version, not an override.
    removeEventListeners();
}

void EventDispatcher::listenedTypeChanged(const std::string&, bool) {}

Connection EventDispatcher::insert(const std::string& type, Listener fn, Key key) {
    if (!fn) {
        return {};
    }
    // The same object and method were added before: the new fn is dropped and the caller gets a
    // connection to the existing slot. The loop finds the owning shared_ptr, since findKey gives a
    // raw pointer and a weak reference can't be made from that.
    if (Slot* existing = findKey(type, key)) {
        for (auto& s : _table->byType[type]) {
            if (s.get() == existing) {
                return Connection(std::weak_ptr<detail::SlotBase>(std::shared_ptr<detail::SlotBase>(s)));
            }
        }
    }
    if (!_table) {
        _table = std::make_shared<Table>();
        _table->owner = this;
    }
    auto slot = std::make_shared<Slot>();
    slot->type = type;
    slot->fn = std::move(fn);
    slot->key = key;
    slot->table = _table;
    auto& slots = _table->byType[type];
    slots.push_back(slot);
    // Size 1 after the push means this is the type's first listener. Emptied types are erased from
    // the map, so a later listener counts as first again.
    if (slots.size() == 1) {
        listenedTypeChanged(type, true);
    }
    return Connection(std::weak_ptr<detail::SlotBase>(std::shared_ptr<detail::SlotBase>(slot)));
}

Connection EventDispatcher::addEventListener(const std::string& type, Listener fn) {
    return insert(type, std::move(fn), Key{});
}

// The connection alone identifies the listener; the type is not consulted. The state is read
// before disconnecting, so the result is false for one that was already disconnected.
bool EventDispatcher::removeEventListener(const std::string&, Connection connection) {
    bool was = connection.connected();
    connection.disconnect();
    return was;
}

EventDispatcher::Slot* EventDispatcher::findKey(const std::string& type, const Key& key) const {
    // Listeners added without an object and method have an unkeyed Key, which never equals
    // another, so they can't be found here.
    if (!_table || !key.keyed) {
        return nullptr;
    }
    auto it = _table->byType.find(type);
    if (it == _table->byType.end()) {
        return nullptr;
    }
    for (auto& s : it->second) {
        if (s->key == key) {
            return s.get();
        }
    }
    return nullptr;
}

bool EventDispatcher::removeKey(const std::string& type, const Key& key) {
    if (Slot* s = findKey(type, key)) {
        s->detach();
        return true;
    }
    return false;
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    if (!_table) {
        return;
    }
    auto it = _table->byType.find(type);
    if (it == _table->byType.end()) {
        return;
    }
    // The list leaves the table before the hook runs, so an override that calls hasEventListener
    // already sees false. Clearing alive stops a dispatch in progress from calling these slots.
    auto slots = std::move(it->second);
    _table->byType.erase(it);
    for (auto& s : slots) {
        s->alive = false;
    }
    if (!slots.empty()) {
        listenedTypeChanged(type, false);
    }
}

void EventDispatcher::removeEventListeners() {
    if (!_table) {
        return;
    }
    // The whole map is moved out first, so a listener added from within listenedTypeChanged goes
    // into the emptied table and does not disturb this loop.
    auto all = std::move(_table->byType);
    _table->byType.clear();
    for (auto& [type, slots] : all) {
        for (auto& s : slots) {
            s->alive = false;
        }
        if (!slots.empty()) {
            listenedTypeChanged(type, false);
        }
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    if (!_table) {
        return false;
    }
    auto it = _table->byType.find(type);
    return it != _table->byType.end() && !it->second.empty();
}

void EventDispatcher::collectBubbleChain(std::vector<std::shared_ptr<EventDispatcher>>&) {}

void EventDispatcher::invokeListeners(Event& event) {
    if (!_table) {
        return;
    }
    auto it = _table->byType.find(event.type());
    if (it == _table->byType.end()) {
        return;
    }
    // The table may lose this object during a listener; keep it and the snapshot alive.
    std::shared_ptr<Table> keep = _table;
    std::vector<std::shared_ptr<Slot>> snapshot = it->second;
    event._currentTarget = this;
    for (auto& slot : snapshot) {
        if (event.immediatePropagationStopped()) {
            break;
        }
        // Removed by an earlier listener of this same dispatch; the snapshot still holds the slot.
        if (!slot->alive) {
            continue;
        }
        Listener fn = slot->fn;
        fn(event);
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    // Resetting the flags lets one Event object be dispatched again after a listener stopped it.
    event._stopsPropagation = false;
    event._stopsImmediatePropagation = false;
    if (!event.bubbles()) {
        if (!hasEventListener(event.type())) {
            return;
        }
        // Keeps this object alive if a listener drops the last outside reference to it.
        auto self = strongSelf();
        invokeListeners(event);
        return;
    }
    // Every child added or removed sends a bubbling event: the chains are kept, one per nesting
    // depth of dispatch, so a dispatch allocates nothing once the deepest chain was seen.
    static thread_local std::deque<std::vector<std::shared_ptr<EventDispatcher>>> chains;
    static thread_local std::size_t depth = 0;
    if (chains.size() <= depth) {
        chains.emplace_back();
    }
    // This reference must survive nested dispatches that append to chains; a deque keeps
    // references to its elements valid on emplace_back, a vector would not.
    auto& chain = chains[depth];
    // Gives the chain back on every exit, including a throwing listener. The outermost dispatch
    // uses chains[0] and raises depth to 1, so a dispatch made from one of its listeners takes
    // chains[1]. Clearing also drops the strong references to the parents.
    struct Release {
        std::vector<std::shared_ptr<EventDispatcher>>& chain;
        std::size_t& depth;
        ~Release() {
            chain.clear();
            --depth;
        }
    } release{chain, ++depth};
    auto self = strongSelf();
    collectBubbleChain(chain);
    invokeListeners(event);
    for (auto& next : chain) {
        if (event.propagationStopped()) {
            break;
        }
        next->invokeListeners(event);
    }
    event._currentTarget = nullptr;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, Value data) {
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

} // namespace platform
