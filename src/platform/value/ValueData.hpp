#pragma once

// Inside of Value's containers, shared by Value.cpp and ValueJson.cpp only.

#include "platform/value/Value.hpp"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::detail {

// An Array (typed == false) or a typed Vector.
struct ListData {
    std::vector<Value> items;
    bool typed = false;
    std::string elementType;
    bool fixed = false;
};

// Insertion-ordered map; index maps a key to its slot in entries.
struct ObjectData {
    std::vector<std::pair<std::string, Value>> entries;
    std::unordered_map<std::string, std::size_t> index;

    const Value* find(const std::string& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
};

} // namespace platform::detail

namespace platform {

struct ValueAccess {
    using Storage = Value::Storage;
    static const Storage& storage(const Value& v) noexcept { return v._v; }
    static Value make(Storage s) noexcept { return Value(std::move(s)); }
    static detail::ListData* list(const Value& v) noexcept {
        auto* p = std::get_if<std::shared_ptr<detail::ListData>>(&v._v);
        return p ? p->get() : nullptr;
    }
    static detail::ObjectData* object(const Value& v) noexcept {
        auto* p = std::get_if<std::shared_ptr<detail::ObjectData>>(&v._v);
        return p ? p->get() : nullptr;
    }
    static const detail::HandleData* handle(const Value& v) noexcept {
        auto* p = std::get_if<std::shared_ptr<const detail::HandleData>>(&v._v);
        return p ? p->get() : nullptr;
    }
};

} // namespace platform
