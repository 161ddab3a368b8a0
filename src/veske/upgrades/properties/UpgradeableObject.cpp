/*
 * Keeps three separate name tables, for members, functions and child objects, and answers the
 * IUpgradeable queries from them. The bind methods wrap a field in a getter and a setter and store
 * the pair through registerMember, so later reads and writes reach the field itself. Registering a
 * name again replaces the earlier entry in that table.
 */
#include "veske/upgrades/properties/UpgradeableObject.hpp"

#include <utility>

namespace veske {

void UpgradeableObject::registerMember(const std::string& name, Getter get, Setter set) {
    _members[name] = Member{std::move(get), std::move(set)};
}

void UpgradeableObject::bindInt(const std::string& name, int& field) {
    // The lambdas hold a reference to the field, so it must outlive this registration. A copy of
    // this object would still read and write the original's field.
    registerMember(
        name, [&field] { return UpgradeValue(field); },
        [&field](const UpgradeValue& v) {
            if (const int* i = std::get_if<int>(&v)) {
                field = *i;
                return true;
            }
            if (const double* d = std::get_if<double>(&v)) {
                // The cast drops the fraction toward zero: 2.9 becomes 2 and -2.9 becomes -2.
                field = static_cast<int>(*d);
                return true;
            }
            return false;
        });
}

void UpgradeableObject::bindNumber(const std::string& name, double& field) {
    registerMember(
        name, [&field] { return UpgradeValue(field); },
        [&field](const UpgradeValue& v) {
            if (const double* d = std::get_if<double>(&v)) {
                field = *d;
                return true;
            }
            if (const int* i = std::get_if<int>(&v)) {
                field = *i;
                return true;
            }
            return false;
        });
}

void UpgradeableObject::bindString(const std::string& name, std::string& field) {
    registerMember(
        name, [&field] { return UpgradeValue(field); },
        [&field](const UpgradeValue& v) {
            if (const std::string* s = std::get_if<std::string>(&v)) {
                field = *s;
                return true;
            }
            // The other kinds are refused and the field stays as it was; numbers aren't turned
            // into text.
            return false;
        });
}

void UpgradeableObject::registerFunction(const std::string& name, Function fn) {
    _functions[name] = std::move(fn);
}

// The table stores the bare pointer and doesn't own the child, which must stay alive as long as it
// can be looked up.
void UpgradeableObject::registerChild(const std::string& name, IUpgradeable* child) {
    _children[name] = child;
}

bool UpgradeableObject::hasMember(const std::string& name) const {
    return _members.count(name) != 0;
}

std::optional<UpgradeValue> UpgradeableObject::getMember(const std::string& name) const {
    auto it = _members.find(name);
    // A member registered without a getter gives no value here, although hasMember() reports it.
    if (it == _members.end() || !it->second.get) {
        return std::nullopt;
    }
    return it->second.get();
}

bool UpgradeableObject::setMember(const std::string& name, const UpgradeValue& value) {
    auto it = _members.find(name);
    // The tests run left to right, so an unknown name or an absent setter gives false before
    // anything is called.
    return it != _members.end() && it->second.set && it->second.set(value);
}

bool UpgradeableObject::hasFunction(const std::string& name) const {
    return _functions.count(name) != 0;
}

bool UpgradeableObject::callFunction(const std::string& name, const std::vector<platform::Value>& arguments) {
    auto it = _functions.find(name);
    if (it == _functions.end()) {
        return false;
    }
    // The function returns nothing, so true only tells that the name was found and the call came
    // back.
    it->second(arguments);
    return true;
}

IUpgradeable* UpgradeableObject::childObject(const std::string& name) {
    auto it = _children.find(name);
    return it == _children.end() ? nullptr : it->second;
}

} // namespace veske
