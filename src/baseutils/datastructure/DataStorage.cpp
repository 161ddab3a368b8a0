/*
 * Keeps one named store of values in memory over a shared object that does the saving. Reads go to
 * the stored tree first and to the registered defaults second; writes go to the stored tree after
 * a type check and reach the device only through flushData() or save(). A separate name list,
 * filled from the saved keys and then from new writes and defaults, gives enumeration its order
 * and has to be kept in step by whatever adds or deletes a key. After dispose() the operations on
 * values throw, since the shared object is gone.
 */
#include "baseutils/datastructure/DataStorage.hpp"

#include "baseutils/logger/Logger.hpp"
#include "baseutils/utils/ObjectUtils.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"

#include <algorithm>

namespace baseutils {

using platform::ArgumentError;
using platform::Value;

namespace {

// Null means the value is no usable nested store. The returned pointer keeps the store alive while
// the caller works with it, which the weak handle alone would not.
std::shared_ptr<DataStorage> nestedStore(const Value& v) {
    return v.isHandle() ? v.lock<DataStorage>() : nullptr;
}

bool isContainer(const Value& v) {
    return v.isObject() || v.isList() || nestedStore(v) != nullptr;
}

// A disposed nested store counts as having no members; asking it for names() would throw.
// clearEmptyObjects() therefore drops such a handle like an empty container.
std::size_t memberCount(const Value& v) {
    if (auto store = nestedStore(v)) {
        return store->disposed() ? 0 : store->names().size();
    }
    return static_cast<std::size_t>(ObjectUtils::objectPropertyCount(v));
}

} // namespace

DataStorage::DataStorage(const std::string& id)
    : _id(id), _shared(platform::SharedObject::getLocal(id)), _stored(_shared->data()),
      _defaults(Value::object()) {
    // The keys are read once. A name that another store object on the same id adds later can be
    // read here through the shared tree, but does not join this object's name list.
    const auto keys = _stored.keys();
    if (verbose) {
        if (!keys.empty()) {
            Logger::logDebug(kLogName, "(initialization) Loading saved data. (ID:\"{0}\" has {1} properties)",
                             _id, keys.size());
        } else {
            Logger::logDebug(
                kLogName,
                "(initialization) DataStorage with ID \"{0}\" does not have any previously saved data.", _id);
        }
    }
    for (const auto& k : keys) {
        appendName(k);
    }
}

// Has to come first in each operation that touches the values: dispose() leaves _shared null, so
// going on would dereference it.
void DataStorage::requireOpen() const {
    if (_disposed) {
        throw platform::IllegalOperationError("[DataStorage] the store \"" + _id + "\" was disposed");
    }
}

// _names holds the order and _nameSet the membership; both contain the same names. Adding a known
// name changes nothing, so it keeps its first position.
void DataStorage::appendName(const std::string& name) {
    if (_nameSet.insert(name).second) {
        _names.push_back(name);
    }
}

void DataStorage::eraseName(const std::string& name) {
    if (_nameSet.erase(name) != 0) {
        // The set has just confirmed the name, so find() cannot return end(), which erase() must
        // not be given.
        _names.erase(std::find(_names.begin(), _names.end(), name));
    }
}

void DataStorage::resetNamesToDefaults() {
    _names.clear();
    _nameSet.clear();
    for (const auto& k : _defaults.keys()) {
        appendName(k);
    }
}

// Gives the class text used in error messages, for example "[class Number]".
std::string DataStorage::typeText(const Value& v) {
    return "[class " + v.typeName() + "]";
}

// The nested store is tested before the plain object so that its stored values are printed and not
// the handle itself. Its defaults are left out.
std::string DataStorage::printText(const Value& v) {
    if (auto store = nestedStore(v)) {
        return store->disposed() ? "{}" : ObjectUtils::printObjectPropsInLine(store->_stored);
    }
    if (v.isObject()) {
        return ObjectUtils::printObjectPropsInLine(v);
    }
    return ObjectUtils::valueText(v);
}

Value DataStorage::get(const std::string& name) {
    requireOpen();
    // Tests for the key and not for the value, so a stored null is returned and does not fall
    // through to the default.
    if (_stored.has(name)) {
        return _stored.get(name);
    }
    if (fillWithDefault(name)) {
        Value now = _stored.get(name);
        if (verbose) {
            Logger::logInfo(kLogName,
                            "Property \"{0}\" undefined in \"{1}\" -> initializing with default value.({2})",
                            name, _id, now);
        }
        return now;
    }
    // Reached when filling is off or the default is of a kind that is not copied. A container
    // comes back by reference, so changing it in place changes the default and not the stored
    // values.
    if (_defaults.has(name)) {
        Value d = _defaults.get(name);
        if (verbose) {
            Logger::logInfo(kLogName,
                            "Property \"{0}\" undefined in \"{1}\" -> returning default value.({2})", name,
                            _id, d);
        }
        return d;
    }
    throw ArgumentError("[DataStorage] property " + name +
                        " doesn't exist and default value was not specified!");
}

void DataStorage::set(const std::string& name, Value value) {
    requireOpen();
    // A missing name and a stored null look alike here: both skip the comparison with the old type
    // and take the path for new values below.
    const Value stored = _stored.get(name);
    if (!stored.isNone()) {
        if (typeVerification) {
            if (value.isNone()) {
                throw ArgumentError("[DataStorage] you're trying to set '" + name + "'s value of type " +
                                    typeText(stored) + " to null");
            }
            // With 0 stored, writing 2 passes because both are "Number", while writing "2" throws
            // and leaves the 0 in place.
            if (value.typeName() != stored.typeName()) {
                throw ArgumentError("[DataStorage] you're trying to set '" + name + "'s value of type " +
                                    typeText(stored) + " to a new value of type " + typeText(value));
            }
        }
        if (!value.strictEquals(stored)) {
            _stored.set(name, std::move(value));
        }
        return;
    }
    // A null passes this check, so setting a new name to null creates the key and lists the name,
    // although has() still answers false for it unless a default exists.
    if (!isClassAllowed(value)) {
        throw ArgumentError("[DataStorage] type " + typeText(value) + " is not allowed.");
    }
    _stored.set(name, std::move(value));
    appendName(name);
}

bool DataStorage::has(const std::string& name) const {
    requireOpen();
    return !_stored.get(name).isNone() || !_defaults.get(name).isNone();
}

bool DataStorage::remove(const std::string& name) {
    requireOpen();
    const bool wasStored = _stored.remove(name);
    eraseName(name);
    return wasStored;
}

std::vector<std::string> DataStorage::names() const {
    requireOpen();
    return _names;
}

// Runs over the same list as names(), so entry i here belongs to entry i there.
std::vector<Value> DataStorage::values() const {
    requireOpen();
    std::vector<Value> out;
    out.reserve(_names.size());
    for (const auto& n : _names) {
        out.push_back(_stored.get(n));
    }
    return out;
}

Value DataStorage::callProperty(const std::string& name, const std::vector<Value>& args) {
    requireOpen();
    if (name == "hasProperty") {
        return has(args.empty() ? std::string("undefined") : ObjectUtils::valueText(args[0]));
    }
    if (name == "print") {
        return Value::undefined();
    }
    throw ArgumentError("[DataStorage]  " + name + " doesn't implented Function");
}

void DataStorage::flushData() {
    requireOpen();
    const platform::FlushStatus status = _shared->flush();
    if (!status) {
        throw platform::IOError("[DataStorage] the store \"" + _id +
                                "\" could not be saved: " + status.error);
    }
    if (verbose) {
        Logger::logDebug(kLogName, "DataStorage with ID {0} was flushed.", _id);
    }
}

// A failed write is reported and returned as false, but a disposed store still throws.
bool DataStorage::save() {
    requireOpen();
    const platform::FlushStatus status = _shared->flush();
    const std::string what = "the store \"" + _id + "\"";
    if (!status) {
        platform::Storage::reportSaveFailure(what, status.error);
        return false;
    }
    platform::Storage::noteSaved(what);
    return true;
}

void DataStorage::reportDamaged(const std::string& what) {
    requireOpen();
    _shared->reportDamaged(what);
}

// The report goes first, while the damaged value is still in the tree. The name stays listed only
// when a default can answer for it; otherwise reading it would throw.
void DataStorage::resetDamaged(const std::string& name, const std::string& why) {
    requireOpen();
    _shared->reportDamaged("the saved \"" + name + "\" " + why + "; it is reset");
    _stored.remove(name);
    if (!_defaults.has(name)) {
        eraseName(name);
    }
}

void DataStorage::clearData() {
    requireOpen();
    const platform::FlushStatus status = _shared->clear();
    // The tree is fetched again after clear(), and the names are rebuilt before the status is
    // looked at, so the object is consistent in memory even when the deletion fails and this
    // throws.
    _stored = _shared->data();
    resetNamesToDefaults();
    if (!status) {
        throw platform::IOError("[DataStorage] the saved copy of \"" + _id +
                                "\" could not be deleted: " + status.error);
    }
    if (verbose) {
        Logger::logDebug(kLogName, "DataStorage with ID {0} was cleared. Only default values are accessible.",
                         _id);
    }
}

void DataStorage::addDefaultValue(const std::string& propertyName, Value value) {
    requireOpen();
    if (!isClassAllowed(value)) {
        throw ArgumentError("[DataStorage] type " + typeText(value) + " is not allowed.");
    }
    const Value stored = _stored.get(propertyName);
    // If "soundState" was saved as a string and the default is 0, the string is reported and
    // deleted, and 0 answers from then on. Without an earlier default the name also leaves the
    // list, and appendName() below puts it back at the end.
    if (typeVerification && !value.isNone() && !stored.isNone() && stored.typeName() != value.typeName()) {
        resetDamaged(propertyName,
                     "is of type " + stored.typeName() + " where " + value.typeName() + " belongs");
    }
    _defaults.set(propertyName, std::move(value));
    appendName(propertyName);
}

bool DataStorage::hasDefaultValue(const std::string& propertyName) const {
    requireOpen();
    return _defaults.has(propertyName);
}

Value DataStorage::getDefaultValue(const std::string& propertyName) const {
    requireOpen();
    Value d = _defaults.get(propertyName);
    return d.isNone() ? Value::null() : d;
}

// Overwrites a value already stored under the name; get() calls it only after finding no stored
// key.
bool DataStorage::fillWithDefault(const std::string& propertyName, bool /*clearNonDefaults*/) {
    requireOpen();
    if (!initializeWithDefaultWhenUndefined) {
        return false;
    }
    const Value d = _defaults.get(propertyName);
    switch (d.kind()) {
    case platform::ValueKind::Boolean:
    case platform::ValueKind::Number:
    case platform::ValueKind::String:
        _stored.set(propertyName, d);
        return true;
    case platform::ValueKind::Array:
        // A new array is built so that later changes to the stored one do not reach the default.
        // Only the outer array is new: containers inside it are still shared with the default.
        _stored.set(propertyName, Value::array(d.items()));
        return true;
    case platform::ValueKind::Vector:
        _stored.set(propertyName, Value::vector(d.elementType(), d.items(), d.fixed()));
        return true;
    default:
        // No default, a null one, or an Object or nested store, which are not copied.
        return false;
    }
}

void DataStorage::fillWithDefaults(bool clearNonDefaults) {
    requireOpen();
    // The emptying does not depend on initializeWithDefaultWhenUndefined. With that switch off
    // nothing is copied afterwards, and the names are answered from the defaults.
    if (clearNonDefaults) {
        _stored.clear();
        resetNamesToDefaults();
    }
    for (const auto& k : _defaults.keys()) {
        fillWithDefault(k);
    }
}

bool DataStorage::isClassAllowed(const Value& object) const {
    if (object.isNone() || !typeVerification) {
        return true;
    }
    switch (object.kind()) {
    case platform::ValueKind::Boolean:
    case platform::ValueKind::Number:
    case platform::ValueKind::String:
    case platform::ValueKind::Array:
    case platform::ValueKind::Vector:
    case platform::ValueKind::Object:
        return true;
    // Among the remaining kinds only a handle to a live DataStorage is accepted.
    default:
        return nestedStore(object) != nullptr;
    }
}

void DataStorage::clearEmptyObjects() {
    requireOpen();
    std::size_t i = 0;
    while (i < _names.size()) {
        // A copy, because remove() erases the entry from _names and a reference would then show
        // the next name. With names a, b, c and an empty b, c moves into slot 1 and is examined
        // there, since i is not advanced.
        const std::string name = _names[i];
        // Another store object on this id may have deleted the key; such a name has nothing to read.
        if (!_stored.has(name) && !_defaults.has(name)) {
            ++i;
            continue;
        }
        const Value v = get(name);
        if (isContainer(v) && memberCount(v) == 0) {
            remove(name); // the next name moves into slot i
        } else {
            ++i;
        }
    }
}

// Can be called twice without harm. _id is kept because the error text of requireOpen() needs it.
void DataStorage::dispose() {
    _stored = Value();
    _defaults = Value();
    _names.clear();
    _nameSet.clear();
    _shared.reset();
    _disposed = true;
}

void DataStorage::print(bool withDefaults, const std::string& prefix) {
    requireOpen();
    std::string text = prefix + "DataStorage - ID \"" + _id + "\":";
    for (const auto& [name, value] : _stored.entries()) {
        text += "\n" + prefix + "\t" + name + "=" + printText(value);
    }
    if (withDefaults) {
        for (const auto& [name, value] : _defaults.entries()) {
            text += "\n" + prefix + "\t[default] " + name + "=" + printText(value);
        }
    }
    // The text is passed as an argument and not as the format, so braces in it, such as the "{}"
    // of a disposed nested store, are not taken for placeholders.
    Logger::logInfo(kLogName, "{0}", text);
}

// Tells a missing key (nullopt) from a stored null, which has() cannot do.
std::optional<Value> DataStorage::storedValue(const std::string& name) const {
    requireOpen();
    if (!_stored.has(name)) {
        return std::nullopt;
    }
    return _stored.get(name);
}

bool DataStorage::isStoredKey(const std::string& name) const {
    requireOpen();
    return _stored.has(name);
}

// The handle does not own the store, so the caller has to keep the shared pointer for as long as
// the value is to be usable.
Value DataStorage::nested(const std::shared_ptr<DataStorage>& store) {
    return Value::handle(store, "Object");
}

} // namespace baseutils
