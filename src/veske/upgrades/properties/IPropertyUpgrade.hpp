#pragma once

#include "veske/upgrades/properties/IUpgradeable.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

// The path of named sub-objects from the target to the member; shared between copies.
using SubPropertyNames = std::shared_ptr<const std::vector<std::string>>;

// The smallest change an upgrade makes to an object: set or add a value on one named member, put an
// effect record or an image into it, or call a named member function.
class IPropertyUpgrade {
public:
    virtual ~IPropertyUpgrade() = default;

    virtual const std::string& propertyName() const = 0;
    virtual const SubPropertyNames& subPropertyNames() const = 0;
    virtual int type() const = 0;
    // True when the member (for a call, the function) was found and changed; false, with the target
    // unchanged, for a path that does not resolve, a missing member, a value the member can't take or
    // a type other than setter or adder.
    virtual bool applyUpgrade(IUpgradeable& target) = 0;
    virtual std::string toString() const = 0;
    virtual std::shared_ptr<IPropertyUpgrade> copy() const = 0;
    // Folds another upgrade of the same member into this one; false for another kind.
    virtual bool mergeUpgrade(const IPropertyUpgrade& other) = 0;
    virtual void dispose() = 0;
};

} // namespace veske
