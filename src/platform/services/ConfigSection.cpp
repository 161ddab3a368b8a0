/*
 * Looks up typed values in one JSON object and falls back when a value can't be used. The getters
 * go through find(): a null result gives the fallback quietly, while a value of the wrong type or
 * range goes to wrongType() first. That builds the dotted name of the key and passes it to
 * Reports, which the sections of one Config share. section() narrows the view to a nested object
 * without copying it.
 */
#include "platform/services/ConfigSection.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace platform::services {

namespace {
// Being static, the object outlives the callers, so json() can return a reference to it.
const nlohmann::json& emptyObject() {
    static const nlohmann::json object = nlohmann::json::object();
    return object;
}
} // namespace

// The key is noted before the line is written, and only its first complaint gets through: a key
// read as a text and later as a number is told once, with the first wording.
void ConfigSection::Reports::tell(const std::string& key, const std::string& line) {
    if (std::find(told.begin(), told.end(), key) != told.end()) {
        return;
    }
    told.push_back(key);
    if (write) {
        write(line);
    }
}

ConfigSection::ConfigSection() = default;

ConfigSection::ConfigSection(std::string path, std::shared_ptr<const nlohmann::json> object,
                             std::shared_ptr<Reports> reports)
    : _path(std::move(path)), _object(std::move(object)), _reports(std::move(reports)) {}

// A null handle and a value that is not an object both read as an empty object, so the look-ups
// need no check of their own.
const nlohmann::json& ConfigSection::json() const {
    return _object && _object->is_object() ? *_object : emptyObject();
}

bool ConfigSection::empty() const {
    return json().empty();
}

bool ConfigSection::has(const std::string& key) const {
    return find(key) != nullptr;
}

std::vector<std::string> ConfigSection::keys() const {
    std::vector<std::string> out;
    for (const auto& item : json().items()) {
        out.push_back(item.key());
    }
    return out;
}

// The pointer leads into the shared document and is good only while something holds that document.
// A key whose value is JSON null is found, so it counts as present and of the wrong type.
const nlohmann::json* ConfigSection::find(const std::string& key) const {
    const auto& o = json();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

void ConfigSection::wrongType(const std::string& key, const char* expected) const {
    if (_reports) {
        // In the section "links" the key "packageIds" becomes "links.packageIds"; at the root the
        // key stands alone.
        const std::string name = _path.empty() ? key : _path + "." + key;
        _reports->tell(name, "\"" + name + "\" should be " + expected + "; using its default");
    }
}

std::string ConfigSection::getString(const std::string& key, const std::string& fallback) const {
    const auto* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_string()) {
        wrongType(key, "a text");
        return fallback;
    }
    return v->get<std::string>();
}

bool ConfigSection::getBool(const std::string& key, bool fallback) const {
    const auto* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_boolean()) {
        wrongType(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

double ConfigSection::getNumber(const std::string& key, double fallback, double min, double max) const {
    const auto* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    if (!v->is_number()) {
        wrongType(key, "a number");
        return fallback;
    }
    const double d = v->get<double>();
    // Both bounds are allowed. The fallback itself is not checked against them.
    if (!std::isfinite(d) || d < min || d > max) {
        // dump() writes 0.5 as "0.5", where std::to_string would give "0.500000".
        wrongType(
            key,
            ("a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump()).c_str());
        return fallback;
    }
    return d;
}

int ConfigSection::getInt(const std::string& key, int fallback, int min, int max) const {
    const auto* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!v->is_number()) {
        wrongType(key, range.c_str());
        return fallback;
    }
    const double d = v->get<double>();
    // The value is read as a double, so 5 and 5.0 both pass, while 2.5 differs from its floor of 2
    // and is refused. The range check must come before the cast: 3000000000 does not fit a 32-bit
    // int, and casting it would be undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < min || d > max) {
        wrongType(key, range.c_str());
        return fallback;
    }
    return static_cast<int>(d);
}

std::vector<std::string> ConfigSection::getStringList(const std::string& key,
                                                      const std::vector<std::string>& fallback) const {
    const auto* v = find(key);
    if (v == nullptr) {
        return fallback;
    }
    // An empty array passes this test and gives an empty list, not the fallback.
    if (!v->is_array() || !std::all_of(v->begin(), v->end(), [](const auto& e) { return e.is_string(); })) {
        wrongType(key, "a list of texts");
        return fallback;
    }
    std::vector<std::string> out;
    for (const auto& e : *v) {
        out.push_back(e.get<std::string>());
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> ConfigSection::getStringMap(const std::string& key) const {
    std::vector<std::pair<std::string, std::string>> out;
    const auto* v = find(key);
    if (v == nullptr) {
        return out;
    }
    if (!v->is_object()) {
        wrongType(key, "an object of texts");
        return out;
    }
    // Bad elements are reported through the nested section, so the line names the full path of the
    // element and not just the map.
    const ConfigSection inner = section(key);
    for (const auto& item : v->items()) {
        if (item.value().is_string()) {
            out.emplace_back(item.key(), item.value().get<std::string>());
        } else {
            inner.wrongType(item.key(), "a text");
        }
    }
    return out;
}

ConfigSection ConfigSection::section(const std::string& key) const {
    const auto* v = find(key);
    const std::string path = _path.empty() ? key : _path + "." + key;
    if (v == nullptr) {
        // The empty section keeps its path, so path() still says where it would be in the file.
        return ConfigSection(path, nullptr, _reports);
    }
    if (!v->is_object()) {
        wrongType(key, "an object");
        return ConfigSection(path, nullptr, _reports);
    }
    // The section shares the file's object: a pointer into it, kept alive by an aliasing handle.
    return ConfigSection(path, std::shared_ptr<const nlohmann::json>(_object, v), _reports);
}

} // namespace platform::services
