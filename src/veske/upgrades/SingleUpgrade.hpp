#pragma once

#include "veske/upgrades/AUpgrade.hpp"
#include "veske/upgrades/ISingleUpgrade.hpp"
#include "veske/upgrades/properties/APropertyUpgrade.hpp"
#include "veske/upgrades/properties/PropUpgradeFunctionCall.hpp"

#include <memory>
#include <vector>

namespace veske {

// One purchasable step with a cost. Unlocking applies its property upgrades to every registered object;
// an object registered once it is unlocked gets them at once.
class SingleUpgrade : public AUpgrade, public ISingleUpgrade {
public:
    SingleUpgrade(UpgradeClass upgradeClass = {}, std::string title = "", std::string description = "",
                  std::shared_ptr<void> icon = nullptr, int cost = 0);

    int cost() const override { return _cost; }
    void setCost(int cost) override { _cost = cost; }
    bool unlocked() const override { return _unlocked; }
    // Marks it unlocked and applies every property upgrade, in order, to every registered object, in
    // registration order. A second call applies them again.
    void unlock() override;

    // False when already registered or not compatible.
    bool addUpgradeableObject(const std::shared_ptr<IUpgradeable>& object) override;
    // Appended; applied at once to the registered objects when already unlocked.
    void addPropUpgrade(std::shared_ptr<IPropertyUpgrade> propertyUpgrade) override;
    const std::vector<std::shared_ptr<IPropertyUpgrade>>& propertyUpgrades() const override {
        return propUpgrades;
    }

    void addIntPU(std::string propertyName, int type, int value, SubPropertyNames subPropertyNames = nullptr);
    void addNumberPU(std::string propertyName, int type, double value,
                     SubPropertyNames subPropertyNames = nullptr);
    void addStringPU(std::string propertyName, int type, std::string value,
                     SubPropertyNames subPropertyNames = nullptr);
    void addFunctionCallPU(std::string functionName,
                           PropUpgradeFunctionCall::Arguments arguments = std::nullopt,
                           SubPropertyNames subPropertyNames = nullptr);
    void addImagePU(std::string propertyName, std::string atlasName, std::string textureName,
                    SubPropertyNames subPropertyNames = nullptr);
    void addEffectPU(std::string propertyName, unsigned effectType, double modifier, int duration = 1,
                     double cooldownTimeTicks = 0, platform::Value modifier2 = {}, int objectType = 0,
                     SubPropertyNames subPropertyNames = nullptr);

    void dispose(bool deep = true) override;

private:
    std::vector<std::shared_ptr<IPropertyUpgrade>> propUpgrades;
    int _cost;
    bool _unlocked = false;
};

} // namespace veske
