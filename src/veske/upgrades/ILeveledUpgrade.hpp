/*
 * Declares the contract of an upgrade chain: levels are appended, bought in order and reset
 * together, while the merged property upgrades stay readable by key. SingleUpgrade is only
 * declared, which is enough for the shared_ptr signatures, so code that looks inside a level must
 * include its full definition.
 */
#pragma once

#include "veske/upgrades/IAUpgrade.hpp"
#include "veske/upgrades/properties/IPropertyUpgrade.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veske {

class SingleUpgrade;

// A chain of single upgrades bought one after another, with an optional initial upgrade and one
// running total per member.
class ILeveledUpgrade : public virtual IAUpgrade {
public:
    using Accumulation = std::map<std::string, std::shared_ptr<IPropertyUpgrade>>;

    virtual std::shared_ptr<SingleUpgrade> activeUpgrade() const = 0;
    virtual std::shared_ptr<SingleUpgrade> nextUpgrade() const = 0;
    // Zero-based position of the last bought level; LeveledUpgrade gives -1 while none is bought.
    virtual int activeUpgradeIndex() const = 0;
    virtual int numOfUpgrades() const = 0;
    virtual const std::vector<std::shared_ptr<SingleUpgrade>>& singleUpgrades() const = 0;
    virtual const std::shared_ptr<SingleUpgrade>& initUpgrade() const = 0;
    virtual void setInitUpgrade(std::shared_ptr<SingleUpgrade> initUpgrade) = 0;
    virtual bool addUpgrade(const std::shared_ptr<SingleUpgrade>& level) = 0;
    virtual bool unlockNextUpgrade() = 0;
    virtual int resetUnlockedUpgrades() = 0;
    virtual const Accumulation& activePropUpgrades() const = 0;
    virtual bool isAllUnlocked() const = 0;
};

} // namespace veske
