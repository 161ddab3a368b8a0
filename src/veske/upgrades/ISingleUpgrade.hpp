#pragma once

#include "veske/upgrades/IAUpgrade.hpp"
#include "veske/upgrades/properties/IPropertyUpgrade.hpp"

#include <memory>
#include <vector>

namespace veske {

// One purchasable step with a cost and its property upgrades.
class ISingleUpgrade : public virtual IAUpgrade {
public:
    virtual int cost() const = 0;
    virtual void setCost(int cost) = 0;
    virtual void unlock() = 0;
    virtual bool unlocked() const = 0;
    virtual void addPropUpgrade(std::shared_ptr<IPropertyUpgrade> propertyUpgrade) = 0;
    virtual const std::vector<std::shared_ptr<IPropertyUpgrade>>& propertyUpgrades() const = 0;
};

} // namespace veske
