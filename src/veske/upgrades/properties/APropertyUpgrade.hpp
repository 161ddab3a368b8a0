#pragma once

#include "veske/upgrades/properties/IPropertyUpgrade.hpp"

#include <initializer_list>
#include <string>

namespace veske {

class APropertyUpgrade : public IPropertyUpgrade {
public:
    static constexpr int TYPE_SETTER = 0;
    static constexpr int TYPE_ADDER = 1;

    static SubPropertyNames path(std::initializer_list<std::string> names);

    const std::string& propertyName() const override { return _propertyName; }
    const SubPropertyNames& subPropertyNames() const override { return _subPropertyNames; }
    int type() const override { return _type; }
    std::string toString() const override;
    void dispose() override {}

    // The sub-property names joined by ".", then "." and the property name ("hands.stick.length").
    std::string pathText() const;
    // The sub-property names joined without a separator, then the property name ("bodyshaperadius"):
    // what a leveled upgrade keeps one running total under.
    std::string accumulationKey() const;

protected:
    APropertyUpgrade(std::string propertyName, int type, SubPropertyNames subPropertyNames);

    // The object at the end of the path, or null.
    IUpgradeable* resolve(IUpgradeable& target) const;

    std::string _propertyName;
    SubPropertyNames _subPropertyNames;
    int _type;
};

} // namespace veske
