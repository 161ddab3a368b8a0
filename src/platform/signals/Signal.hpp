#pragma once

#include "platform/signals/Connection.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace platform {

// Typed multicast callback list.
//
// - Listeners run in the order they were added, over a snapshot taken when dispatch starts: a
//   listener added during a dispatch waits for the next one, a listener removed during a dispatch
//   (by itself or by another) is not called any more.
// - Adding the same keyed listener twice (a member function of one object, or a plain function) is a
//   no-op; plain lambdas have no identity and are told apart by their Connection.
// - The signal may be destroyed by one of its own listeners: dispatch keeps its state alive.
template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() : _state(std::make_shared<State>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { removeAll(); }

    Connection add(Fn fn) { return insert(std::move(fn), Key{}, false); }
    Connection addOnce(Fn fn) { return insert(std::move(fn), Key{}, true); }

    template <class T, class R>
    Connection add(T* object, R (T::*method)(Args...)) {
        return insert([object, method](Args... a) { (object->*method)(a...); },
                      Key::of(object, method), false);
    }
    template <class T, class R>
    Connection addOnce(T* object, R (T::*method)(Args...)) {
        return insert([object, method](Args... a) { (object->*method)(a...); },
                      Key::of(object, method), true);
    }
    // Plain functions are keyed by address (lambdas never take this overload).
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    Connection add(F fn) {
        return insert(fn, Key::of(nullptr, fn), false);
    }

    bool remove(Connection c) {
        bool was = c.connected();
        c.disconnect();
        return was;
    }
    template <class T, class R>
    bool remove(T* object, R (T::*method)(Args...)) {
        return removeKey(Key::of(object, method));
    }
    template <class F>
        requires std::is_same_v<F, void (*)(Args...)>
    bool remove(F fn) {
        return removeKey(Key::of(nullptr, fn));
    }

    template <class T, class R>
    bool has(T* object, R (T::*method)(Args...)) const {
        return find(Key::of(object, method)) != nullptr;
    }

    void removeAll() {
        auto slots = std::move(_state->slots);
        _state->slots.clear();
        for (auto& s : slots) {
            s->alive = false;
        }
    }

    std::size_t numListeners() const { return _state->slots.size(); }
    bool hasListeners() const { return !_state->slots.empty(); }

    void dispatch(Args... args) {
        if (_state->slots.empty()) {
            return;
        }
        std::shared_ptr<State> keep = _state;
        const std::size_t n = keep->slots.size();
        // Signals fired every frame have a listener or two: their snapshot lives on the stack.
        if (n <= INLINE_SNAPSHOT) {
            std::array<std::shared_ptr<Slot>, INLINE_SNAPSHOT> snapshot;
            std::copy(keep->slots.begin(), keep->slots.end(), snapshot.begin());
            call(snapshot.data(), n, args...);
            return;
        }
        std::vector<std::shared_ptr<Slot>> snapshot = keep->slots;
        call(snapshot.data(), n, args...);
    }

private:
    static constexpr std::size_t INLINE_SNAPSHOT = 4;

    template <class SlotPtr>
    static void call(SlotPtr* snapshot, std::size_t n, Args... args) {
        for (std::size_t i = 0; i < n; ++i) {
            auto& slot = snapshot[i];
            if (!slot->alive) {
                continue;
            }
            if (slot->once) {
                slot->detach();
            }
            // The snapshot keeps the slot, and so the callable, alive even if it removes itself.
            slot->fn(args...);
        }
    }

    struct Key {
        const void* object = nullptr;
        std::array<unsigned char, 32> method{};
        bool keyed = false;

        template <class M>
        static Key of(const void* object, M method) {
            static_assert(sizeof(M) <= 32, "member pointer too large for a signal key");
            Key k;
            k.object = object;
            std::memcpy(k.method.data(), &method, sizeof(M));
            k.keyed = true;
            return k;
        }
        bool operator==(const Key& o) const {
            return keyed && o.keyed && object == o.object && method == o.method;
        }
    };

    struct State;

    struct Slot : detail::SlotBase {
        Fn fn;
        Key key;
        bool once = false;
        std::weak_ptr<State> owner;

        void detach() override {
            if (!alive) {
                return;
            }
            alive = false;
            if (auto s = owner.lock()) {
                auto& v = s->slots;
                for (auto it = v.begin(); it != v.end(); ++it) {
                    if (it->get() == this) {
                        v.erase(it);
                        break;
                    }
                }
            }
        }
    };

    struct State {
        std::vector<std::shared_ptr<Slot>> slots;
    };

    Connection insert(Fn fn, Key key, bool once) {
        if (auto existing = find(key)) {
            return Connection(std::weak_ptr<detail::SlotBase>(existing));
        }
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->key = key;
        slot->once = once;
        slot->owner = _state;
        _state->slots.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotBase>(std::shared_ptr<detail::SlotBase>(slot)));
    }

    std::shared_ptr<Slot> find(const Key& key) const {
        if (!key.keyed) {
            return nullptr;
        }
        for (auto& s : _state->slots) {
            if (s->key == key) {
                return s;
            }
        }
        return nullptr;
    }

    bool removeKey(const Key& key) {
        if (auto s = find(key)) {
            s->detach();
            return true;
        }
        return false;
    }

    std::shared_ptr<State> _state;
};

} // namespace platform
