/*
 * Sets a text member or appends to it, after resolving the object that holds it. Unlike the
 * numeric upgrades it reads and writes the member itself, while copying and merging are inherited.
 */
#include "veske/upgrades/properties/PropUpgradeString.hpp"

#include <utility>

namespace veske {

PropUpgradeString::PropUpgradeString(std::string propertyName, int type, std::string value,
                                     SubPropertyNames subPropertyNames)
    : ValuePropertyUpgrade(std::move(propertyName), type, std::move(value), std::move(subPropertyNames)) {}

bool PropUpgradeString::applyUpgrade(IUpgradeable& target) {
    IUpgradeable* object = resolve(target);
    if (object == nullptr || !object->hasMember(_propertyName)) {
        return false;
    }
    if (_type == TYPE_SETTER) {
        return object->setMember(_propertyName, UpgradeValue(_value));
    }
    if (_type != TYPE_ADDER) {
        return false;
    }
    std::optional<UpgradeValue> current = object->getMember(_propertyName);
    // Null for an unreadable member or one of another kind, so appending never replaces a non-text
    // value. The pointer refers into current, which must outlive the sum below: "ab" with the
    // value "c" becomes "abc".
    const std::string* text = current ? std::get_if<std::string>(&*current) : nullptr;
    if (text == nullptr) {
        return false;
    }
    return object->setMember(_propertyName, UpgradeValue(*text + _value));
}

std::string PropUpgradeString::toString() const {
    return "PropUpgradeString for " + pathText() + " with text \"" + _value + "\"";
}

} // namespace veske
