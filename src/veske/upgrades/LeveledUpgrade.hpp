#pragma once

#include "veske/upgrades/ILeveledUpgrade.hpp"
#include "veske/upgrades/SingleUpgrade.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veske {

// A chain of single upgrades bought one after another, with an optional initial upgrade. It keeps one
// running total per member (the accumulation) so that an object registered later gets the whole sum
// at once.
class LeveledUpgrade : public AUpgrade, public ILeveledUpgrade {
public:
    LeveledUpgrade(UpgradeClass upgradeClass = {}, std::string title = "", std::string description = "",
                   std::shared_ptr<void> icon = nullptr);

    // Appends the level when it applies to the very same type; else false.
    bool addUpgrade(const std::shared_ptr<SingleUpgrade>& level) override;
    // Buys the next level: applies it to its own objects and to the objects registered here, folds it
    // into the accumulation; false when there is no next level.
    bool unlockNextUpgrade() override;
    // Back to no level bought; returns the refund (the costs of the bought levels). The initial upgrade
    // is applied again and forms the new accumulation.
    int resetUnlockedUpgrades() override;

    const std::shared_ptr<SingleUpgrade>& initUpgrade() const override { return _initUpgrade; }
    // Rebuilds the accumulation from the initial upgrade and the bought levels and applies it to every
    // registered object; the initial upgrade reaches each object once.
    void setInitUpgrade(std::shared_ptr<SingleUpgrade> initUpgrade) override;

    // False when already registered or not compatible; otherwise registers it and applies the whole
    // accumulation.
    bool addUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) override;

    std::shared_ptr<SingleUpgrade> activeUpgrade() const override;
    std::shared_ptr<SingleUpgrade> nextUpgrade() const override;
    int activeUpgradeIndex() const override { return _activeUpgradeIndex; }
    int numOfUpgrades() const override { return static_cast<int>(_upgrades.size()); }
    const std::vector<std::shared_ptr<SingleUpgrade>>& singleUpgrades() const override { return _upgrades; }
    const Accumulation& activePropUpgrades() const override { return _accumulatedPropUpgrades; }
    // The last level is bought; true for a leveled upgrade without levels.
    bool isAllUnlocked() const override { return _activeUpgradeIndex == numOfUpgrades() - 1; }

    void dispose(bool deep = true) override;

private:
    void fold(const IPropertyUpgrade& propertyUpgrade);
    void clearAccumulation();

    std::shared_ptr<SingleUpgrade> _initUpgrade;
    std::vector<std::shared_ptr<SingleUpgrade>> _upgrades;
    Accumulation _accumulatedPropUpgrades;
    int _activeUpgradeIndex = -1;
};

} // namespace veske
