#pragma once

#include "platform/tween/ITweenTarget.hpp"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace platform {

// The object a tween animates, held weakly: a tween never keeps its target alive, and one whose
// target died just ends. Made implicitly from any std::shared_ptr, or from nullptr for a tween that
// only drives accessors of its own.
class TweenTarget {
public:
    // A strong hold on a live target for the length of one step; `named` is its ITweenTarget
    // side, or nullptr when it has none.
    struct Hold {
        std::shared_ptr<const void> keep;
        ITweenTarget* named = nullptr;
        explicit operator bool() const { return keep != nullptr; }
    };

    TweenTarget() = default;
    TweenTarget(std::nullptr_t) {} // NOLINT: implicit by design

    template <class T>
    TweenTarget(const std::shared_ptr<T>& object) // NOLINT: implicit by design
        : _object(object), _given(object != nullptr) {
        if (!object) {
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            // The most derived address, so that handles made through different bases of one
            // object compare equal.
            _address = dynamic_cast<const void*>(object.get());
        } else {
            _address = static_cast<const void*>(object.get());
        }
        if constexpr (!std::is_const_v<T>) {
            if constexpr (std::is_base_of_v<ITweenTarget, T>) {
                _named = object.get();
            } else if constexpr (std::is_polymorphic_v<T>) {
                _named = dynamic_cast<ITweenTarget*>(object.get());
            }
        }
    }

    // True when a target was given (alive or not).
    bool given() const { return _given; }
    bool alive() const { return _given && !_object.expired(); }
    bool hasNamedProperties() const { return _named != nullptr; }

    Hold lock() const {
        Hold h;
        h.keep = _object.lock();
        if (h.keep) {
            h.named = _named;
        }
        return h;
    }

    // Same object: same owner and same address. Never true for a handle without a target.
    bool sameAs(const TweenTarget& other) const {
        return _given && other._given && _address == other._address && !_object.owner_before(other._object) &&
               !other._object.owner_before(_object);
    }

private:
    std::weak_ptr<const void> _object;
    // Valid only while `_object` is alive; only ever used through a Hold.
    ITweenTarget* _named = nullptr;
    // Identity only, never dereferenced.
    const void* _address = nullptr;
    bool _given = false;
};

} // namespace platform
