#include "veske/upgrades/properties/PropUpgradeString.hpp"

#include <utility>

namespace veske {

PropUpgradeString::PropUpgradeString(std::string propertyName, int type, std::string value,
                                     SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(propertyName), type, std::move(subPropertyNames)), _value(std::move(value)) {
}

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
    const std::string* text = current ? std::get_if<std::string>(&*current) : nullptr;
    if (text == nullptr) {
        return false;
    }
    return object->setMember(_propertyName, UpgradeValue(*text + _value));
}

std::string PropUpgradeString::toString() const {
    return "PropUpgradeString for " + pathText() + " with text \"" + _value + "\"";
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeString::copy() const {
    return std::make_shared<PropUpgradeString>(_propertyName, _type, _value, _subPropertyNames);
}

bool PropUpgradeString::mergeUpgrade(const IPropertyUpgrade& other) {
    const auto* o = dynamic_cast<const PropUpgradeString*>(&other);
    if (o == nullptr) {
        return false;
    }
    if (o->type() == TYPE_SETTER) {
        _type = TYPE_SETTER;
        _value = o->_value;
    } else if (o->type() == TYPE_ADDER) {
        _value += o->_value;
    }
    return true;
}

} // namespace veske
