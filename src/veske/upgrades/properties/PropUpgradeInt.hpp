#pragma once

#include "veske/upgrades/properties/ValuePropertyUpgrade.hpp"

namespace veske {

// Sets an int member to the value, or adds the value to it (a real member takes the sum as a real).
class PropUpgradeInt : public ValuePropertyUpgrade<PropUpgradeInt, int> {
public:
    PropUpgradeInt(std::string propertyName, int type, int value,
                   SubPropertyNames subPropertyNames = nullptr);

    int value() const { return _value; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
};

} // namespace veske
