/*
 * Calls a function of the resolved object by name, using the property name of the base class as
 * the function name and passing an argument list fixed at construction. The list is optional: a
 * missing one still makes the call, with no arguments, but toString() tells it apart from an empty
 * one.
 */
#include "veske/upgrades/properties/PropUpgradeFunctionCall.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

namespace veske {

namespace {

// An argument as the game's scripts write it in a joined list.
std::string argumentText(const platform::Value& v) {
    switch (v.kind()) {
    case platform::ValueKind::Undefined:
        return "undefined";
    case platform::ValueKind::Null:
        return "null";
    case platform::ValueKind::Boolean:
        return v.asBool() ? "true" : "false";
    case platform::ValueKind::String:
        return v.asString();
    case platform::ValueKind::Number: {
        double n = v.asNumber();
        // Handled apart because the text printf gives for NaN varies between C libraries.
        if (std::isnan(n)) {
            return "NaN";
        }
        char buffer[32];
        // Fifteen significant digits hide binary rounding: 3.0 gives "3" and 0.1 + 0.2 gives
        // "0.3". The longest result, such as "-1.23456789012345e-308", has 22 characters and fits
        // the buffer.
        std::snprintf(buffer, sizeof buffer, "%.15g", n);
        return buffer;
    }
    default:
        return v.dump();
    }
}

} // namespace

PropUpgradeFunctionCall::PropUpgradeFunctionCall(std::string functionName, Arguments arguments,
                                                 SubPropertyNames subPropertyNames)
    : APropertyUpgrade(std::move(functionName), TYPE_SETTER, std::move(subPropertyNames)),
      _arguments(std::move(arguments)) {}

bool PropUpgradeFunctionCall::applyUpgrade(IUpgradeable& target) {
    IUpgradeable* object = resolve(target);
    if (object == nullptr || _type != TYPE_SETTER || !object->hasFunction(_propertyName)) {
        return false;
    }
    // Lives on between calls so that a missing list can be passed by reference, like a present
    // one.
    static const std::vector<platform::Value> kNone;
    return object->callFunction(_propertyName, _arguments ? *_arguments : kNone);
}

std::string PropUpgradeFunctionCall::toString() const {
    std::string text = "PropUpgradeFunctionCall for " + pathText() + " with arguments: ";
    if (!_arguments) {
        return text + "null";
    }
    // The arguments 1, true and "a" give "1,true,a"; an empty list leaves nothing after the colon.
    for (std::size_t i = 0; i < _arguments->size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += argumentText((*_arguments)[i]);
    }
    return text;
}

std::shared_ptr<IPropertyUpgrade> PropUpgradeFunctionCall::copy() const {
    return std::make_shared<PropUpgradeFunctionCall>(_propertyName, _arguments, _subPropertyNames);
}

bool PropUpgradeFunctionCall::mergeUpgrade(const IPropertyUpgrade& other) {
    return dynamic_cast<const PropUpgradeFunctionCall*>(&other) != nullptr;
}

} // namespace veske
