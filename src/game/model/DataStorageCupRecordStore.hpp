#pragma once

#include "baseutils/datastructure/DataStorage.hpp"
#include "game/gameSetup/game/ICupRecordStore.hpp"

namespace rinkmash {

// The cup record kept in a DataStorage (type verification off). A stored null counts as absent.
class DataStorageCupRecordStore : public ICupRecordStore {
public:
    explicit DataStorageCupRecordStore(baseutils::DataStorage& store) : _store(store) {}

    platform::Value read(const std::string& key) const override {
        std::optional<platform::Value> v = _store.storedValue(key);
        return (v && !v->isNull()) ? *v : platform::Value();
    }
    void write(const std::string& key, platform::Value value) override { _store.set(key, std::move(value)); }

private:
    baseutils::DataStorage& _store;
};

} // namespace rinkmash
