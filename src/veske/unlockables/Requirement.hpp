#pragma once

#include "veske/unlockables/IStatHolder.hpp"
#include "veske/unlockables/IUnlockable.hpp"

#include <memory>
#include <string>

namespace veske {

// Watches one named property of a statistics object against a target by one ActivationRule. Once met
// it stays met, even when the property falls back later.
class Requirement : public IUnlockable {
public:
    Requirement(std::shared_ptr<const IStatHolder> statHolder, std::string propertyName, int activationRule,
                double activationValue = 0, double startValue = 0);

    bool unlocked() const override { return _unlocked; }
    // The argument is not used: a requirement has nothing below it.
    bool checkUnlocked(bool deepCheck = false) override;
    // 1 once met; for a Boolean 1 when true, else 0; otherwise (value - start) / (activation - start)
    // clamped to 0 ... 1, and, when activation equals start, 1 when the rule is met now, else 0.
    UnlockProgress getUnlockedProgress() const override;

    const std::shared_ptr<const IStatHolder>& statHolder() const { return _statHolder; }

    std::string propertyName;
    double startValue;
    double activationValue;
    int activationRule;

private:
    bool ruleMet(const platform::Value& value) const;

    std::shared_ptr<const IStatHolder> _statHolder;
    bool _unlocked = false;
};

} // namespace veske
