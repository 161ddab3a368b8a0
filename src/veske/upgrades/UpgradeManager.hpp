#pragma once

#include "veske/upgrades/LeveledUpgrade.hpp"
#include "veske/upgrades/SingleUpgrade.hpp"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace veske {

// Holds single and leveled upgrades under optional aliases (one alias map for both kinds; a later alias
// replaces an earlier one of the same text) and answers questions over all of them.
class UpgradeManager {
public:
    void addSingleUpgrade(const std::shared_ptr<SingleUpgrade>& upgrade, const std::string& alias = "");
    void addLeveledUpgrade(const std::shared_ptr<LeveledUpgrade>& upgrade, const std::string& alias = "");
    void addSingleUpgradeAlias(const std::string& alias, const std::shared_ptr<SingleUpgrade>& upgrade);
    void addLeveledUpgradeAlias(const std::string& alias, const std::shared_ptr<LeveledUpgrade>& upgrade);

    // Null when the alias is unknown or names the other kind.
    std::shared_ptr<SingleUpgrade> getSingleUpgrade(const std::string& alias) const;
    std::shared_ptr<LeveledUpgrade> getLeveledUpgrade(const std::string& alias) const;
    // A leveled upgrade: fully unlocked; a single one: unlocked; an unknown alias: false.
    bool isUpgradeUnlocked(const std::string& alias) const;

    int numOfUnlockedLvlUpgrades() const;
    // Leveled upgrades whose next level exists and costs at most `resources`.
    int getNumOfAvailableLvlUpgrades(int resources) const;
    // Resets every leveled upgrade; the sum of their refunds.
    int resetLvlUpgrades();
    bool isAllUnlocked() const;
    void clearRegisteredObjects();

    const std::vector<std::shared_ptr<SingleUpgrade>>& singleUpgrades() const { return _singleUpgrades; }
    const std::vector<std::shared_ptr<LeveledUpgrade>>& leveledUpgrades() const { return _leveledUpgrades; }

private:
    using AnyUpgrade = std::variant<std::shared_ptr<SingleUpgrade>, std::shared_ptr<LeveledUpgrade>>;

    std::vector<std::shared_ptr<SingleUpgrade>> _singleUpgrades;
    std::vector<std::shared_ptr<LeveledUpgrade>> _leveledUpgrades;
    std::map<std::string, AnyUpgrade> upgradeAliases;
};

} // namespace veske
