// The utility library's calls that run every frame or on every screen: the shared random stream,
// store reads, text look-ups, and a log line added to the panel's ring.
#include "baseutils/datastructure/DataStorage.hpp"
#include "baseutils/locale/LocaleManager.hpp"
#include "baseutils/logger/Logger.hpp"
#include "baseutils/logger/StringQueue.hpp"
#include "baseutils/utils/Utils.hpp"
#include "platform/app/MainQueue.hpp"
#include "platform/storage/Storage.hpp"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// The sum is used once after the loop, which keeps the compiler from dropping the calls without
// adding a barrier to the time of each one.
void FastRandom(benchmark::State& state) {
    double sum = 0;
    for (auto _ : state) {
        sum += baseutils::Utils::fastRandom();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(FastRandom);

void StoreRead(benchmark::State& state) {
    // mkdtemp writes the folder's final name over the X's, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/rinkmash-bench-store-XXXXXX";
    ::mkdtemp(dir);
    platform::Storage::setRoot(dir);
    platform::Storage::resetRunRegistry();
    {
        // The inner scope ends the store's life before the registry is reset, the root is cleared
        // and the folder is deleted.
        baseutils::DataStorage store("__engine");
        // soundState gets a default and is never set, so the second timed read asks for a property
        // without a stored value, while key25 was set to 25.
        store.addDefaultValue("soundState", 0);
        for (int i = 0; i < 50; ++i) {
            store.set("key" + std::to_string(i), i);
        }
        // The keys are built outside the loop so that making the strings is not timed.
        const std::string stored = "key25";
        const std::string fallback = "soundState";
        for (auto _ : state) {
            benchmark::DoNotOptimize(store.get(stored));
            benchmark::DoNotOptimize(store.get(fallback));
        }
    }
    platform::Storage::resetRunRegistry();
    platform::Storage::setRoot({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreRead);

void LocaleLookup(benchmark::State& state) {
    baseutils::LocaleManager m;
    std::string text;
    for (int i = 0; i < 400; ++i) {
        text += "KEY_" + std::to_string(i) + " = Text number " + std::to_string(i) + " with {0}\n";
    }
    baseutils::LocaleManager::registerEmbeddedBundle("bench", text);
    m.addBundle("cs-CZ", "bench");
    m.addBundle("en-US", "bench");
    // No app loop runs here, so work posted to the main queue runs only through these calls; they
    // come before the chain is set and the timing starts.
    for (int i = 0; i < 4; ++i) {
        platform::MainQueue::drain();
    }
    // No bundle was added for xx-XX, so the look-up starts with a locale that cannot supply the
    // key.
    m.setLocaleChain({"xx-XX", "cs-CZ", "en-US"});
    const std::string key = "KEY_321";
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.getString(key, {7}));
    }
}
BENCHMARK(LocaleLookup);

void PanelLine(benchmark::State& state) {
    baseutils::StringQueue q = baseutils::StringQueue::_getDefaultStringQueue();
    const std::string line =
        "<font color=\"#ffcc00\">[DataStorage] Property \"soundState\" undefined</font>\n";
    // Each turn both adds the line and reads the queue's text back, so the time covers the two
    // together.
    for (auto _ : state) {
        q.addString(line);
        benchmark::DoNotOptimize(q.getString().size());
    }
}
BENCHMARK(PanelLine);

void DisabledLogCall(benchmark::State& state) {
    for (auto _ : state) {
        baseutils::Logger::logDebug("baseutils.datastructure::DataStorage", "Property \"{0}\" in {1}", "a",
                                    5);
    }
}
BENCHMARK(DisabledLogCall);

} // namespace
