/*
 * Walks script values to copy, count and print their members. The members function gives objects
 * and lists one common shape, name and value pairs, which merging and printing both loop over.
 * Text for single values comes from the recursive pair text and listText, with numbers laid out by
 * numberText. The deep listing is a second recursion, between listing and deepText, which adds
 * indentation as it descends.
 */
#include "baseutils/utils/ObjectUtils.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

namespace baseutils {

using platform::Value;

namespace {

// Returns a separate vector of pairs, so a caller can change the source while looping. List
// elements are named "0", "1" and so on; a value of another kind gives an empty vector.
std::vector<std::pair<std::string, Value>> members(const Value& v) {
    std::vector<std::pair<std::string, Value>> out;
    if (v.isObject()) {
        return v.entries();
    }
    if (v.isList()) {
        auto items = v.items();
        out.reserve(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            out.emplace_back(std::to_string(i), items[i]);
        }
    }
    return out;
}

// Lists that hold themselves would recurse for ever; a list met again inside itself is written empty.
std::string text(const Value& v, std::vector<const void*>& open);

// A null or undefined element adds no text but keeps its comma, so 1, null, 3 becomes "1,,3".
std::string listText(const Value& v, std::vector<const void*>& open) {
    auto items = v.items();
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        if (!items[i].isNone()) {
            out += text(items[i], open);
        }
    }
    return out;
}

// The open vector is the stack of lists now being written, from the outermost in. It is popped
// after each list, so a list that appears twice side by side is written in full both times; only
// one nested inside itself comes out empty.
std::string text(const Value& v, std::vector<const void*>& open) {
    switch (v.kind()) {
    case platform::ValueKind::Undefined:
        return "undefined";
    case platform::ValueKind::Null:
        return "null";
    case platform::ValueKind::Boolean:
        return v.asBool() ? "true" : "false";
    case platform::ValueKind::Number:
        return ObjectUtils::numberText(v.asNumber());
    case platform::ValueKind::String:
        return v.asString();
    case platform::ValueKind::Array:
    case platform::ValueKind::Vector: {
        // Identity of the list: two handles to one list compare equal under strictEquals, and the
        // address of a temporary would not do, so the open lists are compared that way.
        for (const void* p : open) {
            if (static_cast<const Value*>(p)->strictEquals(v)) {
                return "";
            }
        }
        // Storing a bare address is enough because v outlives the nested call, and the entry is
        // removed before returning.
        open.push_back(&v);
        std::string out = listText(v, open);
        open.pop_back();
        return out;
    }
    case platform::ValueKind::Object:
        return "[object Object]";
    case platform::ValueKind::Handle:
        return "[object " + v.typeName() + "]";
    }
    return "";
}

void listing(const Value& object, const std::string& indent, bool deepScan, std::string& out);

// Each array element adds the lines of its own members, not a line for itself. With an outer
// indent of "", listing passes one tab, the closing bracket gets two and the members of the
// elements get three.
std::string deepText(const Value& value, const std::string& indent) {
    if (!value.isArray()) {
        return ObjectUtils::valueText(value);
    }
    const std::string j = indent + "\t";
    std::string out = "[\n";
    for (const Value& element : value.items()) {
        listing(element, j + "\t", true, out);
    }
    out += j + "]";
    return out;
}

void listing(const Value& object, const std::string& indent, bool deepScan, std::string& out) {
    for (const auto& [name, value] : members(object)) {
        out += indent + name + "=";
        out += deepScan ? deepText(value, indent + "\t") : ObjectUtils::valueText(value);
        out += "\n";
    }
}

} // namespace

void ObjectUtils::mergeObjectProperties(const Value& destObj, const Value& srcObj) {
    if (destObj.isNone() || srcObj.isNone()) {
        return;
    }
    for (auto& [name, value] : members(srcObj)) {
        if (destObj.isObject()) {
            destObj.set(name, value);
        } else if (destObj.isList()) {
            // Turns an index name made by members back into a position, "2" into 2.
            destObj.set(static_cast<std::size_t>(std::strtoul(name.c_str(), nullptr, 10)), value);
        }
    }
}

int ObjectUtils::objectPropertyCount(const Value& object) {
    if (object.isObject() || object.isList()) {
        return static_cast<int>(object.size());
    }
    return 0;
}

std::string ObjectUtils::printObjectPropsInLine(const Value& object) {
    std::string out = "{";
    bool first = true;
    for (const auto& [name, value] : members(object)) {
        if (!first) {
            out += ", ";
        }
        first = false;
        out += name + "=" + valueText(value);
    }
    return out + "}";
}

std::string ObjectUtils::printObjectProperties(const Value& object, const std::string& offset,
                                               bool deepScan) {
    std::string out = "Properties:\n";
    listing(object, offset, deepScan, out);
    return out;
}

// Each call begins with an empty stack, so the check for nested lists covers one value's text at a
// time.
std::string ObjectUtils::valueText(const Value& value) {
    std::vector<const void*> open;
    return text(value, open);
}

std::string ObjectUtils::numberText(double n) {
    if (std::isnan(n)) {
        return "NaN";
    }
    if (std::isinf(n)) {
        return n > 0 ? "Infinity" : "-Infinity";
    }
    if (n == 0.0) {
        // Negative zero also compares equal to 0.0, so it is written without a sign.
        return "0";
    }
    // Shortest digits that read back as n, then laid out as the scripts' Number-to-text does.
    char buf[64];
    // to_chars writes no terminating zero, so the string is built up to res.ptr. The result has
    // one digit before the point, as in "1.5e+02" for 150.
    auto res = std::to_chars(buf, buf + sizeof buf, n, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::string sign;
    if (sci[0] == '-') {
        sign = "-";
        sci.erase(0, 1);
    }
    const auto e = sci.find('e');
    std::string digits = sci.substr(0, e);
    if (digits.size() > 1) {
        digits.erase(1, 1); // the decimal point
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    // With k digits, p tells where the point falls. 150 has digits "15" and p = 3, so one zero is
    // appended; 12.5 has "125" and p = 2, so the point goes inside; 0.05 has "5" and p = -1, so
    // one zero follows "0.". For 1e21 p is 22, which needs an exponent.
    const int p = exponent + 1; // position of the decimal point after the first digit
    std::string out;
    if (k <= p && p <= 21) {
        out = digits + std::string(static_cast<std::size_t>(p - k), '0');
    } else if (0 < p && p <= 21) {
        out =
            digits.substr(0, static_cast<std::size_t>(p)) + "." + digits.substr(static_cast<std::size_t>(p));
    } else if (-6 < p && p <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-p), '0') + digits;
    } else {
        out = digits.substr(0, 1);
        if (k > 1) {
            out += "." + digits.substr(1);
        }
        out += (p - 1 >= 0) ? "e+" : "e-";
        // to_chars pads the exponent to two digits, but the trip through an int drops that:
        // "1e-07" becomes "1e-7".
        out += std::to_string(std::abs(p - 1));
    }
    return sign + out;
}

} // namespace baseutils
