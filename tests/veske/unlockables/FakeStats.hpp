/*
 * Keeps named statistics in a public map, so a test can change a watched value between two checks.
 */
#pragma once

#include "veske/unlockables/IStatHolder.hpp"

#include <map>
#include <string>

// A statistics object whose properties are whatever the test puts in.
class FakeStats : public veske::IStatHolder {
public:
    std::map<std::string, platform::Value> values;

    // Uses find() because a missing property must be reported as absent, not created.
    std::optional<platform::Value> statValue(const std::string& name) const override {
        auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool setStatValue(const std::string& name, const platform::Value& value) override {
        values[name] = value;
        return true;
    }
};
