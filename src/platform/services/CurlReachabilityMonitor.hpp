#pragma once

#include "platform/net/HttpClient.hpp"
#include "platform/services/ReachabilityMonitor.hpp"
#include "platform/signals/Connection.hpp"

#include <functional>
#include <memory>

namespace platform::services {

class ConfigSection;

// The real reachability check: an HTTP HEAD of the address every intervalMs, bounded by timeoutMs,
// on the run's HTTP client. A reply with a 2xx or 3xx status (redirects are not followed) counts as
// reachable.
class CurlReachabilityMonitor : public ReachabilityMonitor {
public:
    // Its section of the configuration file, and the key of the address to check.
    static constexpr const char* SECTION = "reachability";
    static constexpr const char* URL_KEY = "url";

    struct Options {
        double intervalMs = 30000;
        long timeoutMs = 5000;

        static Options fromConfig(const ConfigSection& section);
    };
    using Clock = std::function<double()>;

    CurlReachabilityMonitor(std::string url, Options options,
                            platform::net::HttpClient& http = platform::net::HttpClient::shared(),
                            Clock nowMs = {});
    ~CurlReachabilityMonitor() override;

    void start() override;
    void stop() override;
    bool running() const override { return _running; }
    const std::string& url() const override { return _url; }
    // How many checks were started.
    int checks() const { return _checks; }

private:
    void tick();
    void onResult(const platform::net::HttpResult& result);

    std::string _url;
    Options _options;
    platform::net::HttpClient& _http;
    Clock _now;
    bool _running = false;
    double _nextCheck = 0;
    int _checks = 0;
    platform::net::HttpClient::RequestId _inFlight = 0;
    ScopedConnection _tick;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace platform::services
