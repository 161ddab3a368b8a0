#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

namespace veske {

// Sets a text member to the value, or appends the value to it.
class PropUpgradeString : public APropertyUpgrade {
public:
    PropUpgradeString(std::string propertyName, int type, std::string value,
                      SubPropertyNames subPropertyNames = nullptr);

    const std::string& value() const { return _value; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
    std::shared_ptr<IPropertyUpgrade> copy() const override;
    bool mergeUpgrade(const IPropertyUpgrade& other) override;
    void dispose() override { _value.clear(); }

private:
    std::string _value;
};

} // namespace veske
