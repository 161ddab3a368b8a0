#pragma once

#include "veske/upgrades/properties/IUpgradeable.hpp"

#include <functional>
#include <map>
#include <string>

namespace veske {

// An IUpgradeable built from registered accessors: a class that wants upgrades derives from it (or
// holds one) and registers its members by name.
class UpgradeableObject : public IUpgradeable {
public:
    using Getter = std::function<UpgradeValue()>;
    using Setter = std::function<bool(const UpgradeValue&)>;
    using Function = std::function<void(const std::vector<platform::Value>&)>;

    void registerMember(const std::string& name, Getter get, Setter set);
    // Binds a plain field: ints, reals and texts take values of their own kind (an int member also
    // takes a real, cut; a real member also takes an int).
    void bindInt(const std::string& name, int& field);
    void bindNumber(const std::string& name, double& field);
    void bindString(const std::string& name, std::string& field);
    void registerFunction(const std::string& name, Function fn);
    void registerChild(const std::string& name, IUpgradeable* child);

    bool hasMember(const std::string& name) const override;
    std::optional<UpgradeValue> getMember(const std::string& name) const override;
    bool setMember(const std::string& name, const UpgradeValue& value) override;
    bool hasFunction(const std::string& name) const override;
    bool callFunction(const std::string& name, const std::vector<platform::Value>& arguments) override;
    IUpgradeable* childObject(const std::string& name) override;

private:
    struct Member {
        Getter get;
        Setter set;
    };
    std::map<std::string, Member> _members;
    std::map<std::string, Function> _functions;
    std::map<std::string, IUpgradeable*> _children;
};

} // namespace veske
