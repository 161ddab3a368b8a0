#pragma once

#include <memory>
#include <vector>

namespace platform {

namespace detail {
// What a connection can reach of a listener: whether it is still attached, and how to detach it.
struct SlotBase {
    virtual ~SlotBase() = default;
    bool alive = true;
    virtual void detach() = 0;
};
} // namespace detail

// A handle to one listener of a signal. Copyable; it never keeps the signal or the listener alive.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : _slot(std::move(slot)) {}

    bool connected() const {
        auto s = _slot.lock();
        return s && s->alive;
    }
    void disconnect() {
        if (auto s = _slot.lock()) {
            s->detach();
        }
        _slot.reset();
    }
    bool operator==(const Connection& other) const {
        return !_slot.owner_before(other._slot) && !other._slot.owner_before(_slot);
    }

private:
    std::weak_ptr<detail::SlotBase> _slot;
};

// Disconnects when it goes out of scope: a member that listens keeps one of these, so a listener
// that dies can never be called.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {} // NOLINT: implicit by design
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::move(o._c)) { o._c = Connection(); }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.disconnect();
            _c = std::move(o._c);
            o._c = Connection();
        }
        return *this;
    }
    ~ScopedConnection() { _c.disconnect(); }

    void disconnect() { _c.disconnect(); }
    bool connected() const { return _c.connected(); }
    const Connection& get() const { return _c; }

private:
    Connection _c;
};

// Holds any number of connections and drops them all at once (on destruction or clear()).
class ConnectionBag {
public:
    void add(Connection c) { _items.emplace_back(std::move(c)); }
    ConnectionBag& operator+=(Connection c) {
        add(std::move(c));
        return *this;
    }
    void clear() { _items.clear(); }

private:
    std::vector<ScopedConnection> _items;
};

} // namespace platform
