#pragma once

#include "game/gameSetup/ModelReport.hpp"
#include "platform/value/Value.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rinkmash {

// The named fields of a statistics record, in order: what saving, restoring, the achievement
// requirements and the debug console reach them by.
template <class Record> struct StatField {
    struct IntVector {
        std::vector<int> Record::*member;
        std::size_t length;
        bool fixed;
        // A saved list that is too long keeps its last elements (the newest) instead of its first.
        bool keepNewest;
        // Whether items may be negative (a goal difference); the others are counts.
        bool signedItems = false;
    };
    using Member = std::variant<int Record::*, bool Record::*, IntVector>;

    const char* name;
    Member member;
};

template <class Record> class StatFieldTable {
public:
    explicit StatFieldTable(std::vector<StatField<Record>> fields) : _fields(std::move(fields)) {}

    const std::vector<StatField<Record>>& fields() const { return _fields; }

    const StatField<Record>* find(const std::string& name) const {
        auto it = std::find_if(_fields.begin(), _fields.end(), [&](const auto& f) { return name == f.name; });
        return it == _fields.end() ? nullptr : &*it;
    }

    std::optional<platform::Value> get(const Record& r, const std::string& name) const {
        const StatField<Record>* f = find(name);
        if (f == nullptr) {
            return std::nullopt;
        }
        return valueOf(r, *f);
    }

    // False for an unknown name or a value of the wrong kind; vectors are brought to their length.
    bool set(Record& r, const std::string& name, const platform::Value& v) const {
        const StatField<Record>* f = find(name);
        return f != nullptr && assign(r, *f, v);
    }

    platform::Value toValue(const Record& r) const {
        platform::Value obj = platform::Value::object();
        for (const auto& f : _fields) {
            obj.set(f.name, valueOf(r, f));
        }
        return obj;
    }

    // Copies every field the saved map holds with the right kind; other values keep the default and
    // are reported. Keys the record lacks are ignored.
    void restore(Record& r, const platform::Value& saved, const std::string& where) const {
        if (!saved.isObject()) {
            return;
        }
        for (const auto& f : _fields) {
            platform::Value v = saved.get(f.name);
            if (v.isUndefined()) {
                continue;
            }
            if (!assign(r, f, v)) {
                ModelReport::report(where, std::string("the saved ") + f.name + " (" + v.typeName() +
                                               ") is not usable; it keeps its default");
            } else if (int negatives = clampNegatives(r, f); negatives > 0) {
                // A count below 0 can't be: it loads as 0, the nearest count there can be.
                ModelReport::report(where, std::string("the saved ") + f.name + " holds " +
                                               std::to_string(negatives) + " negative count" +
                                               (negatives == 1 ? "" : "s") + "; it loads as 0");
            }
        }
    }

private:
    static bool intOf(const platform::Value& v, int& out) {
        if (!v.isNumber() || !std::isfinite(v.asNumber())) {
            return false;
        }
        double n = std::trunc(v.asNumber());
        if (n < -2147483648.0 || n > 2147483647.0) {
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // Sets the negative counts of a field to 0; how many there were.
    static int clampNegatives(Record& r, const StatField<Record>& f) {
        int n = 0;
        if (auto* i = std::get_if<int Record::*>(&f.member)) {
            if (r.**i < 0) {
                r.** i = 0;
                ++n;
            }
        } else if (auto* vec = std::get_if<typename StatField<Record>::IntVector>(&f.member)) {
            if (!vec->signedItems) {
                for (int& x : r.*(vec->member)) {
                    if (x < 0) {
                        x = 0;
                        ++n;
                    }
                }
            }
        }
        return n;
    }

    static platform::Value valueOf(const Record& r, const StatField<Record>& f) {
        if (auto* i = std::get_if<int Record::*>(&f.member)) {
            return platform::Value(r.**i);
        }
        if (auto* b = std::get_if<bool Record::*>(&f.member)) {
            return platform::Value(r.**b);
        }
        const auto& vec = std::get<typename StatField<Record>::IntVector>(f.member);
        std::vector<platform::Value> items;
        for (int x : r.*(vec.member)) {
            items.emplace_back(x);
        }
        return platform::Value::vector("int", std::move(items), vec.fixed);
    }

    static bool assign(Record& r, const StatField<Record>& f, const platform::Value& v) {
        if (auto* i = std::get_if<int Record::*>(&f.member)) {
            return intOf(v, r.**i);
        }
        if (auto* b = std::get_if<bool Record::*>(&f.member)) {
            if (!v.isBool()) {
                return false;
            }
            r.** b = v.asBool();
            return true;
        }
        const auto& vec = std::get<typename StatField<Record>::IntVector>(f.member);
        if (!v.isList()) {
            return false;
        }
        std::vector<int> items;
        for (const platform::Value& item : v.items()) {
            int x = 0;
            if (!intOf(item, x)) {
                return false;
            }
            items.push_back(x);
        }
        if (items.size() > vec.length) {
            if (vec.keepNewest) {
                items.erase(items.begin(), items.end() - static_cast<long>(vec.length));
            } else {
                items.resize(vec.length);
            }
        } else if (items.size() < vec.length) {
            if (vec.keepNewest) {
                items.insert(items.begin(), vec.length - items.size(), 0);
            } else {
                items.resize(vec.length, 0);
            }
        }
        r.*(vec.member) = std::move(items);
        return true;
    }

    std::vector<StatField<Record>> _fields;
};

} // namespace rinkmash
