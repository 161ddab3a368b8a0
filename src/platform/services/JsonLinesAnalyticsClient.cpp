/*
 * Turns each analytics event into one JSON line, appends it to the log file and, with a collector
 * address set, queues the same text for delivery. The HTTP pump drives tick(), which moves events
 * from _queue into _sending; startBatch() posts _sending, and onBatchResult() either empties it or
 * sets the time of the next attempt. So _sending holds one batch through all its attempts while
 * new events gather in _queue. A file that cannot be opened stops only the file: delivery goes on
 * without it.
 */
#include "platform/services/JsonLinesAnalyticsClient.hpp"

#include "platform/services/ConfigSection.hpp"
#include "platform/state/RunState.hpp"
#include "platform/storage/Storage.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::services {

namespace fs = std::filesystem;

namespace {

// The slot lives in the current RunState, and the function-local Block gives it a type of its own,
// distinct from the Blocks of other files.
JsonLinesAnalyticsClient::Reporter& reporterSlot() {
    struct Block {
        JsonLinesAnalyticsClient::Reporter value;
    };
    return platform::RunState::current().get<Block>().value;
}

void report(const std::string& line) {
    if (const auto& r = reporterSlot()) {
        r(line);
        return;
    }
    std::cerr << "[analytics] " << line << std::endl;
}

// Steady time, so a change of the system clock neither delays nor hurries a flush or a retry. Its
// origin is arbitrary: only differences count.
double steadyNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

std::string utcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    // The part within the second: 1700000000123 ms since the epoch leaves 123, printed as ".123".
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

// The log records the player's purchases: it is created (with its folder) for its owner's eyes
// only, and a file an earlier run left readable to others is narrowed to that as well.
bool openPrivately(const fs::path& file) {
    if (!file.parent_path().empty() && !platform::Storage::createFolder(file.parent_path()).empty()) {
        return false;
    }
    // O_NOFOLLOW makes the open fail when the file itself is a symbolic link. The mode 0600
    // applies only to a file created here, which is why fchmod() follows for one that already
    // exists.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return false;
    }
    const bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return narrowed;
}

} // namespace

JsonLinesAnalyticsClient::Options JsonLinesAnalyticsClient::Options::fromConfig(const ConfigSection& s,
                                                                                const fs::path& dataFolder) {
    Options o;
    o.file = dataFolder / FILE_NAME;
    o.collectorUrl = s.getString("collectorUrl");
    o.batchSize = s.getInt("batchSize", o.batchSize, 1, 500);
    o.flushIntervalMs = s.getInt("flushIntervalMs", static_cast<int>(o.flushIntervalMs), 0, 3600000);
    o.timeoutMs = s.getInt("timeoutMs", static_cast<int>(o.timeoutMs), 100, 120000);
    o.maxAttempts = s.getInt("maxAttempts", o.maxAttempts, 1, 10);
    o.retryDelayMs = s.getInt("retryDelayMs", static_cast<int>(o.retryDelayMs), 0, 600000);
    o.maxQueued = s.getInt("maxQueued", o.maxQueued, 1, 100000);
    return o;
}

JsonLinesAnalyticsClient::JsonLinesAnalyticsClient(std::string propertyId, Options options,
                                                   platform::net::HttpClient& http, Clock nowMs)
    : _propertyId(std::move(propertyId)), _options(std::move(options)), _http(http),
      _now(nowMs ? std::move(nowMs) : Clock(&steadyNowMs)) {
    // Without a collector nothing is queued, so the pump is not connected and the client only
    // writes the file.
    if (!_options.collectorUrl.empty()) {
        _tick = _http.onPump.add([this] { tick(); });
    }
}

JsonLinesAnalyticsClient::~JsonLinesAnalyticsClient() {
    // The reply callback captures `this`, so a request under way must not outlive the client.
    if (_inFlight != 0) {
        _http.cancel(_inFlight);
    }
}

void JsonLinesAnalyticsClient::setReporter(Reporter reporter) {
    reporterSlot() = std::move(reporter);
}

void JsonLinesAnalyticsClient::send(const AnalyticsEvent& event) {
    // ordered_json keeps the keys in this order, and label and value start as null, so each line
    // carries the same six keys.
    nlohmann::ordered_json line = {{"time", utcNow()},       {"seq", ++_seq},    {"category", event.category},
                                   {"action", event.action}, {"label", nullptr}, {"value", nullptr}};
    if (event.label) {
        line["label"] = *event.label;
    }
    // JSON has no form for NaN or infinity, so such a value stays null.
    if (event.value && std::isfinite(*event.value)) {
        line["value"] = *event.value;
    }
    // Texts that are not valid UTF-8 are written with replacement characters, never refused.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    writeLine(text);
    if (_options.collectorUrl.empty()) {
        return;
    }
    // With maxQueued at 1000, the 1001st waiting event pushes out the first. Events already moved
    // to _sending do not count towards the limit.
    if (static_cast<int>(_queue.size()) >= _options.maxQueued) {
        _queue.pop_front();
        ++_stats.dropped;
    }
    _queue.push_back({text, _now()});
}

void JsonLinesAnalyticsClient::writeLine(const std::string& line) {
    if (_fileFailed || _options.file.empty()) {
        return;
    }
    std::error_code ec;
    // The check comes before the write, so the file can exceed the cap by the line that crossed
    // it, and a file found too large on opening takes one line before it rotates. The rename
    // replaces an earlier ".1", so one old file is kept.
    if (_out.is_open() && _fileBytes > _options.maxFileBytes) {
        _out.close();
        fs::path old = _options.file;
        old += ".1";
        fs::rename(_options.file, old, ec);
    }
    if (!_out.is_open()) {
        // The file may hold earlier runs' lines: its size counts towards the cap.
        const auto size = fs::file_size(_options.file, ec);
        _fileBytes = ec ? 0 : size;
        // A failure is final for this client: _fileFailed ends later calls at once, so it is
        // reported once and not for each event.
        if (!openPrivately(_options.file)) {
            _fileFailed = true;
            report("cannot write " + _options.file.filename().string() + "; events are not kept in a file");
            return;
        }
        _out.open(_options.file, std::ios::app | std::ios::binary);
        if (!_out) {
            _fileFailed = true;
            report("cannot write " + _options.file.filename().string() + "; events are not kept in a file");
            return;
        }
    }
    _out << line << '\n';
    // Flushing hands each line to the system, so it survives a crash of the process.
    _out.flush();
    _fileBytes += line.size() + 1;
    ++_stats.written;
}

void JsonLinesAnalyticsClient::tick() {
    if (_inFlight != 0 || _options.collectorUrl.empty()) {
        return;
    }
    const double now = _now();
    // A batch left by a failed attempt holds back newer events until it is delivered or dropped,
    // which keeps the events in order.
    if (!_sending.empty()) {
        if (now >= _retryAt) {
            startBatch();
        }
        return;
    }
    if (_queue.empty()) {
        return;
    }
    // With the defaults, 20 waiting events go out at once, while 3 wait until the first of them is
    // 10000 ms old.
    const bool full = static_cast<int>(_queue.size()) >= _options.batchSize;
    if (!full && now - _queue.front().queuedAt < _options.flushIntervalMs) {
        return;
    }
    while (!_queue.empty() && static_cast<int>(_sending.size()) < _options.batchSize) {
        _sending.push_back(std::move(_queue.front()));
        _queue.pop_front();
    }
    _attempts = 0;
    startBatch();
}

void JsonLinesAnalyticsClient::startBatch() {
    std::string body = "{\"propertyId\":" + nlohmann::json(_propertyId).dump() + ",\"events\":[";
    // Each queued text is already a complete JSON object, so the array is built by joining them
    // with commas, without parsing them again.
    for (std::size_t i = 0; i < _sending.size(); ++i) {
        body += (i == 0 ? "" : ",") + _sending[i].json;
    }
    body += "]}";
    platform::net::HttpRequest request;
    request.method = platform::net::HttpRequest::Method::Post;
    request.url = _options.collectorUrl;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(body);
    request.timeoutMs = _options.timeoutMs;
    request.connectTimeoutMs = std::min(_options.timeoutMs, 5000L);
    request.maxReplyBytes = 16 * 1024;
    ++_attempts;
    ++_stats.batchesSent;
    _inFlight =
        _http.send(std::move(request), [this](const platform::net::HttpResult& r) { onBatchResult(r); });
}

void JsonLinesAnalyticsClient::onBatchResult(const platform::net::HttpResult& result) {
    using Kind = platform::net::HttpResult::Kind;
    _inFlight = 0;
    if (result.ok()) {
        _stats.delivered += _sending.size();
        _sending.clear();
        return;
    }
    // A collector that answers "bad request" will answer it again: no point in trying once more.
    const bool refused = result.kind == Kind::HttpStatus && result.status >= 400 && result.status < 500 &&
                         result.status != 408 && result.status != 429;
    // Server errors, 408, 429 and lost connections are tried again until maxAttempts is reached;
    // other 4xx replies and a request that could not start drop the batch at once.
    if (refused || result.kind == Kind::CannotStart || _attempts >= _options.maxAttempts) {
        const std::string why = result.kind == Kind::HttpStatus
                                    ? "status " + std::to_string(result.status)
                                    : std::string(platform::net::HttpResult::kindName(result.kind));
        report("a batch of " + std::to_string(_sending.size()) + " events was dropped after " +
               std::to_string(_attempts) + (_attempts == 1 ? " attempt (" : " attempts (") + why + ")");
        _stats.dropped += _sending.size();
        _sending.clear();
        return;
    }
    // With retryDelayMs at 2000, the first failure waits 2000 ms and the second 4000 ms; with
    // maxAttempts at 3, the third drops the batch above. _sending stays filled, which is how
    // tick() knows there is a batch to retry.
    _retryAt = _now() + _options.retryDelayMs * std::pow(2.0, _attempts - 1);
}

} // namespace platform::services
