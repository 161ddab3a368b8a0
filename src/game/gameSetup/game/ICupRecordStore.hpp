#pragma once

#include "platform/value/Value.hpp"

#include <string>

namespace rinkmash {

// The store the cup record is written into and read from (the user data's "AMF.default.cup").
class ICupRecordStore {
public:
    virtual ~ICupRecordStore() = default;
    // The stored value; undefined when the key is absent or holds null. Containers come by reference:
    // changing one in place changes the stored entry.
    virtual platform::Value read(const std::string& key) const = 0;
    // Any value, null included; the store checks no types.
    virtual void write(const std::string& key, platform::Value value) = 0;
};

// A cup record held in an Object value.
class ValueCupRecordStore : public ICupRecordStore {
public:
    explicit ValueCupRecordStore(platform::Value object = platform::Value::object())
        : _object(std::move(object)) {}

    platform::Value read(const std::string& key) const override {
        platform::Value v = _object.get(key);
        return v.isNull() ? platform::Value() : v;
    }
    void write(const std::string& key, platform::Value value) override { _object.set(key, std::move(value)); }
    const platform::Value& object() const { return _object; }

private:
    platform::Value _object;
};

} // namespace rinkmash
