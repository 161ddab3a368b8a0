/*
 * Supplies the addressing part of a property upgrade: a member name and an optional path of child
 * objects leading to it. Derived kinds use resolve to walk the path on a target, while pathText
 * and accumulationKey flatten the same path into text.
 */
#include "veske/upgrades/properties/APropertyUpgrade.hpp"

#include <utility>

namespace veske {

// The list is const, so upgrades can share one path without changing it for each other.
SubPropertyNames APropertyUpgrade::path(std::initializer_list<std::string> names) {
    return std::make_shared<const std::vector<std::string>>(names);
}

APropertyUpgrade::APropertyUpgrade(std::string propertyName, int type, SubPropertyNames subPropertyNames)
    : _propertyName(std::move(propertyName)), _subPropertyNames(std::move(subPropertyNames)), _type(type) {}

IUpgradeable* APropertyUpgrade::resolve(IUpgradeable& target) const {
    IUpgradeable* current = &target;
    if (!_subPropertyNames) {
        return current;
    }
    // An empty path acts like a null one and yields the target itself. The walk stops at the first
    // missing child, so null is never dereferenced.
    for (const std::string& name : *_subPropertyNames) {
        current = current->childObject(name);
        if (current == nullptr) {
            return nullptr;
        }
    }
    return current;
}

std::string APropertyUpgrade::pathText() const {
    std::string text;
    if (_subPropertyNames) {
        for (const std::string& name : *_subPropertyNames) {
            text += name;
            text += '.';
        }
    }
    return text + _propertyName;
}

std::string APropertyUpgrade::accumulationKey() const {
    std::string key;
    if (_subPropertyNames) {
        for (const std::string& name : *_subPropertyNames) {
            key += name;
        }
    }
    return key + _propertyName;
}

std::string APropertyUpgrade::toString() const {
    return "PropertyUpgrade for " + pathText();
}

} // namespace veske
