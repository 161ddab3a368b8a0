/*
 * Runs an ordered list of levels behind one cursor, _activeUpgradeIndex, which is -1 until the
 * first purchase. A purchase applies the level's property upgrades to the registered objects and
 * folds them into one merged upgrade per key, so an object that joins later is served from the
 * merged set alone. Replacing the initial upgrade rebuilds that set, and a reset leaves only the
 * initial upgrade in it.
 */
#include "veske/upgrades/LeveledUpgrade.hpp"

#include <utility>

namespace veske {

namespace {

// Works through the interface, which offers no key of its own. The path hands, stick with the
// property length gives "handssticklength"; a null path gives the bare property name.
std::string accumulationKey(const IPropertyUpgrade& pu) {
    std::string key;
    if (pu.subPropertyNames()) {
        for (const std::string& name : *pu.subPropertyNames()) {
            key += name;
        }
    }
    return key + pu.propertyName();
}

} // namespace

LeveledUpgrade::LeveledUpgrade(UpgradeClass upgradeClass, std::string title, std::string description,
                               std::shared_ptr<void> icon)
    : AUpgrade(std::move(upgradeClass), std::move(title), std::move(description), std::move(icon)) {}

bool LeveledUpgrade::addUpgrade(const std::shared_ptr<SingleUpgrade>& level) {
    // A level for a derived type is refused, and a level for any type fits only a chain that is
    // itself for any type.
    if (!level || !level->upgradeClass().sameAs(_upgradeClass)) {
        return false;
    }
    _upgrades.push_back(level);
    return true;
}

void LeveledUpgrade::fold(const IPropertyUpgrade& pu) {
    std::string key = accumulationKey(pu);
    auto it = _accumulatedPropUpgrades.find(key);
    if (it == _accumulatedPropUpgrades.end()) {
        // A copy is stored because later merges change the stored upgrade; sharing the level's own
        // would change what that level applies.
        _accumulatedPropUpgrades.emplace(std::move(key), pu.copy());
    } else {
        it->second->mergeUpgrade(pu);
    }
}

void LeveledUpgrade::clearAccumulation() {
    for (auto& [key, pu] : _accumulatedPropUpgrades) {
        pu->dispose();
    }
    _accumulatedPropUpgrades.clear();
}

bool LeveledUpgrade::unlockNextUpgrade() {
    std::shared_ptr<SingleUpgrade> next = nextUpgrade();
    if (!next) {
        return false;
    }
    // This serves the objects registered on the level itself; the loop below serves those
    // registered on the chain.
    next->unlock();
    ++_activeUpgradeIndex;
    for (const auto& pu : next->propertyUpgrades()) {
        for (const auto& object : _objectRef) {
            pu->applyUpgrade(*object);
        }
        fold(*pu);
    }
    return true;
}

int LeveledUpgrade::resetUnlockedUpgrades() {
    clearAccumulation();
    if (_initUpgrade) {
        for (const auto& pu : _initUpgrade->propertyUpgrades()) {
            for (const auto& object : _objectRef) {
                pu->applyUpgrade(*object);
            }
            fold(*pu);
        }
    }
    // The index bounds this loop, so the sum must be taken before the index goes back to -1. With
    // costs 10, 20 and 40 and index 1, the refund is 30.
    int refund = 0;
    for (int i = 0; i <= _activeUpgradeIndex && i < numOfUpgrades(); ++i) {
        refund += _upgrades[static_cast<std::size_t>(i)]->cost();
    }
    _activeUpgradeIndex = -1;
    return refund;
}

void LeveledUpgrade::setInitUpgrade(std::shared_ptr<SingleUpgrade> initUpgrade) {
    _initUpgrade = std::move(initUpgrade);
    clearAccumulation();
    if (_initUpgrade) {
        for (const auto& pu : _initUpgrade->propertyUpgrades()) {
            fold(*pu);
        }
    }
    // Bought levels are folded after the initial upgrade and in purchase order, which keeps the
    // order in which the purchases merged them.
    for (int i = 0; i <= _activeUpgradeIndex && i < numOfUpgrades(); ++i) {
        for (const auto& pu : _upgrades[static_cast<std::size_t>(i)]->propertyUpgrades()) {
            fold(*pu);
        }
    }
    for (const auto& object : _objectRef) {
        for (auto& [key, pu] : _accumulatedPropUpgrades) {
            pu->applyUpgrade(*object);
        }
    }
}

bool LeveledUpgrade::addUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) {
    if (!object || isRegistered(object) || !isCompatible(*object)) {
        return false;
    }
    _objectRef.push_back(object);
    // The merged upgrades are applied in the map's key order, not in purchase order.
    for (auto& [key, pu] : _accumulatedPropUpgrades) {
        pu->applyUpgrade(*object);
    }
    return true;
}

std::shared_ptr<SingleUpgrade> LeveledUpgrade::activeUpgrade() const {
    // The upper bound matters too: dispose empties the levels and leaves the index as it was.
    if (_activeUpgradeIndex < 0 || _activeUpgradeIndex >= numOfUpgrades()) {
        return nullptr;
    }
    return _upgrades[static_cast<std::size_t>(_activeUpgradeIndex)];
}

std::shared_ptr<SingleUpgrade> LeveledUpgrade::nextUpgrade() const {
    // Index -1 leads to level 0; with three levels and index 2, next is 3 and the result is null.
    int next = _activeUpgradeIndex + 1;
    if (next >= numOfUpgrades()) {
        return nullptr;
    }
    return _upgrades[static_cast<std::size_t>(next)];
}

void LeveledUpgrade::dispose(bool deep) {
    if (deep) {
        for (const auto& level : _upgrades) {
            level->dispose(true);
        }
    }
    _upgrades.clear();
    // Done for a shallow dispose as well, since the chain made these copies itself.
    clearAccumulation();
    _initUpgrade.reset();
    AUpgrade::dispose(deep);
}

} // namespace veske
