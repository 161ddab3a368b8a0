/*
 * Checks whether a URL can be reached by sending it HEAD requests at intervals. start() hooks
 * tick() to the HTTP client's pump; tick() sends a request when one is due and none is in flight,
 * and onResult() sets the next time and tells the listeners.
 */
#include "platform/services/CurlReachabilityMonitor.hpp"

#include "platform/services/ConfigSection.hpp"

#include <chrono>

namespace platform::services {

namespace {

// A steady clock is unaffected by changes to the system time, which would otherwise stretch or cut
// the interval.
double steadyNowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

CurlReachabilityMonitor::Options CurlReachabilityMonitor::Options::fromConfig(const ConfigSection& s) {
    Options o;
    // The limits run from one second to 24 hours; the timeout below may be 0.1 to 60 seconds.
    o.intervalMs = s.getInt("intervalMs", static_cast<int>(o.intervalMs), 1000, 86400000);
    o.timeoutMs = s.getInt("timeoutMs", static_cast<int>(o.timeoutMs), 100, 60000);
    return o;
}

CurlReachabilityMonitor::CurlReachabilityMonitor(std::string url, Options options,
                                                 platform::net::HttpClient& http, Clock nowMs)
    : _url(std::move(url)), _options(options), _http(http),
      _now(nowMs ? std::move(nowMs) : Clock(&steadyNowMs)) {}

CurlReachabilityMonitor::~CurlReachabilityMonitor() {
    *_alive = false;
    stop();
}

void CurlReachabilityMonitor::start() {
    if (_running) {
        return;
    }
    _running = true;
    // The first check is due at once, but it is sent by the next pump, not from here.
    _nextCheck = _now();
    _tick = _http.onPump.add([this] { tick(); });
}

void CurlReachabilityMonitor::stop() {
    _running = false;
    _tick.disconnect();
    if (_inFlight != 0) {
        _http.cancel(_inFlight);
        _inFlight = 0;
    }
}

void CurlReachabilityMonitor::tick() {
    if (!_running || _inFlight != 0 || _now() < _nextCheck) {
        return;
    }
    platform::net::HttpRequest request;
    request.method = platform::net::HttpRequest::Method::Head;
    request.url = _url;
    request.timeoutMs = _options.timeoutMs;
    request.connectTimeoutMs = _options.timeoutMs;
    request.maxReplyBytes = 4096;
    ++_checks;
    _inFlight = _http.send(std::move(request), [this](const platform::net::HttpResult& r) { onResult(r); });
}

void CurlReachabilityMonitor::onResult(const platform::net::HttpResult& result) {
    using Kind = platform::net::HttpResult::Kind;
    _inFlight = 0;
    // The interval runs from the result, not from the sending: with 30000 ms and a result at 5000,
    // the next check is due at 35000.
    _nextCheck = _now() + _options.intervalMs;
    // A redirect counts as reached because a server answered; a 404 gives an I/O error and then
    // the status false.
    const bool reached = result.kind == Kind::Ok ||
                         (result.kind == Kind::HttpStatus && result.status >= 300 && result.status < 400);
    // A listener may destroy this monitor, so the flag is held by a local copy and tested before
    // any member is touched again.
    auto alive = _alive;
    if (!reached) {
        if (result.kind == Kind::HttpStatus) {
            onIoError.dispatch("status " + std::to_string(result.status));
        } else if (result.kind == Kind::Tls || result.kind == Kind::TooLarge) {
            onIoError.dispatch(result.error);
        } else {
            onNetworkError.dispatch(result.error);
        }
        if (!*alive || !_running) {
            return;
        }
    }
    onStatus.dispatch(reached);
}

} // namespace platform::services
