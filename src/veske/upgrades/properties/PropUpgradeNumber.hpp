#pragma once

#include "veske/upgrades/properties/ValuePropertyUpgrade.hpp"

namespace veske {

// Sets a real member to the value, or adds the value to it.
class PropUpgradeNumber : public ValuePropertyUpgrade<PropUpgradeNumber, double> {
public:
    PropUpgradeNumber(std::string propertyName, int type, double value,
                      SubPropertyNames subPropertyNames = nullptr);

    double value() const { return _value; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
};

} // namespace veske
