#pragma once

#include "platform/value/Value.hpp"
#include "veske/upgrades/properties/UpgradeValue.hpp"

#include <optional>
#include <string>
#include <vector>

namespace veske {

// An object whose members a property upgrade reaches by name: value members, member functions and
// nested objects.
class IUpgradeable {
public:
    virtual ~IUpgradeable() = default;

    virtual bool hasMember(const std::string& name) const = 0;
    // Nothing for a missing member.
    virtual std::optional<UpgradeValue> getMember(const std::string& name) const = 0;
    // False when there is no such member or it can't take the value.
    virtual bool setMember(const std::string& name, const UpgradeValue& value) = 0;
    virtual bool hasFunction(const std::string& name) const = 0;
    // False when there is no such function.
    virtual bool callFunction(const std::string& name, const std::vector<platform::Value>& arguments) = 0;
    // The nested object of that name, or null.
    virtual IUpgradeable* childObject(const std::string& name) = 0;
};

} // namespace veske
