#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class ValueKind { Undefined, Null, Boolean, Number, String, Array, Vector, Object, Handle };

namespace detail {
struct ListData;
struct ObjectData;
// Every arithmetic type but bool and the character types becomes a Number.
template <class T>
concept NumberLike = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                     !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                     !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

struct HandleData {
    std::weak_ptr<void> target;
    const std::type_info* type = nullptr;
    std::string typeName;
};
} // namespace detail

class Value;
using ObjectInit = std::initializer_list<std::pair<std::string, Value>>;

// The game's dynamic value: event data, params objects and stored values.
//
// Scalars (undefined, null, Boolean, Number, String) are copied. Arrays, typed Vectors and Objects are
// held by shared reference: copying a Value copies the handle, so a change made through one copy is
// seen through every other (a params object handed down the event chain is filled in place). Use
// clone() for an independent deep copy. A Handle is a weak reference to an object of the program (a
// display object, say) that never keeps it alive.
//
// A const Value is a const handle, as with std::shared_ptr: the container it names can still be changed.
//
// Reads are lenient: get() of a missing key or on a non-Object gives undefined, at() past the end of an
// Array gives undefined. Writes to the wrong kind throw TypeError; a length change of a fixed Vector
// and a Vector index out of range throw RangeError.
class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept : _v(Null{}) {}
    Value(bool b) noexcept : _v(b) {}
    template <detail::NumberLike T> Value(T n) noexcept : _v(static_cast<double>(n)) {}
    // A null pointer gives null.
    Value(const char* s) : _v(s ? Storage(std::string(s)) : Storage(Null{})) {}
    Value(std::string s) noexcept : _v(std::move(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}

    static Value undefined() noexcept { return Value(); }
    static Value null() noexcept { return Value(nullptr); }
    static Value array(std::initializer_list<Value> items = {});
    static Value array(std::vector<Value> items);
    static Value object(ObjectInit entries = {});
    // A typed list: every element is checked (and, for "int" / "uint", converted) against elementType.
    // Known element types: "int", "uint", "Number", "Boolean", "String", "Object" and "*" (anything);
    // any other name accepts values whose typeName() is that name, or null.
    static Value vector(const std::string& elementType, std::initializer_list<Value> items = {},
                        bool fixed = false);
    static Value vector(const std::string& elementType, std::vector<Value> items, bool fixed = false);
    // A weak handle to target; typeName is what typeName() reports for it (its class name).
    template <class T> static Value handle(const std::shared_ptr<T>& target, std::string typeName);

    // Kind queries.
    ValueKind kind() const noexcept;
    bool isUndefined() const noexcept { return kind() == ValueKind::Undefined; }
    bool isNull() const noexcept { return kind() == ValueKind::Null; }
    // Undefined or null.
    bool isNone() const noexcept { return isUndefined() || isNull(); }
    bool isBool() const noexcept { return kind() == ValueKind::Boolean; }
    bool isNumber() const noexcept { return kind() == ValueKind::Number; }
    bool isString() const noexcept { return kind() == ValueKind::String; }
    bool isArray() const noexcept { return kind() == ValueKind::Array; }
    bool isVector() const noexcept { return kind() == ValueKind::Vector; }
    bool isObject() const noexcept { return kind() == ValueKind::Object; }
    bool isHandle() const noexcept { return kind() == ValueKind::Handle; }
    // Array or Vector.
    bool isList() const noexcept { return isArray() || isVector(); }

    // "undefined", "null", "Boolean", "Number", "String", "Array", "Object", "Vector.<int>", ... and a
    // Handle's class name.
    std::string typeName() const;
    // Boolean conversion of the game's scripts: false for undefined, null, false, 0, NaN, "" and an
    // expired handle; true otherwise.
    bool truthy() const noexcept;

    // The value if the kind matches, else the fallback.
    bool asBool(bool fallback = false) const noexcept;
    double asNumber(double fallback = 0.0) const noexcept;
    // A Number converted to a 32-bit int the way the game's scripts do (truncated, wrapped modulo 2^32,
    // NaN and infinities give 0).
    int asInt(int fallback = 0) const noexcept;
    std::string asString(const std::string& fallback = {}) const;
    // The same, throwing TypeError when the kind does not match.
    bool requireBool() const;
    double requireNumber() const;
    int requireInt() const;
    const std::string& requireString() const;

    // Objects. keys() and entries() are snapshots in insertion order; re-setting a key keeps its place.
    Value get(const std::string& key) const;
    bool has(const std::string& key) const;
    void set(const std::string& key, Value value) const;
    bool remove(const std::string& key) const;
    std::vector<std::string> keys() const;
    std::vector<std::pair<std::string, Value>> entries() const;

    // Arrays and Vectors.
    std::size_t size() const noexcept; // also the key count of an Object; 0 for the other kinds
    Value at(std::size_t index) const;
    // Array: an index past the end pads with undefined. Vector: index == size() appends (not fixed).
    void set(std::size_t index, Value value) const;
    void push(Value value) const;
    Value pop() const;
    void insertAt(std::size_t index, Value value) const;
    Value removeAt(std::size_t index) const;
    // New Vector elements get the element type's default (0, false or null); new Array ones undefined.
    void resize(std::size_t size) const;
    // Index of the first element strictly equal to value, or -1.
    long indexOf(const Value& value) const;
    std::vector<Value> items() const;
    // Empties an Array, Vector (RangeError when fixed) or Object in place.
    void clear() const;

    // Typed Vectors.
    const std::string& elementType() const;
    bool fixed() const;
    void setFixed(bool fixed) const;

    // Handles.
    // True unless this is a handle whose object is still alive.
    bool expired() const noexcept;
    // The object if this is a live handle made from a std::shared_ptr<T> of exactly this T.
    template <class T> std::shared_ptr<T> lock() const;

    // Deep copy: containers are copied (with the same sharing and cycles among them), handles stay
    // weak handles to the same objects.
    Value clone() const;
    // Identity of the game's scripts (===): scalars by value (NaN unequal to itself), containers and
    // handles by identity.
    bool strictEquals(const Value& other) const noexcept;
    // Structural equality: the same kinds with equal contents, containers compared deeply (a Vector
    // also by element type and fixed flag), NaN equal to NaN, handles by identity.
    friend bool operator==(const Value& a, const Value& b);

    // JSON that round-trips every kind. Typed Vectors, undefined, NaN and infinities become tagged
    // objects; an Object with a key that is a tag name is wrapped so that it reads back as itself;
    // handles are not stored and read back as null. Throws TypeError for a cyclic structure.
    nlohmann::ordered_json toJson() const;
    // Throws TypeError for a malformed tagged object or nesting deeper than kMaxDepth.
    static Value fromJson(const nlohmann::ordered_json& json);
    // Compact JSON text (UTF-8; invalid UTF-8 bytes become U+FFFD).
    std::string dump(int indent = -1) const;
    // Throws ArgumentError for text that is not JSON, TypeError as fromJson.
    static Value parse(std::string_view text);
    // The same, except that a malformed tagged object inside the document costs only itself: it is
    // left out (a member is dropped, a list item reads as null) and `damaged` gets one line naming
    // where it was ("cupStats.cupWonForCountry: a vector's \"fixed\" must be true or false").
    static Value parse(std::string_view text, std::vector<std::string>& damaged);

    static constexpr int kMaxDepth = 512;

private:
    struct Null {};
    using Storage =
        std::variant<std::monostate, Null, bool, double, std::string, std::shared_ptr<detail::ListData>,
                     std::shared_ptr<detail::ObjectData>, std::shared_ptr<const detail::HandleData>>;

    explicit Value(Storage v) noexcept : _v(std::move(v)) {}
    detail::ListData& list(const char* operation) const;
    detail::ObjectData& objectData(const char* operation) const;
    const void* identity() const noexcept;

    friend struct ValueAccess;
    Storage _v;
};

// A params object: an Object Value, shared by reference as it travels.
using Params = Value;
inline Params makeParams(ObjectInit entries = {}) {
    return Value::object(entries);
}

std::ostream& operator<<(std::ostream& out, const Value& value);

template <class T> Value Value::handle(const std::shared_ptr<T>& target, std::string typeName) {
    auto data = std::make_shared<detail::HandleData>();
    data->target = std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_cv_t<T>>(target));
    data->type = &typeid(std::remove_cv_t<T>);
    data->typeName = std::move(typeName);
    return Value(Storage(std::shared_ptr<const detail::HandleData>(std::move(data))));
}

template <class T> std::shared_ptr<T> Value::lock() const {
    const auto* h = std::get_if<std::shared_ptr<const detail::HandleData>>(&_v);
    if (h == nullptr || *(*h)->type != typeid(std::remove_cv_t<T>)) {
        return nullptr;
    }
    return std::static_pointer_cast<T>((*h)->target.lock());
}

} // namespace platform
