#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

namespace veske {

// Sets a real member to the value, or adds the value to it.
class PropUpgradeNumber : public APropertyUpgrade {
public:
    PropUpgradeNumber(std::string propertyName, int type, double value,
                      SubPropertyNames subPropertyNames = nullptr);

    double value() const { return _value; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
    std::shared_ptr<IPropertyUpgrade> copy() const override;
    bool mergeUpgrade(const IPropertyUpgrade& other) override;

private:
    double _value;
};

} // namespace veske
