#include "veske/upgrades/properties/PropUpgradeNumber.hpp"

#include "veske/upgrades/properties/NumericMember.hpp"

#include <cstdio>
#include <utility>

namespace veske {

PropUpgradeNumber::PropUpgradeNumber(std::string propertyName, int type, double value,
                                     SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(propertyName), type, std::move(subPropertyNames)), _value(value) {}

bool PropUpgradeNumber::applyUpgrade(IUpgradeable& target) {
    return detail::applyNumeric(resolve(target), _propertyName, _type, _value);
}

std::string PropUpgradeNumber::toString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", _value);
    return "PropUpgradeNumber for " + pathText() + " with value " + buffer;
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeNumber::copy() const {
    return std::make_shared<PropUpgradeNumber>(_propertyName, _type, _value, _subPropertyNames);
}

bool PropUpgradeNumber::mergeUpgrade(const IPropertyUpgrade& other) {
    const auto* o = dynamic_cast<const PropUpgradeNumber*>(&other);
    if (o == nullptr) {
        return false;
    }
    if (o->type() == TYPE_SETTER) {
        _type = TYPE_SETTER;
        _value = o->_value;
    } else if (o->type() == TYPE_ADDER) {
        _value += o->_value;
    }
    return true;
}

} // namespace veske
