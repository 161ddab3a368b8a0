#pragma once

#include "platform/net/HttpClient.hpp"
#include "platform/services/AnalyticsClient.hpp"
#include "platform/signals/Connection.hpp"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace platform::services {

class ConfigSection;

// The desktop analytics client. Every event becomes one JSON line appended to a file in the data
// folder ("analytics.jsonl"); when a collector address is configured, the events are also POSTed to
// it in batches, one batch in flight at a time, moved on by the HTTP client's pump. A batch that
// fails is tried again after a growing pause, and dropped after maxAttempts; the queue keeps at most
// maxQueued events (the oldest go first), so a collector that is down never grows memory.
class JsonLinesAnalyticsClient : public AnalyticsClient {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    // Its section of the configuration file, and the key of the property id in it.
    static constexpr const char* SECTION = "analytics";
    static constexpr const char* PROPERTY_ID_KEY = "propertyId";
    // The debug switch that lets every sampled event pass (read by the game's tracker).
    static constexpr const char* SEND_ALL_KEY = "sendAll";

    struct Options {
        std::filesystem::path file;
        std::string collectorUrl;
        int batchSize = 20;
        // A batch goes out when it is full, or when its oldest event has waited this long.
        double flushIntervalMs = 10000;
        long timeoutMs = 10000;
        int maxAttempts = 3;
        // The pause after the first failed attempt; it doubles after each further one.
        double retryDelayMs = 2000;
        int maxQueued = 1000;
        // The file starts again (the old one kept as ".1") once it is larger than this.
        std::uintmax_t maxFileBytes = 4 * 1024 * 1024;

        // The "analytics" section of the configuration; the file goes into `dataFolder`.
        static Options fromConfig(const ConfigSection& section, const std::filesystem::path& dataFolder);
    };

    struct Stats {
        std::uint64_t written = 0;
        std::uint64_t delivered = 0;
        std::uint64_t dropped = 0;
        std::uint64_t batchesSent = 0;
    };

    using Clock = std::function<double()>;
    using Reporter = std::function<void(const std::string& line)>;

    JsonLinesAnalyticsClient(std::string propertyId, Options options,
                             platform::net::HttpClient& http = platform::net::HttpClient::shared(),
                             Clock nowMs = {});
    ~JsonLinesAnalyticsClient() override;

    void send(const AnalyticsEvent& event) override;
    // Starts a batch when one is due; the HTTP client's pump calls it once a frame.
    void tick();

    const Stats& stats() const { return _stats; }
    std::size_t queued() const { return _queue.size() + _sending.size(); }
    const Options& options() const { return _options; }

    // Where the client tells what it dropped; an empty reporter goes back to stderr.
    static void setReporter(Reporter reporter);

private:
    struct Queued {
        std::string json;
        double queuedAt;
    };

    void writeLine(const std::string& line);
    void startBatch();
    void onBatchResult(const platform::net::HttpResult& result);

    std::string _propertyId;
    Options _options;
    platform::net::HttpClient& _http;
    Clock _now;
    std::ofstream _out;
    bool _fileFailed = false;
    std::uintmax_t _fileBytes = 0;
    std::uint64_t _seq = 0;
    std::deque<Queued> _queue;
    std::vector<Queued> _sending;
    platform::net::HttpClient::RequestId _inFlight = 0;
    int _attempts = 0;
    double _retryAt = 0;
    Stats _stats;
    ScopedConnection _tick;
};

} // namespace platform::services
