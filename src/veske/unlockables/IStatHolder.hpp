#pragma once

#include "platform/value/Value.hpp"

#include <optional>
#include <string>

namespace veske {

// A statistics object whose values can be read, and set, by name: what a requirement watches and what
// the debug console changes.
class IStatHolder {
public:
    virtual ~IStatHolder() = default;

    // The current value of the named property (a Boolean, a Number or an int Vector), or nothing when
    // the holder has no property of that name.
    virtual std::optional<platform::Value> statValue(const std::string& name) const = 0;
    // Sets a property by name; false for an unknown or read-only name or a value of the wrong kind.
    virtual bool setStatValue(const std::string& name, const platform::Value& value) = 0;
};

} // namespace veske
