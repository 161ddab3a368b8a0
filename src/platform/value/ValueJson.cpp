/*
 * Converts a Value tree to JSON and back. Encoder and Decoder each recurse over the tree, counting
 * depth from 0 and throwing past Value::kMaxDepth. Both sides share the tag keys and their exact
 * shape, so a change to what Encoder writes needs the same change in Decoder::decodeObject.
 * Decoder has two modes: without a list a malformed tag throws a TypeError, with one it throws the
 * internal Malformed, which decodeChild catches, records and turns into a dropped value.
 */
#include "platform/error/Error.hpp"
#include "platform/value/Value.hpp"
#include "platform/value/ValueData.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <unordered_set>

namespace platform {

using Json = nlohmann::ordered_json;

// Tagged objects carry what plain JSON can't: typed Vectors, undefined, NaN and infinities. A plain
// Object that has one of these keys is wrapped in kObjectTag so that it never reads as a tag.
namespace {

constexpr const char* kVectorTag = "__vector";
constexpr const char* kNumberTag = "__number";
constexpr const char* kUndefinedTag = "__undefined";
constexpr const char* kObjectTag = "__object";

bool isTagKey(const std::string& key) {
    return key == kVectorTag || key == kNumberTag || key == kUndefinedTag || key == kObjectTag;
}

Json tagged(const char* tag, Json value) {
    Json j = Json::object();
    j[tag] = std::move(value);
    return j;
}

Json encodeNumber(double d) {
    if (std::isnan(d)) {
        return tagged(kNumberTag, "NaN");
    }
    if (std::isinf(d)) {
        return tagged(kNumberTag, d > 0 ? "Infinity" : "-Infinity");
    }
    // Whole numbers are written without a fraction ("3", not "3.0"); -0 stays a float to keep its sign.
    if (d == std::trunc(d) && !(d == 0.0 && std::signbit(d)) && d >= -9223372036854775808.0 &&
        d < 9223372036854775808.0) {
        return Json(static_cast<std::int64_t>(d));
    }
    return Json(d);
}

class Encoder {
public:
    Json encode(const Value& v, int depth) {
        if (depth > Value::kMaxDepth) {
            throw TypeError("Cannot write a value nested deeper than " + std::to_string(Value::kMaxDepth) +
                            " levels as JSON.");
        }
        switch (v.kind()) {
        case ValueKind::Undefined:
            return tagged(kUndefinedTag, true);
        case ValueKind::Null:
        // A Handle is written as null, so it reads back as Null and not as a Handle.
        case ValueKind::Handle:
            return Json(nullptr);
        case ValueKind::Boolean:
            return Json(v.asBool());
        case ValueKind::Number:
            return encodeNumber(v.asNumber());
        case ValueKind::String:
            return Json(v.requireString());
        case ValueKind::Array:
        case ValueKind::Vector:
            return encodeList(*ValueAccess::list(v), depth);
        case ValueKind::Object:
            return encodeObject(*ValueAccess::object(v), depth);
        }
        return Json(nullptr);
    }

private:
    // Containers on the path from the root: meeting one again means a cycle.
    std::unordered_set<const void*> _open;

    // Called before the children are encoded, with the matching erase after them. The same
    // container twice side by side, as in [a, a], is therefore written twice, while one inside
    // itself throws. An exception skips the erase, which is harmless as toJson makes a new Encoder
    // for each call.
    void enter(const void* container) {
        if (!_open.insert(container).second) {
            throw TypeError("Cannot write a cyclic structure as JSON.");
        }
    }

    Json encodeList(const detail::ListData& l, int depth) {
        enter(&l);
        Json items = Json::array();
        for (const auto& item : l.items) {
            items.push_back(encode(item, depth + 1));
        }
        _open.erase(&l);
        if (!l.typed) {
            return items;
        }
        Json j = Json::object();
        j[kVectorTag] = l.elementType;
        j["fixed"] = l.fixed;
        j["items"] = std::move(items);
        return j;
    }

    Json encodeObject(const detail::ObjectData& o, int depth) {
        enter(&o);
        Json members = Json::object();
        bool needsWrap = false;
        for (const auto& [key, item] : o.entries) {
            // One tag key wraps the whole Object: {"__number": 1} becomes {"__object":
            // {"__number": 1}}. Unwrapped, it would be refused on reading as a broken number tag.
            needsWrap = needsWrap || isTagKey(key);
            members[key] = encode(item, depth + 1);
        }
        _open.erase(&o);
        return needsWrap ? tagged(kObjectTag, std::move(members)) : members;
    }
};

[[noreturn]] void malformed(const std::string& what) {
    throw TypeError("Malformed tagged value in JSON: " + what + ".");
}

// A tagged object that is malformed, found while damage is collected.
struct Malformed {
    std::string what;
};

class Decoder {
public:
    // With a collector, a malformed tagged object is left out and named there; without, it throws.
    explicit Decoder(std::vector<std::string>* damaged) : _damaged(damaged) {}

    Value decode(const Json& j, int depth) {
        bool dropped = false;
        return decodeChild(j, depth, dropped);
    }

private:
    std::vector<std::string>* _damaged;
    // Keys and indices down to the value being decoded; the parts a, [2] and b print as "a[2].b".
    // The "__object" and "items" keys are not pushed, so a path follows the Value and not the JSON
    // around it.
    std::vector<std::string> _path;

    [[noreturn]] void bad(const std::string& what) const {
        if (_damaged != nullptr) {
            throw Malformed{what};
        }
        malformed(what);
    }

    std::string where() const {
        std::string s;
        for (const auto& part : _path) {
            s += (s.empty() || part.front() == '[' ? "" : ".") + part;
        }
        return s.empty() ? std::string("the top") : s;
    }

    // Decodes one member or item; a malformed tagged object there is named and dropped.
    Value decodeChild(const Json& j, int depth, bool& dropped) {
        if (_damaged == nullptr || !j.is_object()) {
            return decodeValue(j, depth);
        }
        try {
            return decodeValue(j, depth);
        } catch (const Malformed& m) {
            _damaged->push_back(where() + ": " + m.what);
            // The result alone can't tell: a valid {"__undefined": true} also decodes to Value()
            // and has to be kept.
            dropped = true;
            return Value();
        }
    }

    Value decodeMembers(const Json& j, int depth) {
        Value out = Value::object();
        for (const auto& [key, item] : j.items()) {
            _path.push_back(key);
            bool dropped = false;
            Value v = decodeChild(item, depth + 1, dropped);
            _path.pop_back();
            if (!dropped) {
                out.set(key, v);
            }
        }
        return out;
    }

    std::vector<Value> decodeItems(const Json& j, int depth) {
        std::vector<Value> items;
        items.reserve(j.size());
        std::size_t index = 0;
        for (const auto& item : j) {
            _path.push_back("[" + std::to_string(index++) + "]");
            bool dropped = false;
            Value v = decodeChild(item, depth + 1, dropped);
            _path.pop_back();
            // A dropped item leaves null behind so that later items keep their index: of three
            // items with a malformed second one, the third stays at index 2. decodeMembers can
            // simply leave a member out.
            items.push_back(dropped ? Value(nullptr) : v);
        }
        return items;
    }

    Value decodeObject(const Json& j, int depth) {
        if (j.contains(kObjectTag)) {
            const Json& inner = j[kObjectTag];
            if (j.size() != 1 || !inner.is_object()) {
                bad("\"__object\" must be the only key and hold an object");
            }
            // Goes straight to decodeMembers, so the inner object's own keys are not taken for
            // tags, while its children are still checked. The wrapper adds no depth, as in
            // encodeObject.
            return decodeMembers(inner, depth);
        }
        if (j.contains(kVectorTag)) {
            const Json& type = j[kVectorTag];
            if (!type.is_string() || type.get_ref<const std::string&>().empty()) {
                bad("\"__vector\" must name the element type");
            }
            if (!j.contains("items") || !j["items"].is_array()) {
                bad("a vector needs an \"items\" array");
            }
            bool fixed = false;
            // Counts the keys accounted for: "__vector" and "items", then "fixed" if present. An
            // object with "__vector", "items" and "x" has 3 keys against 2 known and is refused.
            std::size_t known = 2;
            if (j.contains("fixed")) {
                if (!j["fixed"].is_boolean()) {
                    bad("a vector's \"fixed\" must be true or false");
                }
                fixed = j["fixed"].get<bool>();
                ++known;
            }
            if (j.size() != known) {
                bad("a vector has only \"__vector\", \"fixed\" and \"items\"");
            }
            // Stays outside the try below: a TypeError from here, such as for nesting that is too
            // deep, has to end the whole decode and not count as one damaged vector.
            std::vector<Value> items = decodeItems(j["items"], depth);
            try {
                return Value::vector(type.get<std::string>(), std::move(items), fixed);
            } catch (const TypeError& e) {
                // An item that its element type can't hold.
                if (_damaged == nullptr) {
                    throw;
                }
                // Becomes Malformed here, so decodeChild drops the whole vector and records the
                // reason. Lines already recorded for its items stay in the list.
                bad(e.message());
            }
        }
        if (j.contains(kNumberTag)) {
            const Json& text = j[kNumberTag];
            if (j.size() == 1 && text.is_string()) {
                const auto& s = text.get_ref<const std::string&>();
                if (s == "NaN") {
                    return Value(std::nan(""));
                }
                if (s == "Infinity") {
                    return Value(HUGE_VAL);
                }
                if (s == "-Infinity") {
                    return Value(-HUGE_VAL);
                }
            }
            bad("\"__number\" must be \"NaN\", \"Infinity\" or \"-Infinity\"");
        }
        if (j.contains(kUndefinedTag)) {
            if (j.size() != 1 || j[kUndefinedTag] != Json(true)) {
                bad("\"__undefined\" must be the only key and be true");
            }
            return Value();
        }
        return decodeMembers(j, depth);
    }

    Value decodeValue(const Json& j, int depth) {
        if (depth > Value::kMaxDepth) {
            throw TypeError("JSON nested deeper than " + std::to_string(Value::kMaxDepth) + " levels.");
        }
        switch (j.type()) {
        case Json::value_t::null:
            return Value(nullptr);
        case Json::value_t::boolean:
            return Value(j.get<bool>());
        case Json::value_t::number_integer:
            return Value(j.get<std::int64_t>());
        // The parser gives non-negative whole numbers as unsigned, while encodeNumber makes signed
        // ones, so 3 arrives here from text but in the case above straight from toJson.
        case Json::value_t::number_unsigned:
            return Value(j.get<std::uint64_t>());
        case Json::value_t::number_float:
            return Value(j.get<double>());
        case Json::value_t::string:
            return Value(j.get<std::string>());
        case Json::value_t::array:
            return Value::array(decodeItems(j, depth));
        case Json::value_t::object:
            return decodeObject(j, depth);
        default:
            throw TypeError("JSON holds a value of a kind that has no Value.");
        }
    }
};

Json parseText(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        throw ArgumentError(std::string("Invalid JSON: ") + e.what());
    }
}

} // namespace

Json Value::toJson() const {
    Encoder encoder;
    return encoder.encode(*this, 0);
}

Value Value::fromJson(const Json& json) {
    return Decoder(nullptr).decode(json, 0);
}

std::string Value::dump(int indent) const {
    // Non-ASCII text is written as it is, without escapes. Bytes that are not valid UTF-8 become
    // U+FFFD, where the library's default handler would throw.
    return toJson().dump(indent, ' ', false, Json::error_handler_t::replace);
}

Value Value::parse(std::string_view text) {
    return fromJson(parseText(text));
}

Value Value::parse(std::string_view text, std::vector<std::string>& damaged) {
    // Lines are added to the caller's list, which is not cleared first. Invalid syntax and too
    // deep nesting still throw.
    const Json j = parseText(text);
    Decoder decoder(&damaged);
    Value v = decoder.decode(j, 0);
    return v;
}

} // namespace platform
