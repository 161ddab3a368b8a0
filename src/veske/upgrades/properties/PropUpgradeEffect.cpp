/*
 * Holds the six values of an effect record and writes them as one UpgradeValue into a named member
 * of the object that resolve() finds from the target. Applying doesn't change the upgrade, so the
 * same one can be applied to several targets. Merging swaps the whole record, so values of two
 * effects are never mixed.
 */
#include "veske/upgrades/properties/PropUpgradeEffect.hpp"

#include <utility>

namespace veske {

PropUpgradeEffect::PropUpgradeEffect(std::string propertyName, unsigned effectType, double modifier,
                                     int duration, double cooldownTimeTicks, platform::Value modifier2,
                                     int objectType, SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(propertyName), TYPE_SETTER, std::move(subPropertyNames)),
      _values{effectType, modifier, duration, cooldownTimeTicks, std::move(modifier2), objectType} {}

bool PropUpgradeEffect::applyUpgrade(IUpgradeable& target) {
    IUpgradeable* object = resolve(target);
    // The null test comes first because hasMember is called through the pointer.
    if (object == nullptr || !object->hasMember(_propertyName) || _type != TYPE_SETTER) {
        return false;
    }
    return object->setMember(_propertyName, UpgradeValue(_values));
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeEffect::copy() const {
    // The type isn't passed on, since the constructor sets TYPE_SETTER itself.
    return std::make_shared<PropUpgradeEffect>(_propertyName, _values.effectType, _values.modifier,
                                               _values.duration, _values.cooldownTime, _values.modifier2,
                                               _values.objectType, _subPropertyNames);
}

bool PropUpgradeEffect::mergeUpgrade(const IPropertyUpgrade& other) {
    const auto* o = dynamic_cast<const PropUpgradeEffect*>(&other);
    if (o == nullptr) {
        return false;
    }
    if (o->type() == TYPE_SETTER) {
        _type = TYPE_SETTER;
        _values = o->_values;
    }
    return true;
}

} // namespace veske
