/*
 * Holds the property upgrades of one step and applies them to the registered objects. The typed
 * helpers each build one concrete property upgrade and hand it to addPropUpgrade, the one place
 * that stores it. Objects and property upgrades may arrive before or after unlocking: earlier ones
 * wait for unlock, later ones are applied on arrival, so either order of calls covers each pair of
 * object and property upgrade.
 */
#include "veske/upgrades/SingleUpgrade.hpp"

#include "veske/upgrades/properties/PropUpgradeEffect.hpp"
#include "veske/upgrades/properties/PropUpgradeImage.hpp"
#include "veske/upgrades/properties/PropUpgradeInt.hpp"
#include "veske/upgrades/properties/PropUpgradeNumber.hpp"
#include "veske/upgrades/properties/PropUpgradeString.hpp"

#include <utility>

namespace veske {

SingleUpgrade::SingleUpgrade(UpgradeClass upgradeClass, std::string title, std::string description,
                             std::shared_ptr<void> icon, int cost)
    : AUpgrade(std::move(upgradeClass), std::move(title), std::move(description), std::move(icon)),
      _cost(cost) {}

void SingleUpgrade::unlock() {
    _unlocked = true;
    // Each property upgrade reaches all objects before the next one starts: with two of each, the
    // first goes to both objects, then the second does. The result of applyUpgrade is not used, so
    // an object that lacks the member does not stop the rest.
    for (const auto& pu : propUpgrades) {
        for (const auto& object : _objectRef) {
            pu->applyUpgrade(*object);
        }
    }
}

bool SingleUpgrade::addUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) {
    // The null test must come first, because isCompatible receives the dereferenced object.
    if (!object || isRegistered(object) || !isCompatible(*object)) {
        return false;
    }
    _objectRef.push_back(object);
    // Catches up on what unlock gave the earlier objects, in the same order; while still locked,
    // registration changes nothing on the object.
    if (_unlocked) {
        for (const auto& pu : propUpgrades) {
            pu->applyUpgrade(*object);
        }
    }
    return true;
}

void SingleUpgrade::addPropUpgrade(std::shared_ptr<IPropertyUpgrade> propertyUpgrade) {
    if (!propertyUpgrade) {
        return;
    }
    // The pointer is copied, not moved, because the loop below still uses it; a move would leave
    // it null there.
    propUpgrades.push_back(propertyUpgrade);
    if (_unlocked) {
        for (const auto& object : _objectRef) {
            propertyUpgrade->applyUpgrade(*object);
        }
    }
}

// The type selects setting or adding and is passed on unchecked; any other value is refused only
// when the upgrade is applied to an object.
void SingleUpgrade::addIntPU(std::string propertyName, int type, int value, SubPropertyNames path) {
    addPropUpgrade(std::make_shared<PropUpgradeInt>(std::move(propertyName), type, value, std::move(path)));
}

void SingleUpgrade::addNumberPU(std::string propertyName, int type, double value, SubPropertyNames path) {
    addPropUpgrade(
        std::make_shared<PropUpgradeNumber>(std::move(propertyName), type, value, std::move(path)));
}

void SingleUpgrade::addStringPU(std::string propertyName, int type, std::string value,
                                SubPropertyNames path) {
    addPropUpgrade(std::make_shared<PropUpgradeString>(std::move(propertyName), type, std::move(value),
                                                       std::move(path)));
}

// Takes no setter or adder type, since a call neither sets nor adds; the path leads to the object
// that owns the function.
void SingleUpgrade::addFunctionCallPU(std::string functionName, PropUpgradeFunctionCall::Arguments arguments,
                                      SubPropertyNames path) {
    addPropUpgrade(std::make_shared<PropUpgradeFunctionCall>(std::move(functionName), std::move(arguments),
                                                             std::move(path)));
}

// The image is given by names alone, and nothing is looked up at this point.
void SingleUpgrade::addImagePU(std::string propertyName, std::string atlasName, std::string textureName,
                               SubPropertyNames path) {
    addPropUpgrade(std::make_shared<PropUpgradeImage>(std::move(propertyName), std::move(atlasName),
                                                      std::move(textureName), std::move(path)));
}

void SingleUpgrade::addEffectPU(std::string propertyName, unsigned effectType, double modifier, int duration,
                                double cooldownTimeTicks, platform::Value modifier2, int objectType,
                                SubPropertyNames path) {
    addPropUpgrade(std::make_shared<PropUpgradeEffect>(std::move(propertyName), effectType, modifier,
                                                       duration, cooldownTimeTicks, std::move(modifier2),
                                                       objectType, std::move(path)));
}

void SingleUpgrade::dispose(bool deep) {
    // A deep dispose reaches the property upgrades themselves, which other holders may share; a
    // shallow one only drops the references held here.
    if (deep) {
        for (const auto& pu : propUpgrades) {
            pu->dispose();
        }
    }
    propUpgrades.clear();
    AUpgrade::dispose(deep);
}

} // namespace veske
