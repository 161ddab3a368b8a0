/*
 * Supplies the apply step and the text of the real upgrade, with copying and merging inherited
 * from ValuePropertyUpgrade and the member access left to detail::applyNumeric.
 */
#include "veske/upgrades/properties/PropUpgradeNumber.hpp"

#include "veske/upgrades/properties/NumericMember.hpp"

#include <cstdio>
#include <utility>

namespace veske {

PropUpgradeNumber::PropUpgradeNumber(std::string propertyName, int type, double value,
                                     SubPropertyNames subPropertyNames)
    : ValuePropertyUpgrade(std::move(propertyName), type, value, std::move(subPropertyNames)) {}

bool PropUpgradeNumber::applyUpgrade(IUpgradeable& target) {
    return detail::applyNumeric(resolve(target), _propertyName, _type, _value);
}

std::string PropUpgradeNumber::toString() const {
    char buffer[64];
    // 0.5 prints as "0.5000"; a huge value is cut at 63 characters.
    std::snprintf(buffer, sizeof buffer, "%.4f", _value);
    return "PropUpgradeNumber for " + pathText() + " with value " + buffer;
}

} // namespace veske
