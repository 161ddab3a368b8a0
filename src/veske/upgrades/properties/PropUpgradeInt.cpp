/*
 * Supplies the apply step and the text of the int upgrade; copying and merging come from
 * ValuePropertyUpgrade. The resolved object goes on unchecked, so detail::applyNumeric has to deal
 * with null as well as with the type.
 */
#include "veske/upgrades/properties/PropUpgradeInt.hpp"

#include "veske/upgrades/properties/NumericMember.hpp"

#include <utility>

namespace veske {

PropUpgradeInt::PropUpgradeInt(std::string propertyName, int type, int value,
                               SubPropertyNames subPropertyNames)
    : ValuePropertyUpgrade(std::move(propertyName), type, value, std::move(subPropertyNames)) {}

bool PropUpgradeInt::applyUpgrade(IUpgradeable& target) {
    return detail::applyNumeric(resolve(target), _propertyName, _type, _value);
}

std::string PropUpgradeInt::toString() const {
    return "PropUpgradeInt for " + pathText() + " with value " + std::to_string(_value);
}

} // namespace veske
