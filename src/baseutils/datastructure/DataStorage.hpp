#pragma once

#include "platform/storage/SharedObject.hpp"
#include "platform/value/Value.hpp"

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace baseutils {

// A named persistent store of values: one local shared store of the platform (one live tree per id
// per run, saved on flushData) with registered defaults on top (answered for missing names, never
// saved), a type check of every write and an ordered list of names for enumeration.
//
// Arrays, Vectors and Objects are held by reference: get() returns the stored container itself, a
// change made to it in place is a change of the stored values, saved by the next flushData().
//
//     DataStorage settings("__engine");
//     settings.addDefaultValue("soundState", 0);
//     int state = settings.get("soundState").asInt();
//     settings.set("soundState", 2);
//     settings.flushData();
//
// Errors are ArgumentErrors with the texts the game's scripts expect; a failing flush throws IOError
// and keeps the values in memory.
class DataStorage {
public:
    explicit DataStorage(const std::string& id);
    DataStorage(const DataStorage&) = delete;
    DataStorage& operator=(const DataStorage&) = delete;

    // Reading a name: the stored value (a stored null too), else the default (filled in first when
    // initializeWithDefaultWhenUndefined is on), else an ArgumentError.
    platform::Value get(const std::string& name);
    // Writing a name. Over a stored non-null value the new value must have the same type name
    // (all numbers are "Number"); a null is refused there while typeVerification is on.
    void set(const std::string& name, platform::Value value);
    // Membership: a stored or default value that is not null (false, 0 and "" count).
    bool has(const std::string& name) const;
    bool hasProperty(const std::string& name) const { return has(name); }
    // Deletes the stored key and the name from the enumeration; true when it was a stored key.
    // A default stays and is still read.
    bool remove(const std::string& name);
    // The names in enumeration order, and for each its stored value (undefined when it only has a
    // default).
    std::vector<std::string> names() const;
    std::vector<platform::Value> values() const;
    // A call by name of something that is not an operation of the store: "hasProperty" answers
    // the membership test of its first argument, "print" does nothing, any other name throws.
    platform::Value callProperty(const std::string& name, const std::vector<platform::Value>& args = {});

    // Writes the stored values to the device now. Throws IOError when that fails; the values stay.
    void flushData();
    // The same write for callers that must go on whatever happens (the game's own saves): a failure is
    // reported (the app's error report and the log) and returns false; the values stay in memory, and
    // the store's next save, or the next save of the user data, writes them.
    bool save();

    // A stored value that its reader found damaged (a wrong type, out of range): the store's file is
    // kept aside as it was before anything writes over it, and the report says what (platform
    // storage's reportDamaged). resetDamaged also deletes the stored value, so the default answers.
    void reportDamaged(const std::string& what);
    void resetDamaged(const std::string& name, const std::string& why);
    // Deletes every stored value, here and on the device; the defaults stay and enumerate again.
    void clearData();

    // A stored value of another type than the default (with typeVerification on) could never be written
    // over: it counts as damaged and is reset (resetDamaged), so the default answers.
    void addDefaultValue(const std::string& propertyName, platform::Value value);
    bool hasDefaultValue(const std::string& propertyName) const;
    // The default when one is registered and not null, else null.
    platform::Value getDefaultValue(const std::string& propertyName) const;
    // Copy defaults into the stored values; only while initializeWithDefaultWhenUndefined is on.
    // Booleans, numbers and strings are copied, Arrays and Vectors shallow-copied; Objects are not
    // filled (false). With clearNonDefaults, fillWithDefaults first empties the stored values (what
    // the next flushData saves) and the name list becomes the default names.
    bool fillWithDefault(const std::string& propertyName, bool clearNonDefaults = false);
    void fillWithDefaults(bool clearNonDefaults = false);
    // Null, anything while typeVerification is off, or a Boolean, number, String, Array, Vector,
    // Object or nested store.
    bool isClassAllowed(const platform::Value& object) const;
    // Deletes the names whose value (defaults included) is an Array, Vector, Object or nested store
    // without members. Scalars are kept whatever their value.
    void clearEmptyObjects();
    // Releases the store object without flushing; any later use throws IllegalOperationError.
    void dispose();
    // Logs the stored values (and the defaults) at info level.
    void print(bool withDefaults = true, const std::string& prefix = "");

    // The raw stored value of a name, defaults not consulted: none when it is not a stored key.
    std::optional<platform::Value> storedValue(const std::string& name) const;
    bool isStoredKey(const std::string& name) const;

    // A store held as a value of another store: a weak handle that counts as an Object. It is not
    // saved with the store that holds it (it has its own id and flushData).
    static platform::Value nested(const std::shared_ptr<DataStorage>& store);

    const std::string& ID() const { return _id; }
    bool disposed() const { return _disposed; }

    bool initializeWithDefaultWhenUndefined = false;
    bool typeVerification = true;

    static constexpr const char* kLogName = "baseutils.datastructure::DataStorage";

private:
    void requireOpen() const;
    void appendName(const std::string& name);
    void eraseName(const std::string& name);
    void resetNamesToDefaults();
    static std::string typeText(const platform::Value& v);
    static std::string printText(const platform::Value& v);

    std::string _id;
    bool verbose = true;
    bool _disposed = false;
    std::shared_ptr<platform::SharedObject> _shared;
    platform::Value _stored;
    platform::Value _defaults;
    std::vector<std::string> _names;
    std::unordered_set<std::string> _nameSet;
};

} // namespace baseutils
