#include "veske/upgrades/properties/PropUpgradeInt.hpp"

#include "veske/upgrades/properties/NumericMember.hpp"

#include <utility>

namespace veske {

PropUpgradeInt::PropUpgradeInt(std::string propertyName, int type, int value,
                               SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(propertyName), type, std::move(subPropertyNames)), _value(value) {}

bool PropUpgradeInt::applyUpgrade(IUpgradeable& target) {
    return detail::applyNumeric(resolve(target), _propertyName, _type, _value);
}

std::string PropUpgradeInt::toString() const {
    return "PropUpgradeInt for " + pathText() + " with value " + std::to_string(_value);
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeInt::copy() const {
    return std::make_shared<PropUpgradeInt>(_propertyName, _type, _value, _subPropertyNames);
}

bool PropUpgradeInt::mergeUpgrade(const IPropertyUpgrade& other) {
    const auto* o = dynamic_cast<const PropUpgradeInt*>(&other);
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
