#pragma once

#include "veske/upgrades/properties/ValuePropertyUpgrade.hpp"

namespace veske {

// Sets a text member to the value, or appends the value to it.
class PropUpgradeString : public ValuePropertyUpgrade<PropUpgradeString, std::string> {
public:
    PropUpgradeString(std::string propertyName, int type, std::string value,
                      SubPropertyNames subPropertyNames = nullptr);

    const std::string& value() const { return _value; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
    void dispose() override { _value.clear(); }
};

} // namespace veske
