/*
 * Keeps one list per upgrade kind, plus one alias map whose variant value records the kind.
 * Counts, resets and clearing walk the lists, while lookups by text use the map alone. An upgrade
 * given only an alias can therefore be found but is neither counted nor reset, and one added
 * without an alias is counted but can't be found by text.
 */
#include "veske/upgrades/UpgradeManager.hpp"

namespace veske {

void UpgradeManager::addSingleUpgrade(const std::shared_ptr<SingleUpgrade>& upgrade,
                                      const std::string& alias) {
    if (!upgrade) {
        return;
    }
    _singleUpgrades.push_back(upgrade);
    // The empty text is the default argument and means no alias.
    if (!alias.empty()) {
        addSingleUpgradeAlias(alias, upgrade);
    }
}

void UpgradeManager::addLeveledUpgrade(const std::shared_ptr<LeveledUpgrade>& upgrade,
                                       const std::string& alias) {
    if (!upgrade) {
        return;
    }
    _leveledUpgrades.push_back(upgrade);
    if (!alias.empty()) {
        addLeveledUpgradeAlias(alias, upgrade);
    }
}

void UpgradeManager::addSingleUpgradeAlias(const std::string& alias,
                                           const std::shared_ptr<SingleUpgrade>& upgrade) {
    // The replaced entry may be of the other kind: if a leveled upgrade later takes this alias,
    // getSingleUpgrade returns null for it. The replaced upgrade stays in its own list.
    upgradeAliases.insert_or_assign(alias, AnyUpgrade(upgrade));
}

void UpgradeManager::addLeveledUpgradeAlias(const std::string& alias,
                                            const std::shared_ptr<LeveledUpgrade>& upgrade) {
    upgradeAliases.insert_or_assign(alias, AnyUpgrade(upgrade));
}

std::shared_ptr<SingleUpgrade> UpgradeManager::getSingleUpgrade(const std::string& alias) const {
    auto it = upgradeAliases.find(alias);
    if (it == upgradeAliases.end()) {
        return nullptr;
    }
    // get_if reports the other kind as null, where std::get would throw.
    const auto* single = std::get_if<std::shared_ptr<SingleUpgrade>>(&it->second);
    return single ? *single : nullptr;
}

std::shared_ptr<LeveledUpgrade> UpgradeManager::getLeveledUpgrade(const std::string& alias) const {
    auto it = upgradeAliases.find(alias);
    if (it == upgradeAliases.end()) {
        return nullptr;
    }
    const auto* leveled = std::get_if<std::shared_ptr<LeveledUpgrade>>(&it->second);
    return leveled ? *leveled : nullptr;
}

bool UpgradeManager::isUpgradeUnlocked(const std::string& alias) const {
    // An alias holds one kind, so at most one of the two lookups succeeds and their order does not
    // matter. An alias set to a null pointer ends in false.
    if (auto leveled = getLeveledUpgrade(alias)) {
        return leveled->isAllUnlocked();
    }
    if (auto single = getSingleUpgrade(alias)) {
        return single->unlocked();
    }
    return false;
}

int UpgradeManager::numOfUnlockedLvlUpgrades() const {
    int n = 0;
    for (const auto& u : _leveledUpgrades) {
        // A chain without levels counts as well, because its index -1 equals 0 - 1.
        n += u->isAllUnlocked() ? 1 : 0;
    }
    return n;
}

int UpgradeManager::getNumOfAvailableLvlUpgrades(int resources) const {
    int n = 0;
    for (const auto& u : _leveledUpgrades) {
        auto next = u->nextUpgrade();
        // Each chain is compared with the full amount and nothing is subtracted: with 50 resources
        // and next levels costing 30 and 40, the count is 2, although both together cost 70.
        n += (next && next->cost() <= resources) ? 1 : 0;
    }
    return n;
}

int UpgradeManager::resetLvlUpgrades() {
    int refund = 0;
    for (const auto& u : _leveledUpgrades) {
        // Single upgrades are left as they are and add nothing to the refund.
        refund += u->resetUnlockedUpgrades();
    }
    return refund;
}

// True for a manager without upgrades, since nothing fails either test.
bool UpgradeManager::isAllUnlocked() const {
    for (const auto& u : _singleUpgrades) {
        if (!u->unlocked()) {
            return false;
        }
    }
    for (const auto& u : _leveledUpgrades) {
        if (!u->isAllUnlocked()) {
            return false;
        }
    }
    return true;
}

// Upgrades keep their unlocked state. For a chain this clears the chain's own list; objects
// registered directly on its levels stay there unless the level is also in the single list.
void UpgradeManager::clearRegisteredObjects() {
    for (const auto& u : _singleUpgrades) {
        u->clearUpgradeableObjects();
    }
    for (const auto& u : _leveledUpgrades) {
        u->clearUpgradeableObjects();
    }
}

} // namespace veske
