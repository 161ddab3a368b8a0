/*
 * Sets or adds a number on a named member and returns whether the member took it. When adding, the
 * type the member holds at that moment decides the arithmetic, and a value that is neither int nor
 * double is refused.
 */
#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

#include <optional>
#include <string>
#include <type_traits>

namespace veske {

namespace detail {

// Shared by the int and real kinds: sets or adds a numeric value on the resolved member.
template <class T>
inline bool applyNumeric(IUpgradeable* object, const std::string& name, int type, T value) {
    if (object == nullptr || !object->hasMember(name)) {
        return false;
    }
    // Setting passes the value on in its own type, whatever type the member holds.
    if (type == APropertyUpgrade::TYPE_SETTER) {
        return object->setMember(name, UpgradeValue(value));
    }
    if (type != APropertyUpgrade::TYPE_ADDER) {
        return false;
    }
    std::optional<UpgradeValue> current = object->getMember(name);
    if (!current) {
        return false;
    }
    if (const int* i = std::get_if<int>(&*current)) {
        // Int plus int stays int. A real amount widens the sum: 3 plus 0.5 is offered as 3.5, and
        // setMember decides whether the member can take it.
        if constexpr (std::is_same_v<T, int>) {
            return object->setMember(name, UpgradeValue(*i + value));
        } else {
            return object->setMember(name, UpgradeValue(static_cast<double>(*i) + value));
        }
    }
    if (const double* d = std::get_if<double>(&*current)) {
        return object->setMember(name, UpgradeValue(*d + static_cast<double>(value)));
    }
    return false;
}

} // namespace detail

} // namespace veske
