#pragma once

#include "veske/upgrades/properties/IUpgradeable.hpp"

#include <functional>
#include <optional>
#include <typeindex>

namespace veske {

// The type of object an upgrade applies to, or any type.
class UpgradeClass {
public:
    UpgradeClass() = default; // any type

    template <class T> static UpgradeClass of() {
        UpgradeClass c;
        c._type = std::type_index(typeid(T));
        c._test = [](const IUpgradeable& o) { return dynamic_cast<const T*>(&o) != nullptr; };
        return c;
    }

    bool any() const { return !_type.has_value(); }
    // Any type, or the object is of the type (a derived type counts).
    bool accepts(const IUpgradeable& object) const { return any() || _test(object); }
    // The very same type; two "any" count as the same.
    bool sameAs(const UpgradeClass& other) const { return _type == other._type; }

private:
    std::optional<std::type_index> _type;
    std::function<bool(const IUpgradeable&)> _test;
};

} // namespace veske
