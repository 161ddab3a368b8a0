#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

namespace veske {

// Puts a new power-up effect record into a member; always a setter.
class PropUpgradeEffect : public APropertyUpgrade {
public:
    PropUpgradeEffect(std::string propertyName, unsigned effectType, double modifier, int duration = 1,
                      double cooldownTimeTicks = 0, platform::Value modifier2 = {}, int objectType = 0,
                      SubPropertyNames subPropertyNames = nullptr);

    unsigned effectType() const { return _values.effectType; }
    int duration() const { return _values.duration; }
    double cooldownTime() const { return _values.cooldownTime; }
    double modifier() const { return _values.modifier; }
    const platform::Value& modifier2() const { return _values.modifier2; }

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override { return "PropUpgradeEffect for " + pathText(); }
    std::shared_ptr<IPropertyUpgrade> copy() const override;
    // Another effect setter replaces all six values; an adder changes nothing.
    bool mergeUpgrade(const IPropertyUpgrade& other) override;
    void dispose() override { _values.modifier2 = platform::Value(); }

private:
    EffectValues _values;
};

} // namespace veske
