#pragma once

#include "veske/upgrades/properties/APropertyUpgrade.hpp"

#include <memory>
#include <string>
#include <utility>

namespace veske {

// An upgrade that carries one value of type T: the int, real and text upgrades. A copy is the same
// upgrade; merging another upgrade of the same class takes its value when it sets and adds its value
// when it adds (the sum of numbers, the joined texts), and any other upgrade is not merged.
// Derived is the concrete class, constructed as (propertyName, type, value, subPropertyNames).
template <class Derived, class T>
class ValuePropertyUpgrade : public APropertyUpgrade {
public:
    std::shared_ptr<IPropertyUpgrade> copy() const override {
        return std::make_shared<Derived>(_propertyName, _type, _value, _subPropertyNames);
    }

    bool mergeUpgrade(const IPropertyUpgrade& other) override {
        const auto* o = dynamic_cast<const Derived*>(&other);
        if (o == nullptr) {
            return false;
        }
        const auto& theirs = static_cast<const ValuePropertyUpgrade&>(*o);
        if (theirs.type() == TYPE_SETTER) {
            _type = TYPE_SETTER;
            _value = theirs._value;
        } else if (theirs.type() == TYPE_ADDER) {
            _value += theirs._value;
        }
        return true;
    }

protected:
    ValuePropertyUpgrade(std::string propertyName, int type, T value, SubPropertyNames subPropertyNames)
        : APropertyUpgrade(std::move(propertyName), type, std::move(subPropertyNames)),
          _value(std::move(value)) {}

    T _value;
};

} // namespace veske
