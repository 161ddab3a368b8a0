#pragma once

#include "veske/upgrades/UpgradeClass.hpp"

#include <memory>
#include <string>
#include <vector>

namespace veske {

class IAUpgrade {
public:
    virtual ~IAUpgrade() = default;

    virtual const std::string& title() const = 0;
    virtual void setTitle(std::string title) = 0;
    virtual const std::string& description() const = 0;
    virtual void setDescription(std::string description) = 0;
    // A display object, type-erased so the model needs no display.
    virtual const std::shared_ptr<void>& icon() const = 0;
    virtual void setIcon(std::shared_ptr<void> icon) = 0;
    virtual const UpgradeClass& upgradeClass() const = 0;
    virtual void setUpgradeClass(UpgradeClass upgradeClass) = 0;

    virtual bool isCompatible(const IUpgradeable& object) const = 0;
    virtual bool addUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) = 0;
    // Removes the first registration and returns the object, or null when absent; nothing is undone.
    virtual std::shared_ptr<IUpgradeable>
    removeUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) = 0;
    virtual void clearUpgradeableObjects() = 0;
    virtual const std::vector<std::shared_ptr<IUpgradeable>>& upgradeableObjects() const = 0;
    virtual void dispose(bool deep = true) = 0;
};

} // namespace veske
