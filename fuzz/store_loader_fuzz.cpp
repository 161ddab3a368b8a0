// Store files from anywhere: opening, reading, writing and saving a store over them must neither
// crash nor hang; bad data may only end in the store's own errors.
#include "FuzzTempFolder.hpp"

#include "baseutils/datastructure/DataStorage.hpp"
#include "platform/error/Error.hpp"
#include "platform/storage/Storage.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using platform::Value;

namespace {
const fs::path& root() {
    static fuzz::TempFolder folder("store");
    return folder.path();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Storage::setRoot(root());
    platform::Storage::setReporter([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    fs::remove_all(root(), ec);
    fs::create_directories(root(), ec);
    {
        std::ofstream out(platform::Storage::pathFor("fuzz"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    platform::Storage::resetRunRegistry();
    try {
        baseutils::DataStorage store("fuzz");
        store.addDefaultValue("soundState", 0);
        for (const auto& name : store.names()) {
            Value v = store.get(name);
            (void)store.has(name);
            (void)v.typeName();
        }
        (void)store.values();
        store.print();
        store.clearEmptyObjects();
        store.typeVerification = false;
        store.set("soundState", 2);
        store.flushData();
        platform::Storage::resetRunRegistry();
        baseutils::DataStorage again("fuzz");
        if (!again.isStoredKey("soundState")) {
            std::abort(); // a flush that reported success must be read back
        }
    } catch (const platform::Error&) {
        // The store's own errors: a flush that failed, a type refused.
    }
    return 0;
}
