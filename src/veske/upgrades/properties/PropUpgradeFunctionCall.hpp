#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

#include <optional>
#include <vector>

namespace veske {

// Calls a named member function with fixed arguments; the function name is the property name.
class PropUpgradeFunctionCall : public APropertyUpgrade {
public:
    using Arguments = std::optional<std::vector<platform::Value>>;

    explicit PropUpgradeFunctionCall(std::string functionName, Arguments arguments = std::nullopt,
                                     SubPropertyNames subPropertyNames = nullptr);

    bool applyUpgrade(IUpgradeable& target) override;
    std::string toString() const override;
    std::shared_ptr<IPropertyUpgrade> copy() const override;
    // Accepts another call and keeps its own arguments.
    bool mergeUpgrade(const IPropertyUpgrade& other) override;
    void dispose() override { _arguments.reset(); }

private:
    Arguments _arguments;
};

} // namespace veske
