/*
 * Implements a dynamic value as a variant whose lists and objects sit behind shared pointers, so
 * copies of a Value work on the same container. Mutating methods reach it through list() or
 * objectData(), which throw on a wrong kind, while lenient readers such as get() and at() test the
 * pointer and return undefined. Values entering a typed list pass through coerceElement() first.
 * An object keeps ordered entries plus a key-to-slot index, and the two must change together. Deep
 * comparison and cloning carry a record of visited containers, which lets them finish on cyclic
 * data.
 */
#include "platform/value/Value.hpp"

#include "platform/error/Error.hpp"
#include "platform/value/ValueData.hpp"

#include <cmath>
#include <ostream>
#include <set>
#include <unordered_map>

namespace platform {

using detail::ListData;
using detail::ObjectData;

namespace {

using ListPtr = std::shared_ptr<ListData>;
using ObjectPtr = std::shared_ptr<ObjectData>;
using HandlePtr = std::shared_ptr<const detail::HandleData>;

// Reduces a double modulo 2^32 after dropping its fraction, since casting an out-of-range double
// straight to an integer is undefined behaviour. NaN and infinities have no remainder and give 0.
std::uint32_t wrapToUint32(double d) noexcept {
    if (!std::isfinite(d)) {
        return 0;
    }
    double m = std::fmod(std::trunc(d), 4294967296.0);
    // fmod keeps the sign of its input, so a negative remainder is moved up into range: -1 becomes
    // 4294967295, while -0.5 truncates to zero and stays 0.
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<std::uint32_t>(m);
}

// Reuses the unsigned wrap and reads the same 32 bits as signed, so 3000000000 becomes -1294967296
// and -1 comes back as -1.
std::int32_t wrapToInt32(double d) noexcept {
    return static_cast<std::int32_t>(wrapToUint32(d));
}

std::string vectorTypeName(const std::string& elementType) {
    return "Vector.<" + elementType + ">";
}

// Gives the filler for grown Vectors and the result of popping an empty one. It must agree with
// coerceElement(): the value returned here has to be one that the element type accepts.
Value elementDefault(const std::string& elementType) {
    if (elementType == "int" || elementType == "uint" || elementType == "Number") {
        return Value(0);
    }
    if (elementType == "Boolean") {
        return Value(false);
    }
    if (elementType == "*") {
        return Value();
    }
    return Value(nullptr);
}

// Checks value against a Vector's element type, converting numbers for "int" and "uint".
Value coerceElement(const std::string& elementType, Value value) {
    const std::string& type = elementType;
    if (type == "*") {
        return value;
    }
    // An "Object" element takes a value of any kind, but undefined is stored as null.
    if (type == "Object") {
        return value.isUndefined() ? Value(nullptr) : value;
    }
    bool ok = false;
    // Numeric types return from inside this branch. A value that is not a Number leaves ok false
    // and reaches the throw below, so Booleans and strings are not converted.
    if (type == "int" || type == "uint" || type == "Number") {
        if (value.isNumber()) {
            if (type == "int") {
                return Value(wrapToInt32(value.asNumber()));
            }
            if (type == "uint") {
                return Value(wrapToUint32(value.asNumber()));
            }
            return value;
        }
    } else if (type == "Boolean") {
        ok = value.isBool();
    } else {
        // Reference types (String, Array, other Vectors, class names) may hold null.
        ok = value.isNull() || value.typeName() == type;
    }
    if (!ok) {
        throw TypeError("Cannot put a value of type " + value.typeName() + " into a " + vectorTypeName(type) +
                        ".");
    }
    return value;
}

// Only typed lists can refuse a length change; the fixed flag has no effect on an Array. Methods
// call this before touching the items, so a refused call leaves the list as it was.
void requireResizable(const ListData& l) {
    if (l.typed && l.fixed) {
        throw RangeError("Cannot change the length of a fixed " + vectorTypeName(l.elementType) + ".");
    }
}

[[noreturn]] void throwIndex(std::size_t index, std::size_t size) {
    throw RangeError("The index " + std::to_string(index) + " is out of range " + std::to_string(size) + ".");
}

// Shared builder for Arrays and Vectors. Elements are coerced before the list is wrapped in a
// Value, so a bad element throws without a half-built list getting out.
Value makeList(std::vector<Value> items, bool typed, std::string elementType, bool fixed) {
    auto data = std::make_shared<ListData>();
    data->typed = typed;
    data->elementType = std::move(elementType);
    data->fixed = fixed;
    if (typed) {
        for (auto& item : items) {
            // Reads the type from data because the elementType parameter has already been moved
            // from.
            item = coerceElement(data->elementType, std::move(item));
        }
    }
    data->items = std::move(items);
    return ValueAccess::make(ListPtr(std::move(data)));
}

// Compares the control blocks behind the weak pointers: if neither orders before the other, they
// share an owner. This still tells two handles apart after their objects have died, when lock()
// would give null for both.
bool sameHandle(const detail::HandleData& a, const detail::HandleData& b) noexcept {
    return *a.type == *b.type && !a.target.owner_before(b.target) && !b.target.owner_before(a.target);
}

// Both values must be of the same kind, which the callers check first; that is why Undefined and
// Null can return true at once. The flag separates the two equalities: NaN matches NaN for
// operator== but not for strictEquals().
bool scalarEquals(const Value& a, const Value& b, bool nanEqualsNan) noexcept {
    switch (a.kind()) {
    case ValueKind::Undefined:
    case ValueKind::Null:
        return true;
    case ValueKind::Boolean:
        return a.asBool() == b.asBool();
    case ValueKind::Number: {
        double x = a.asNumber();
        double y = b.asNumber();
        return x == y || (nanEqualsNan && std::isnan(x) && std::isnan(y));
    }
    case ValueKind::String:
        // Reads the stored strings by reference, since asString() would copy both and could throw
        // from this noexcept function.
        return std::get<std::string>(ValueAccess::storage(a)) ==
               std::get<std::string>(ValueAccess::storage(b));
    case ValueKind::Handle:
        return sameHandle(*ValueAccess::handle(a), *ValueAccess::handle(b));
    default:
        return false;
    }
}

using SeenPairs = std::set<std::pair<const void*, const void*>>;

// Walks both values in step and stops at the first difference. Pairs stay in seen after their
// comparison ends, which is sound because a false result ends the whole walk: a pair met again is
// either equal or still in progress.
bool deepEquals(const Value& a, const Value& b, SeenPairs& seen) {
    if (a.kind() != b.kind()) {
        return false;
    }
    if (const ListData* la = ValueAccess::list(a)) {
        const ListData* lb = ValueAccess::list(b);
        if (la == lb || !seen.emplace(la, lb).second) {
            return true; // same list, or a pair already being compared further up a cycle
        }
        if (la->typed != lb->typed || la->elementType != lb->elementType || la->fixed != lb->fixed ||
            la->items.size() != lb->items.size()) {
            return false;
        }
        for (std::size_t i = 0; i < la->items.size(); ++i) {
            if (!deepEquals(la->items[i], lb->items[i], seen)) {
                return false;
            }
        }
        return true;
    }
    if (const ObjectData* oa = ValueAccess::object(a)) {
        const ObjectData* ob = ValueAccess::object(b);
        if (oa == ob || !seen.emplace(oa, ob).second) {
            return true;
        }
        if (oa->entries.size() != ob->entries.size()) {
            return false;
        }
        for (std::size_t i = 0; i < oa->entries.size(); ++i) {
            // Key order is part of an Object's contents: it decides enumeration order.
            if (oa->entries[i].first != ob->entries[i].first ||
                !deepEquals(oa->entries[i].second, ob->entries[i].second, seen)) {
                return false;
            }
        }
        return true;
    }
    return scalarEquals(a, b, true);
}

// Copies containers recursively, with copies mapping each source container to its clone. A list
// reached by two paths is therefore cloned once and stays shared in the result. Scalars and
// handles fall through to a plain copy.
Value cloneInto(const Value& v, std::unordered_map<const void*, Value>& copies) {
    if (const ListData* l = ValueAccess::list(v)) {
        if (auto it = copies.find(l); it != copies.end()) {
            return it->second;
        }
        auto data = std::make_shared<ListData>();
        data->typed = l->typed;
        data->elementType = l->elementType;
        data->fixed = l->fixed;
        Value copy = ValueAccess::make(ListPtr(data));
        // Registered before the children are visited, so a list that contains itself finds this
        // copy instead of recursing without end. The items are filled in afterwards through data,
        // which shares the same storage.
        copies.emplace(l, copy);
        data->items.reserve(l->items.size());
        for (const auto& item : l->items) {
            data->items.push_back(cloneInto(item, copies));
        }
        return copy;
    }
    if (const ObjectData* o = ValueAccess::object(v)) {
        if (auto it = copies.find(o); it != copies.end()) {
            return it->second;
        }
        auto data = std::make_shared<ObjectData>();
        Value copy = ValueAccess::make(ObjectPtr(data));
        copies.emplace(o, copy);
        data->entries.reserve(o->entries.size());
        for (const auto& [key, item] : o->entries) {
            data->entries.emplace_back(key, cloneInto(item, copies));
        }
        // The entries were copied in the same order, so the slot numbers in the source index hold
        // for the clone too.
        data->index = o->index;
        return copy;
    }
    return v;
}

} // namespace

Value Value::array(std::initializer_list<Value> items) {
    return makeList(std::vector<Value>(items), false, {}, false);
}

Value Value::array(std::vector<Value> items) {
    return makeList(std::move(items), false, {}, false);
}

Value Value::object(ObjectInit entries) {
    Value v(Storage(std::make_shared<ObjectData>()));
    // Going through set() fills the index and settles duplicate keys: a=1, b=2, a=3 gives a=3
    // followed by b=2, the later value in the earlier place.
    for (const auto& [key, item] : entries) {
        v.set(key, item);
    }
    return v;
}

Value Value::vector(const std::string& elementType, std::initializer_list<Value> items, bool fixed) {
    return makeList(std::vector<Value>(items), true, elementType, fixed);
}

Value Value::vector(const std::string& elementType, std::vector<Value> items, bool fixed) {
    return makeList(std::move(items), true, elementType, fixed);
}

ValueKind Value::kind() const noexcept {
    // The case numbers are positions in the Storage variant, so reordering its alternatives means
    // changing this switch. Array and Vector share position 5 and are told apart by the typed
    // flag.
    switch (_v.index()) {
    case 0:
        return ValueKind::Undefined;
    case 1:
        return ValueKind::Null;
    case 2:
        return ValueKind::Boolean;
    case 3:
        return ValueKind::Number;
    case 4:
        return ValueKind::String;
    case 5:
        return std::get<5>(_v)->typed ? ValueKind::Vector : ValueKind::Array;
    case 6:
        return ValueKind::Object;
    default:
        return ValueKind::Handle;
    }
}

std::string Value::typeName() const {
    switch (kind()) {
    case ValueKind::Undefined:
        return "undefined";
    case ValueKind::Null:
        return "null";
    case ValueKind::Boolean:
        return "Boolean";
    case ValueKind::Number:
        return "Number";
    case ValueKind::String:
        return "String";
    case ValueKind::Array:
        return "Array";
    case ValueKind::Vector:
        return vectorTypeName(std::get<ListPtr>(_v)->elementType);
    case ValueKind::Object:
        return "Object";
    case ValueKind::Handle: {
        const auto& name = std::get<HandlePtr>(_v)->typeName;
        // A handle made without a class name reports itself as "Object", although its kind is
        // still Handle.
        return name.empty() ? "Object" : name;
    }
    }
    return "undefined";
}

bool Value::truthy() const noexcept {
    switch (kind()) {
    case ValueKind::Undefined:
    case ValueKind::Null:
        return false;
    case ValueKind::Boolean:
        return std::get<bool>(_v);
    case ValueKind::Number: {
        double d = std::get<double>(_v);
        return d != 0.0 && !std::isnan(d);
    }
    case ValueKind::String:
        return !std::get<std::string>(_v).empty();
    case ValueKind::Handle:
        return !expired();
    default:
        return true;
    }
}

bool Value::asBool(bool fallback) const noexcept {
    const bool* b = std::get_if<bool>(&_v);
    return b ? *b : fallback;
}

double Value::asNumber(double fallback) const noexcept {
    const double* d = std::get_if<double>(&_v);
    return d ? *d : fallback;
}

int Value::asInt(int fallback) const noexcept {
    const double* d = std::get_if<double>(&_v);
    return d ? wrapToInt32(*d) : fallback;
}

std::string Value::asString(const std::string& fallback) const {
    const std::string* s = std::get_if<std::string>(&_v);
    return s ? *s : fallback;
}

namespace {
[[noreturn]] void throwKind(const char* wanted, const Value& v) {
    throw TypeError(std::string("Expected a ") + wanted + ", got a value of type " + v.typeName() + ".");
}
} // namespace

bool Value::requireBool() const {
    if (!isBool()) {
        throwKind("Boolean", *this);
    }
    return std::get<bool>(_v);
}

double Value::requireNumber() const {
    if (!isNumber()) {
        throwKind("Number", *this);
    }
    return std::get<double>(_v);
}

int Value::requireInt() const {
    return wrapToInt32(requireNumber());
}

const std::string& Value::requireString() const {
    if (!isString()) {
        throwKind("String", *this);
    }
    return std::get<std::string>(_v);
}

// Common gate for list operations: the result is never null, and the operation name goes into the
// error text. It hands out a mutable reference from a const method because constness covers the
// handle, not the shared list.
detail::ListData& Value::list(const char* operation) const {
    ListData* l = ValueAccess::list(*this);
    if (l == nullptr) {
        throw TypeError(std::string(operation) + " needs an Array or a Vector, not a value of type " +
                        typeName() + ".");
    }
    return *l;
}

detail::ObjectData& Value::objectData(const char* operation) const {
    ObjectData* o = ValueAccess::object(*this);
    if (o == nullptr) {
        throw TypeError(std::string(operation) + " needs an Object, not a value of type " + typeName() + ".");
    }
    return *o;
}

// Returns the container's address, or null for scalars and handles. strictEquals() relies on that
// null to switch to comparison by value.
const void* Value::identity() const noexcept {
    if (const ListData* l = ValueAccess::list(*this)) {
        return l;
    }
    if (const ObjectData* o = ValueAccess::object(*this)) {
        return o;
    }
    return nullptr;
}

Value Value::get(const std::string& key) const {
    const ObjectData* o = ValueAccess::object(*this);
    const Value* found = o ? o->find(key) : nullptr;
    return found ? *found : Value();
}

bool Value::has(const std::string& key) const {
    const ObjectData* o = ValueAccess::object(*this);
    return o != nullptr && o->find(key) != nullptr;
}

// Replaces the value in its existing slot when the key is known, so the order does not change;
// otherwise appends a new entry.
void Value::set(const std::string& key, Value value) const {
    ObjectData& o = objectData("set");
    if (auto it = o.index.find(key); it != o.index.end()) {
        o.entries[it->second].second = std::move(value);
        return;
    }
    // The size before the append is the slot the new entry will take, so this line has to come
    // before emplace_back.
    o.index.emplace(key, o.entries.size());
    o.entries.emplace_back(key, std::move(value));
}

bool Value::remove(const std::string& key) const {
    ObjectData& o = objectData("remove");
    auto it = o.index.find(key);
    if (it == o.index.end()) {
        return false;
    }
    std::size_t slot = it->second;
    o.index.erase(it);
    // Hold the value until the bookkeeping is done: dropping it may run a destructor that reads us.
    Value removed = std::move(o.entries[slot].second);
    o.entries.erase(o.entries.begin() + static_cast<std::ptrdiff_t>(slot));
    // Erasing moves later entries down one slot, so their index numbers are rewritten. Removing a
    // from a, b, c turns b from 1 to 0 and c from 2 to 1. The cost grows with the number of
    // entries after the removed one.
    for (std::size_t i = slot; i < o.entries.size(); ++i) {
        o.index[o.entries[i].first] = i;
    }
    return true;
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (const ObjectData* o = ValueAccess::object(*this)) {
        out.reserve(o->entries.size());
        for (const auto& entry : o->entries) {
            out.push_back(entry.first);
        }
    }
    return out;
}

// Copies the pairs, so the caller can change the object while looping over the result. Containers
// among the values are still shared with the original.
std::vector<std::pair<std::string, Value>> Value::entries() const {
    const ObjectData* o = ValueAccess::object(*this);
    return o ? o->entries : std::vector<std::pair<std::string, Value>>{};
}

std::size_t Value::size() const noexcept {
    if (const ListData* l = ValueAccess::list(*this)) {
        return l->items.size();
    }
    if (const ObjectData* o = ValueAccess::object(*this)) {
        return o->entries.size();
    }
    return 0;
}

Value Value::at(std::size_t index) const {
    const ListData* l = ValueAccess::list(*this);
    if (l == nullptr) {
        return Value();
    }
    // Past the end, a Vector throws while an Array reads as undefined, the same split that
    // removeAt() makes.
    if (index >= l->items.size()) {
        if (l->typed) {
            throwIndex(index, l->items.size());
        }
        return Value();
    }
    return l->items[index];
}

void Value::set(std::size_t index, Value value) const {
    ListData& l = list("set");
    if (l.typed) {
        // Coercion runs before the range check, so a value of the wrong type raises TypeError even
        // when the index is also out of range.
        value = coerceElement(l.elementType, std::move(value));
        if (index > l.items.size() || (index == l.items.size() && l.fixed)) {
            throwIndex(index, l.items.size());
        }
    }
    // For an Array of length 2, setting index 4 grows it to 5 and leaves 2 and 3 undefined. A
    // Vector gets here only when index equals its size, so it grows by one and the new slot is
    // filled at once.
    if (index >= l.items.size()) {
        l.items.resize(index + 1);
    }
    l.items[index] = std::move(value);
}

void Value::push(Value value) const {
    ListData& l = list("push");
    // Checked before coercion, so pushing to a fixed Vector raises RangeError whatever the value's
    // type.
    requireResizable(l);
    if (l.typed) {
        value = coerceElement(l.elementType, std::move(value));
    }
    l.items.push_back(std::move(value));
}

// A fixed Vector throws even when it is empty, because the length check comes first. An empty
// resizable one yields its element default, so a Vector of int gives 0 where an Array gives
// undefined.
Value Value::pop() const {
    ListData& l = list("pop");
    requireResizable(l);
    if (l.items.empty()) {
        return l.typed ? elementDefault(l.elementType) : Value();
    }
    Value last = std::move(l.items.back());
    l.items.pop_back();
    return last;
}

void Value::insertAt(std::size_t index, Value value) const {
    ListData& l = list("insertAt");
    requireResizable(l);
    if (l.typed) {
        value = coerceElement(l.elementType, std::move(value));
        if (index > l.items.size()) {
            throwIndex(index, l.items.size());
        }
    }
    // Pads an Array up to the insertion point, since insert() needs a position within the vector.
    // Inserting at 4 into a length of 2 pads to 4 and ends with length 5.
    if (index > l.items.size()) {
        l.items.resize(index);
    }
    l.items.insert(l.items.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

Value Value::removeAt(std::size_t index) const {
    ListData& l = list("removeAt");
    requireResizable(l);
    if (index >= l.items.size()) {
        if (l.typed) {
            throwIndex(index, l.items.size());
        }
        return Value();
    }
    Value removed = std::move(l.items[index]);
    l.items.erase(l.items.begin() + static_cast<std::ptrdiff_t>(index));
    return removed;
}

void Value::resize(std::size_t size) const {
    ListData& l = list("resize");
    // Asking for the current length is accepted even on a fixed Vector, since nothing would
    // change.
    if (size == l.items.size()) {
        return;
    }
    requireResizable(l);
    // Growing a Vector of int from 1, 2 to length 4 gives 1, 2, 0, 0; shrinking drops elements
    // from the end and ignores the filler.
    l.items.resize(size, l.typed ? elementDefault(l.elementType) : Value());
}

long Value::indexOf(const Value& value) const {
    const ListData* l = ValueAccess::list(*this);
    if (l == nullptr) {
        return -1;
    }
    // Uses strict equality, so NaN is not found, and a container matches only itself, not another
    // with equal contents.
    for (std::size_t i = 0; i < l->items.size(); ++i) {
        if (l->items[i].strictEquals(value)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

std::vector<Value> Value::items() const {
    const ListData* l = ValueAccess::list(*this);
    return l ? l->items : std::vector<Value>{};
}

void Value::clear() const {
    if (ObjectData* o = ValueAccess::object(*this)) {
        // The old entries live until the return, after both members are empty. Destroying values
        // can run code that reads this object, and it then sees a consistent empty one. The
        // explicit clear() is needed because a moved-from vector has no guaranteed contents.
        auto old = std::move(o->entries);
        o->entries.clear();
        o->index.clear();
        return;
    }
    ListData& l = list("clear");
    // An already empty fixed Vector can be cleared without an error, as its length stays 0.
    if (!l.items.empty()) {
        requireResizable(l);
    }
    auto old = std::move(l.items);
    l.items.clear();
}

// The reference points into the shared list, so it stays valid only while some Value still holds
// that list.
const std::string& Value::elementType() const {
    ListData& l = list("elementType");
    if (!l.typed) {
        throw TypeError("elementType needs a Vector, not an Array.");
    }
    return l.elementType;
}

bool Value::fixed() const {
    const ListData* l = ValueAccess::list(*this);
    return l != nullptr && l->typed && l->fixed;
}

// The flag lives in the shared list, so the change applies to all copies of this Value, not just
// this one.
void Value::setFixed(bool isFixed) const {
    ListData& l = list("setFixed");
    if (!l.typed) {
        throw TypeError("setFixed needs a Vector, not an Array.");
    }
    l.fixed = isFixed;
}

bool Value::expired() const noexcept {
    const detail::HandleData* h = ValueAccess::handle(*this);
    return h == nullptr || h->target.expired();
}

Value Value::clone() const {
    // The map lasts for one call, so sharing is kept within a single clone but two calls give
    // unrelated copies.
    std::unordered_map<const void*, Value> copies;
    return cloneInto(*this, copies);
}

bool Value::strictEquals(const Value& other) const noexcept {
    if (kind() != other.kind()) {
        return false;
    }
    // The kinds already match, so if one side has an identity the other does too. Two separate
    // empty Arrays are therefore unequal here, though operator== finds them equal.
    if (const void* id = identity()) {
        return id == other.identity();
    }
    return scalarEquals(*this, other, false);
}

bool operator==(const Value& a, const Value& b) {
    SeenPairs seen;
    return deepEquals(a, b, seen);
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    try {
        return out << value.typeName() << ' ' << value.dump();
    } catch (const Error&) {
        return out << value.typeName() << " (cyclic)";
    }
}

} // namespace platform
